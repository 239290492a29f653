/*
 * Checks how the declaration form chooses between plain and XML boxes and when it stores the
 * choice in FormXml. A Null there means undecided and takes the default set through
 * ConfigClass::CustomsXml; "1" is plain, "2" is XML, and the unknown "3" is shown as plain. The
 * tests set the default and add a declaration before opening the form, then work its controls and
 * read the table back, mostly after closing, since closing may save too.
 */
#include "TdFormFixture.h"

#include "forms/xmlview/clsXmlView.h"
#include "shell/settings/ConfigClass.h"

#include <QCheckBox>
#include <QSignalSpy>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QCheckBox *xmlBox(TdFormGeneral &f, int index)
{
    // Null if the form has no such control or it is not a check box, so callers pass only indexes
    // from kFragments.
    return qobject_cast<QCheckBox *>(f.control(QStringLiteral("chkXmlView_%1").arg(index)));
}

// The indexes have gaps, so the tests go through this list instead of counting.
constexpr int kFragments[] = {0, 1, 2, 4, 8, 14, 50};

} // namespace

TEST_F(TdFormFixture, AnUndecidedDocumentShowsThePlainBoxesAndWritesNoMode)
{
    ConfigClass::CustomsXml(false);
    addDeclaration(1);
    TdFormGeneral &f = open();
    for (int index : kFragments)
        EXPECT_FALSE(xmlBox(f, index)->isChecked()) << index;
    EXPECT_FALSE(f.control(QStringLiteral("tExporter_2"))->isHidden());
    EXPECT_TRUE(f.control(QStringLiteral("picXmlAddr_2"))->isHidden());
    form->close();
    // Read after the close, so it also shows that closing an untouched form does not store the
    // default.
    EXPECT_TRUE(value(QStringLiteral("SELECT FormXml FROM QENPRIM")).isNull());
}

TEST_F(TdFormFixture, TickingOneXmlBoxSwitchesEveryFragmentAndAsksTheMoveOnce)
{
    ConfigClass::CustomsXml(false);
    addDeclaration(1);
    run(QStringLiteral("UPDATE QENPRIM SET G023 = ?"), {s("г. Химки, ул. Ленина 5")});
    TdFormGeneral &f = open();
    // The answer must be waiting before the click; the question may come up only after click() has
    // returned, hence the wait that follows.
    answers.push(MessageSeam::Yes);
    xmlBox(f, 8)->click();
    (void)QTest::qWaitFor([&] { return int(answers.shown().size()) == 1; });
    // The result of the wait is dropped, so this line is what fails when the question never came.
    EXPECT_EQ(int(answers.shown().size()), 1);
    EXPECT_EQ(answers.shown().at(0).text,
              s("Перенести для XML соответствующие сведения, если такие найдутся в уже заполненных графах?"));
    for (int index : kFragments) {
        EXPECT_TRUE(xmlBox(f, index)->isChecked()) << index;
        EXPECT_TRUE(xmlBox(f, index)->font().bold()) << index;
    }
    for (const char *plain : {"tExporter_2", "tImporter_2", "tTransporter_2", "tTransporter_9"})
        EXPECT_TRUE(f.control(QString::fromLatin1(plain))->isHidden()) << plain;
    for (int index : {2, 8, 14, 50})
        EXPECT_FALSE(f.control(QStringLiteral("picXmlAddr_%1").arg(index))->isHidden()) << index;
    EXPECT_FALSE(f.control(QStringLiteral("picPresDocs_0"))->isHidden());
    EXPECT_TRUE(f.control(QStringLiteral("picPresDocs_1"))->isHidden());
    EXPECT_EQ(value(QStringLiteral("SELECT FormXml FROM QENPRIM")).toString(), QStringLiteral("2"));
    // The address is moved as a whole: the town is not split off from the street.
    EXPECT_EQ(value(QStringLiteral("SELECT G02_StreetHouse FROM QENPRIM")).toString(), s("г. Химки, ул. Ленина 5"));
    EXPECT_EQ(line("tExporter_18")->text(), s("г. Химки, ул. Ленина 5")); // shown after the move

    // Switching back stores plain mode and asks nothing.
    xmlBox(f, 2)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.shown().size(), 1);
    for (int index : kFragments)
        EXPECT_FALSE(xmlBox(f, index)->isChecked()) << index;
    EXPECT_FALSE(f.control(QStringLiteral("tImporter_2"))->isHidden());
    form->close();
    EXPECT_EQ(value(QStringLiteral("SELECT FormXml FROM QENPRIM")).toString(), QStringLiteral("1"));
}

TEST_F(TdFormFixture, TheStoredModeWinsOverTheDefaultAndAnUnknownOneIsLeftAlone)
{
    ConfigClass::CustomsXml(true);
    addDeclaration(1);
    TdFormGeneral &f = open();
    EXPECT_TRUE(xmlBox(f, 0)->isChecked()); // the default of the configuration
    form->close();
    // Written while the form is closed, so that no save of the form overwrites it. The default is
    // still XML, which makes a plain form proof that the stored 1 wins.
    run(QStringLiteral("UPDATE QENPRIM SET FormXml = '1'"));
    TdFormGeneral &g = open();
    EXPECT_FALSE(xmlBox(g, 14)->isChecked());
    form->close();
    run(QStringLiteral("UPDATE QENPRIM SET FormXml = '3'"));
    TdFormGeneral &h = open();
    EXPECT_FALSE(xmlBox(h, 14)->isChecked());
    EXPECT_FALSE(h.XmlView()->ForXml());
    form->close();
    // The form showed plain boxes, yet closing it must not turn the 3 into a 1.
    EXPECT_EQ(value(QStringLiteral("SELECT FormXml FROM QENPRIM")).toString(), QStringLiteral("3"));
    EXPECT_EQ(answers.shown().size(), 0);
    ConfigClass::CustomsXml(false);
}

// An undecided document shows the default mode; viewing stores nothing, the user's first change
// stores the mode shown with it, so the document keeps it when the default changes later.
TEST_F(TdFormFixture, TheDefaultModeIsStoredWithTheFirstChange)
{
    ConfigClass::CustomsXml(true);
    addDeclaration(1);
    TdFormGeneral &f = open();
    // Saving without a change must leave the mode undecided.
    f.OnSave();
    EXPECT_TRUE(value(QStringLiteral("SELECT FormXml FROM QENPRIM")).isNull()) << "viewing writes nothing";
    type(f.control(QStringLiteral("tExporter_17")), s("Химки"));
    f.OnSave();
    form->close();
    EXPECT_EQ(value(QStringLiteral("SELECT FormXml FROM QENPRIM")).toString(), QStringLiteral("2"));
    // The default is turned round before reopening, so ticked boxes can come only from the stored
    // 2.
    ConfigClass::CustomsXml(false);
    TdFormGeneral &g = open();
    EXPECT_TRUE(xmlBox(g, 2)->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit *>(g.control(QStringLiteral("tExporter_17")))->text(), s("Химки"));
    form->close();
}
