// The destination and export pages through the main window, as a user walks them.
#include "ProgramHome.h"

#include "documents/kinds/mdlGoodsKinds.h"
#include "forms/pages/PageForms.h"
#include "foundation/ui/frmAskParams.h"
#include "shell/app/ConfigForm.h"
#include "shell/databases/ProgramDatabases.h"
#include "foundation/db/Database.h"
#include "window/QENMDIForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

PageDocForm *pageForm() { return dynamic_cast<PageDocForm *>(mdlGoods::ActiveDocumentForm()); }

QLineEdit *pageBox(const char *name)
{
    PageDocForm *form = pageForm();
    return form ? qobject_cast<QLineEdit *>(form->control(QString::fromLatin1(name))) : nullptr;
}

// Types into the box and leaves it with Tab, as a user does.
void typeAndTab(QLineEdit *box, const QString &text)
{
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace

// A destination page copies the declared values of a goods item into the boxes of "Доставлен".
TEST_F(ProgramHome, DestinationPageCopiesTheDeclaredValuesIntoDelivered)
{
    const QString nd = newDocument(10);
    ASSERT_TRUE(dynamic_cast<Tir6Form *>(pageForm())) << "kind 10 opens in its own window";
    typeAndTab(pageBox("tGoods_36"), QStringLiteral("8703")); // box 33 of the goods item
    typeAndTab(pageBox("tGoods_37"), QStringLiteral("1200")); // its gross weight
    auto *delivered = pageForm()->findChild<QPushButton *>(QStringLiteral("cmdDeliveredSame"));
    ASSERT_TRUE(delivered);
    click(delivered);
    EXPECT_EQ(pageBox("tGoods_3")->text(), QStringLiteral("8703"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G33_DELIV FROM jGDS6 WHERE ND=? AND G32=1"), {nd}).toString(),
              QStringLiteral("8703"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G35_DELIV FROM jGDS6 WHERE ND=? AND G32=1"), {nd}).toDouble(), 1200.0);
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM jGDS6 WHERE ND=?"), {nd}), 1);
}

// The format version picks the export page's window; it gives the goods items the transport kind the
// older window kept in the header.
TEST_F(ProgramHome, ExportPageOpensInTheWindowOfTheFormatAndMovesTheTransportKind)
{
    const QString nd = newDocument(11);
    ASSERT_TRUE(dynamic_cast<GTD_OUTForm *>(pageForm())) << "the format version 510 takes the newer window";
    typeAndTab(pageBox("tGoods_1"), QStringLiteral("8471300000"));
    trigger("cmdSave");
    closeDocumentWindows();
    ASSERT_EQ(count(QStringLiteral("SELECT G32 FROM jPGDS8 WHERE ND=?"), {nd}), 1);
    // As the older window left it: the kind in the header only.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("UPDATE jPRIL8 SET G26='30' WHERE ND=?"), {nd}));
    openFromJournal(nd);
    ASSERT_TRUE(dynamic_cast<GTD_OUTForm *>(pageForm()));
    EXPECT_EQ(pageBox("tGoods_8")->text(), QStringLiteral("30"));
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT VIDTRANS FROM jPGDS8 WHERE ND=? AND G32=1"), {nd}).toString(),
              QStringLiteral("30"));
}

// Leaving the boxes of a page form shows the rules' messages.
TEST_F(ProgramHome, PageFormLeavingRulesShowTheirMessages)
{
    changeSettings([](ConfigForm &form) { form.Check1[1]->setChecked(true); }); // automatic checking
    newDocument(10);
    ASSERT_TRUE(pageForm());
    answers.push(MessageSeam::OK);
    typeAndTab(pageBox("tQen_11"), QStringLiteral("X")); // the unloading sign
    EXPECT_TRUE(answers.texts().contains(
        u("Неверное значение в поле 'Признак разгрузки'. Воспользуйтесь классификатором (F4).")))
        << answers.texts().join(QLatin1Char('|')).toStdString();

    QStringList asked;
    frmAskParams::setAnswerer([&asked](frmAskParams &dialog) {
        asked << dialog.windowTitle();
        dialog.Text1.at(1)->setText(QStringLiteral("7701000009"));
        dialog.OKButton->click();
    });
    answers.push(MessageSeam::OK);
    typeAndTab(pageBox("tTransporter_6"), QStringLiteral("7701000001")); // the driver's INN, typed again wrong
    frmAskParams::setAnswerer({});
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(answers.texts().contains(u("При вводе кода ИНН допущена ошибка")))
        << answers.texts().join(QLatin1Char('|')).toStdString();

    answers.push(MessageSeam::OK);
    typeAndTab(pageBox("tCarrier_2"), QStringLiteral("02011")); // a document type of the goods item...
    click(pageBox("tQen_0"));                                    // ...left for another box than its number
    typeAndTab(pageBox("tQen_0"), QString());
    EXPECT_TRUE(answers.texts().contains(u("Не указан номер документа.")))
        << answers.texts().join(QLatin1Char('|')).toStdString();
    closeDocumentWindows();
}

// Both kinds of an arriving transit declaration open in their page and keep their kind.
TEST_F(ProgramHome, ArrivingTransitDeclarationsOpenInTheirPageWithTheirKind)
{
    for (const int kind : {9, 14}) {
        SCOPED_TRACE(kind);
        const QString nd = newDocument(kind);
        auto *form = dynamic_cast<Pril6Form *>(pageForm());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->DocId(), kind);
        typeAndTab(pageBox("tGoods_0"), QStringLiteral("8703")); // box 33 of the first goods item
        closeDocumentWindows();
        EXPECT_EQ(stored(QStringLiteral("SELECT G33 FROM jPGDS6 WHERE ND=? AND G32=1"), {nd}).toString(),
                  QStringLiteral("8703"));
        EXPECT_EQ(stored(QStringLiteral("SELECT G05 FROM jPRIL6 WHERE ND=?"), {nd}).toInt(), 1);
    }
}

// A destination page opened with a letter code missing shows it looked up; closing the page
// unchanged writes nothing, and the user's first change writes it with the change.
TEST_F(ProgramHome, PageTwinsMissingAtOpeningAreWrittenOnlyWithAChange)
{
    const QString nd = newDocument(10);
    ASSERT_TRUE(pageForm());
    trigger("cmdSave");
    closeDocumentWindows();
    ASSERT_TRUE(gArchiveDb->execute(
        QStringLiteral("UPDATE jTIR6 SET G15C='156', G15C_ABC2=NULL, MODIFIED_D=NULL WHERE ND=?"), {nd}));
    openFromJournal(nd);
    ASSERT_TRUE(pageForm());
    EXPECT_EQ(pageBox("tCustom_3")->text(), QStringLiteral("CN"));
    closeDocumentWindows();
    EXPECT_TRUE(stored(QStringLiteral("SELECT G15C_ABC2 FROM jTIR6 WHERE ND=?"), {nd}).isNull());
    EXPECT_TRUE(stored(QStringLiteral("SELECT MODIFIED_D FROM jTIR6 WHERE ND=?"), {nd}).isNull());

    openFromJournal(nd);
    ASSERT_TRUE(pageForm());
    typeAndTab(pageBox("tCustom_0"), QStringLiteral("643")); // G17C
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G15C_ABC2 || G17C_ABC2 FROM jTIR6 WHERE ND=?"), {nd}).toString(),
              QStringLiteral("CNRU"));
    EXPECT_FALSE(stored(QStringLiteral("SELECT MODIFIED_D FROM jTIR6 WHERE ND=?"), {nd}).isNull());
}
