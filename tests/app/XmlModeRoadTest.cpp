#include "ProgramHome.h"

#include "forms/declaration/TdFormGeneral.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const char *const kXmlBoxes[] = {"chkXmlView_0", "chkXmlView_1", "chkXmlView_2", "chkXmlView_4",
                                 "chkXmlView_8", "chkXmlView_14", "chkXmlView_50"};

} // namespace

// A new declaration opens in XML mode. The user clears one "для XML" box (every
// box and fragment follows, nothing is asked), fills the consignee's address as
// free text, then ticks one box again: every fragment of the form switches, the
// move of the filled boxes is offered once and, answered Yes, the address stands
// in its structured boxes and in the archive; the document keeps its mode when
// opened again.
TEST_F(ProgramHome, OneXmlBoxSwitchesEveryFragmentAndMovesTheTypedAddress)
{
    gProcessFirmsOnUnload = false;
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    ASSERT_TRUE(declarationForm());
    for (const char *name : kXmlBoxes)
        EXPECT_TRUE(box<QCheckBox>(name)->isChecked()) << name;
    EXPECT_TRUE(control("picXmlAddr_8")->isVisible());
    const qsizetype before = answers.shown().size();
    click(box<QCheckBox>("chkXmlView_2"));
    for (const char *name : kXmlBoxes)
        EXPECT_FALSE(box<QCheckBox>(name)->isChecked()) << name;
    EXPECT_FALSE(control("picXmlAddr_8")->isVisible());
    EXPECT_EQ(answers.shown().size(), before) << "clearing offers nothing";
    type(box<QPlainTextEdit>("tImporter_2"), u("г. Минск, пр. Победителей 7"));
    trigger("cmdSave");
    const qsizetype asked = answers.shown().size();

    answers.push(MessageSeam::Yes);
    click(box<QCheckBox>("chkXmlView_8"));
    (void)QTest::qWaitFor([&] { return int(answers.shown().size()) == asked + 1; });
    EXPECT_EQ(int(answers.shown().size()), asked + 1);
    EXPECT_EQ(answers.shown().last().text,
              u("Перенести для XML соответствующие сведения, если такие найдутся в уже заполненных графах?"));
    for (const char *name : kXmlBoxes)
        EXPECT_TRUE(box<QCheckBox>(name)->isChecked()) << name;
    EXPECT_FALSE(box<QPlainTextEdit>("tImporter_2")->isVisible());
    EXPECT_TRUE(control("picXmlAddr_8")->isVisible());
    EXPECT_TRUE(control("picXmlAddr_8")->isAncestorOf(QApplication::focusWidget())); // the first box of the address
    EXPECT_EQ(box<QLineEdit>("tExporter_19")->text(), u("г. Минск, пр. Победителей 7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G08_StreetHouse FROM QENPRIM WHERE ND=?"), {nd}).toString(),
              u("г. Минск, пр. Победителей 7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT FormXml FROM QENPRIM WHERE ND=?"), {nd}).toString(), QStringLiteral("2"));

    closeDocumentWindows();
    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    EXPECT_TRUE(box<QCheckBox>("chkXmlView_2")->isChecked());
    EXPECT_EQ(answers.shown().size(), asked + 1); // opening asks nothing
}
