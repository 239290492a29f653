#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/frmSelectFormDataFields.h"
#include "foundation/db/Recordset.h"

#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/ui/frmListMessages.h"
#include "printing/dialogs/PrintForm.h"
#include "window/QENMDIForm.h"
#include "shell/app/ConfigForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

// The current goods item as the main window's lower bar shows it.
QString shownItem(const QENMDIForm &window)
{
    auto *label = window.findChild<QLabel *>(QStringLiteral("lblCurrGoods"));
    return label ? label->text() : QString();
}

} // namespace

// Printing runs the completeness check: the list names the empty visible boxes
// of the header and of every goods item, and the line the user picks puts the
// focus on its box.
TEST_F(ProgramHome, CompletenessCheckListsEmptyBoxesOfEveryItemAndJumpsToThem)
{
    changeSettings([](ConfigForm &form) { form.Check1[2]->setChecked(true); }); // "- заполненность"
    // The print dialog records the document it was opened for and prints nothing.
    QStringList printed;
    PrintForm::setAnswerer([&printed](PrintForm &) { printed << CurrentDocument::ND(); });
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки"));
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8458110000"));
    addGoodsItem();
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8207700000")); // item 2 keeps box 31 empty
    trigger("cmdTovar_4");
    ASSERT_EQ(shownItem(window()), QStringLiteral("1"));

    struct Pick
    {
        const char *block;  // heading the entry is listed under
        const char *field;  // its data field
        const char *box;    // the box that gets the focus
        const char *item;   // the goods item shown afterwards
        const char *code;   // and its box 33
    };
    const Pick picks[] {
        {"Декларация №", "G06", "Gr06", "1", "8458110000"},      // a header box
        {"Декларация №", "G35", "tWeight_0", "1", "8458110000"}, // a box of the item shown
        {"Товар № 2", "G312", "tGoods_0", "2", "8207700000"},    // a box of the other item
    };
    for (const Pick &pick : picks) {
        SCOPED_TRACE(pick.field);
        QString list;
        frmListMessages::setAnswerer([&](frmListMessages &dialog) {
            list = dialog.Text1->toPlainText();
            // The caret on the entry of the field in its block.
            const QStringList lines = list.split(QLatin1Char('\n'));
            int block = -1;
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].startsWith(u(pick.block)))
                    block = i;
                else if (block >= 0 && lines[i].contains(u("<Имя=") + QString::fromLatin1(pick.field) + u(">"))) {
                    QTextCursor caret(dialog.Text1->document()->findBlockByNumber(i));
                    dialog.Text1->setTextCursor(caret);
                    break;
                }
            }
            dialog.cmdOK_Click();
        });
        trigger("cmdPrint");
        frmListMessages::setAnswerer({});
        ASSERT_FALSE(list.isEmpty()) << "no list was shown";
        EXPECT_TRUE(list.startsWith(u("Декларация № ") + nd + u(". Возможно не заполнены:"))) << list.toStdString();
        EXPECT_TRUE(list.contains(u("Товар № 2. Возможно не заполнены:"))) << list.toStdString();
        // Box 31 is listed for item 2 alone (it was typed for item 1), box 33 for neither.
        EXPECT_GT(list.indexOf(u("<Имя=G312>")), list.indexOf(u("Товар № 2"))) << list.toStdString();
        EXPECT_FALSE(list.contains(u("<Имя=G33>"))) << list.toStdString();
        EXPECT_EQ(printed.size(), 1); // the check warns and never blocks
        printed.clear();
        EXPECT_EQ(QApplication::focusWidget(), control(pick.box));
        EXPECT_EQ(shownItem(window()), QString::fromLatin1(pick.item));
        EXPECT_EQ(box<QLineEdit>("tTnvedCode")->text(), QString::fromLatin1(pick.code));
        trigger("cmdTovar_4");
    }
    // The test home has no print folder: the print dialog says so each time it opens, and nothing else is said.
    QStringList texts = answers.texts();
    texts.removeAll(u("Неверен путь к каталогу JEP или нарушена структура его подкаталогов\r\nМеханизм печати отключен."));
    EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char('|')).toStdString();
}

// Opening a declaration and closing it without a change writes nothing: no
// modification date, no goods item for a document that has none.
TEST_F(ProgramHome, ViewingADeclarationWritesNothing)
{
    const QString empty = newDocument(0);
    closeDocumentWindows();
    const QString filled = newDocument(0);
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки"));
    addGoodsItem();
    type(box<QPlainTextEdit>("tGoods_0"), u("Фрезы"));
    trigger("cmdSave");
    closeDocumentWindows();
    ASSERT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {empty}), 0);
    ASSERT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {filled}), 2);
    const QVariant modified = stored(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM WHERE ND=?"), {filled});
    ASSERT_TRUE(modified.toDateTime().isValid());

    home.setNow(QDateTime(QDate(2027, 1, 15), QTime(8, 0)));
    for (const QString &nd : {empty, filled}) {
        SCOPED_TRACE(nd.toStdString());
        openFromJournal(nd);
        ASSERT_TRUE(declarationForm());
        if (nd == filled) {
            trigger("cmdTovar_5"); // looking at another item is no change either
            trigger("cmdTovar_4");
        }
        closeDocumentWindows();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {empty}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {filled}), 2);
    for (const QString &nd : {empty, filled})
        EXPECT_EQ(stored(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM WHERE ND=?"), {nd}), modified) << nd.toStdString();
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// With the simplified edition chosen in the settings the declaration opens in
// it, shows what was typed in the general edition and saves what is typed in it.
TEST_F(ProgramHome, SimplifiedEditionShowsAndSaves)
{
    const QString nd = newDocument(0);
    type(box<QLineEdit>("Gr06"), QStringLiteral("7"));
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки"));
    trigger("cmdSave");
    closeDocumentWindows();

    changeSettings([](ConfigForm &form) { form.optTdFormForm[1]->setChecked(true); });
    openFromJournal(nd);
    TdFormGeneral *form = declarationForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), QStringLiteral("TdForm2011"));
    EXPECT_FALSE(control("grdCarrierDrivers")); // the simplified page has no drivers' grid
    EXPECT_EQ(box<QLineEdit>("Gr06")->text(), QStringLiteral("7"));
    EXPECT_EQ(box<QPlainTextEdit>("tGoods_0")->toPlainText(), u("Станки"));
    type(box<QLineEdit>("Gr06"), QStringLiteral("9"));
    type(box<QLineEdit>("tDate_1"), QStringLiteral("311225"));
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки\nфрезерные"));
    trigger("cmdSave");
    closeDocumentWindows();

    EXPECT_EQ(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 9);
    EXPECT_EQ(stored(QStringLiteral("SELECT G542 FROM QENPRIM WHERE ND=?"), {nd}).toDateTime().date(), QDate(2025, 12, 31));
    EXPECT_EQ(stored(QStringLiteral("SELECT G312 FROM QENDOP WHERE ND=?"), {nd}).toString(), u("Станки\r\nфрезерные"));

    // Back in the general edition the document shows what the simplified one saved.
    changeSettings([](ConfigForm &form) { form.optTdFormForm[0]->setChecked(true); });
    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    EXPECT_EQ(declarationForm()->objectName(), QStringLiteral("TdFormGeneral"));
    EXPECT_EQ(box<QLineEdit>("tDate_1")->text(), QStringLiteral("31.12.2025"));
    EXPECT_EQ(box<QPlainTextEdit>("tGoods_0")->toPlainText(), u("Станки\nфрезерные"));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// Numbers typed into the boxes of the page are kept when the declaration is
// closed without the save command, also those the box tidies on leaving it.
TEST_F(ProgramHome, TypedNumbersAreSavedOnClosing)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(box<QLineEdit>("Gr06"), QStringLiteral("12"));
    type(box<QLineEdit>("tNumeric_4"), QStringLiteral("5"));    // box 4, tidied on leaving
    type(box<QLineEdit>("tNumeric_29"), QStringLiteral("3,0")); // seals, written back as 3
    type(box<QLineEdit>("RefNumber"), QStringLiteral("R1"));
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 12);
    EXPECT_EQ(stored(QStringLiteral("SELECT G04 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 5);
    EXPECT_EQ(stored(QStringLiteral("SELECT SealQuantity FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 3);
}

// Box 4 cannot hold ten digits: closing the declaration lists the changed
// boxes and leaves it open with what was typed; corrected, it is saved and closes.
TEST_F(ProgramHome, ARefusedValueKeepsTheDeclarationOpenUntilCorrected)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(box<QLineEdit>("Gr06"), QStringLiteral("12"));
    type(box<QLineEdit>("tNumeric_4"), QStringLiteral("9999999999"));
    type(box<QLineEdit>("RefNumber"), QStringLiteral("R1"));

    answers.push(MessageSeam::OK);
    closeDocumentWindows();
    ASSERT_EQ(window().mdiArea()->subWindowList().size(), 1) << answers.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_TRUE(answers.texts().last().startsWith(u("Невозможно сохранить документ.")));
    EXPECT_TRUE(answers.texts().last().contains(QStringLiteral("(G04)")));
    EXPECT_EQ(box<QLineEdit>("Gr06")->text(), QStringLiteral("12"));

    // Leaving the program is refused the same way.
    answers.push(MessageSeam::Yes); // "Выход из программы ?"
    answers.push(MessageSeam::OK);
    EXPECT_FALSE(window().close());
    ASSERT_EQ(window().mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(answers.texts().last().startsWith(u("Невозможно сохранить документ.")));

    type(box<QLineEdit>("tNumeric_4"), QStringLiteral("4"));
    box<QLineEdit>("RefNumber")->setFocus();
    closeDocumentWindows();
    EXPECT_TRUE(window().mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT G04 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 4);
    EXPECT_EQ(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 12);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// The currency typed into box 22 may become the currency of the invoice value of every goods item.
TEST_F(ProgramHome, CurrencyOfBox22IsOfferedForTheInvoiceValueOfEveryGoodsItem)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    addGoodsItem();
    ASSERT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {nd}), 2);
    const qsizetype before = answers.texts().size();
    answers.push(MessageSeam::Yes);
    type(box<QLineEdit>("Gr22_0"), QStringLiteral("840"));
    type(box<QLineEdit>("Gr06"), QStringLiteral("2")); // box 22 is left for box 6
    EXPECT_EQ(answers.texts().mid(before), QStringList {u("Заполнить во всех товарах одинаковый код валюты стоимости?")});
    EXPECT_EQ(box<QLineEdit>("tGoods_28")->text(), QStringLiteral("840"));
    trigger("mnuFileSave");
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=? AND InvcCostCode='840'"), {nd}), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT G221 FROM QENPRIM WHERE ND=?"), {nd}).toString(), QStringLiteral("840"));

    // Leaving it unchanged asks nothing.
    const qsizetype asked = answers.texts().size();
    box<QLineEdit>("Gr22_0")->setFocus();
    settle();
    type(box<QLineEdit>("Gr06"), QStringLiteral("3"));
    EXPECT_EQ(answers.texts().size(), asked);
    EXPECT_EQ(answers.unexpected(), 0);
}

// "Копировать в другие документы...": the boxes picked in the field chooser go into the documents
// marked in the journal chooser.
TEST_F(ProgramHome, BoxesPickedInTheFieldChooserAreCopiedIntoTheMarkedDocuments)
{
    const QString target = newDocument(0);
    ASSERT_FALSE(target.isEmpty());
    const QString source = newDocument(0);
    ASSERT_NE(source, target);
    type(box<QLineEdit>("Gr06"), QStringLiteral("7"));
    box<QLineEdit>("Gr06")->setFocus();
    settle();
    QString currentLine;
    int lines = 0;
    frmSelectFormDataFields::setAnswerer([&](frmSelectFormDataFields &dialog) {
        lines = dialog.List1->count();
        if (QListWidgetItem *current = dialog.List1->currentItem())
            currentLine = current->text();
        dialog.cmdOK->click();
    });
    answers.push(MessageSeam::OK);
    const bool answered = answerChooser("mnuEditPunchData", [&](ChoiceDocForm &chooser) {
        Recordset *rs = chooser.data().recordset.get();
        const int field = rs->fieldIndex(QStringLiteral("ND"));
        for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
            if (rs->valueAt(row, field).toString().trimmed() == target)
                chooser.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
    });
    frmSelectFormDataFields::setAnswerer({});
    ASSERT_TRUE(answered) << "the journal chooser was not shown";
    EXPECT_GT(lines, 10); // every box the user may fill
    // The focused box is offered first in line, with its tab position and its hint.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{3}     \\S")).match(currentLine).hasMatch()) << currentLine.toStdString();
    EXPECT_EQ(answers.texts().last(), u("Выполнено"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {target}).toInt(), 7);
}
