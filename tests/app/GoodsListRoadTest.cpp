#include "ProgramHome.h"

#include "archive/chooser/GetFilesForm.h"
#include "archive/excel/ExcelSchemes.h"
#include "archive/excel/frmExcelCopy.h"
#include "archive/excel/WorkbookFixtures.h"
#include "forms/boxes/frmGoodsDescription.h"
#include "forms/declaration/DeclGoodsForm.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "support/CommodityReferenceCopy.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/clsRegistry.h"
#include "rules/expenses/FormGetExpenses.h"
#include "rules/totals/FormGetTotals.h"
#include "shell/databases/ProgramDatabases.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Sheets = std::vector<std::pair<QString, std::vector<QStringList>>>;

class GoodsListRoad : public ProgramHome
{
protected:
    void TearDown() override
    {
        DeclGoodsForm::setAnswerer({});
        frmExcelCopy::setAnswerer({});
        GetFilesForm::setAnswerer({});
        FormGetTotals::setAnswerer({});
        frmGoodsDescription::setAnswerer({});
        FormGetExpenses::setAnswerer({});
        ProgramHome::TearDown();
    }

    // The file chooser answered with one file of its folder.
    static void chooseFile(const QString &path)
    {
        GetFilesForm::setAnswerer([path](GetFilesForm &form) {
            form.SetFolder(QFileInfo(path).absolutePath());
            const QList<QListWidgetItem *> found =
                form.FileSingleSelect->findItems(QFileInfo(path).fileName(), Qt::MatchFixedString);
            if (!found.isEmpty())
                form.FileSingleSelect->setCurrentItem(found.first());
            form.OKButton->click();
        });
    }

    // "Перенести суммы в декларацию?" answered with its button; the totals it offered are kept.
    static void confirmTotals(double &places, double &invoice, int button = MessageSeam::Yes)
    {
        FormGetTotals::setAnswerer([&places, &invoice, button](FormGetTotals &dialog) {
            places = dialog.PlaceCount;
            invoice = dialog.FaktStoim;
            if (button == MessageSeam::Yes)
                dialog.CmdOK->click();
            else if (button == MessageSeam::No)
                dialog.cmdNo->click();
            else
                dialog.CmdCancel->click();
        });
    }
};

QStringList goodsOf(const ProgramHome &, const QString &nd)
{
    auto rs = Recordset::open(*gArchiveDb,
                              QStringLiteral("SELECT G32, G031, G33, G312, G311, G35 FROM QENDOP WHERE ND=? ORDER BY G32"),
                              Recordset::Snapshot, {nd});
    QStringList rows;
    for (int i = 0; rs && i < rs->recordCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << rs->valueAt(i, c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// A broker types a new declaration with its first goods item, opens
// "Список товаров" from the main window and adds the customer's goods from an
// .xlsx and an .xls sheet by the scheme saved the day before. Closing the
// window numbers the items on their sheets and writes the goods count, the
// sheets and the confirmed places into the declaration.
TEST_F(GoodsListRoad, GoodsOfXlsxAndXlsSheetsJoinTheDeclarationByASavedScheme)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(control("tTnvedCode"), QStringLiteral("8458110000"));
    type(control("tWeight_0"), QStringLiteral("100"));
    QTest::keyClick(control("tWeight_0"), Qt::Key_Tab);
    settle();

    const Sheets sheets {{u("Товары"),
                          {{u("Код"), u("Наименование"), u("Мест"), u("Брутто")},
                           {QStringLiteral("7318150000"), u("Болты"), QStringLiteral("2"), QStringLiteral("12")},
                           {QStringLiteral("8471300000"), u("Компьютеры"), QStringLiteral("3"), QStringLiteral("30")}}}};
    const QString xlsx = home.filePath(u("Поставка.xlsx"));
    const QString xls = home.filePath(u("Поставка.xls"));
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXlsx(xlsx, sheets));
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXls(xls, sheets));
    // The scheme as "Сохранить" of the settings panel left it.
    clsRegistry &reg = Registry();
    const QString scheme = ExcelCopy::SchemeKey(QStringLiteral("QENDOP"), u("Поставка"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("G33"), u("Код"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("G312"), u("Наименование"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("G311"), u("Мест"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("G35"), u("Брутто"));
    ExcelCopy::SetLastScheme(reg, QStringLiteral("QENDOP"), u("Поставка"));

    double places = -1;
    double invoice = -1;
    confirmTotals(places, invoice);
    QStringList copyTitles;
    frmExcelCopy::setAnswerer([&copyTitles](frmExcelCopy &copy) {
        copyTitles << copy.windowTitle();
        copy.cmdFile->click();
        copy.cmdSelectAll->click();
        copy.cmdAppend->click();
    });
    bool shown = false;
    DeclGoodsForm::setAnswerer([&](DeclGoodsForm &list) {
        shown = true;
        EXPECT_EQ(list.CurND, nd);
        EXPECT_EQ(list.goods()->recordCount(), 1);
        for (const QString &path : {xlsx, xls}) {
            chooseFile(path);
            QAction *fromExcel = list.action(QStringLiteral("mnuEditFromExcel"));
            ASSERT_TRUE(fromExcel->isEnabled());
            fromExcel->trigger();
        }
        EXPECT_EQ(list.goods()->recordCount(), 5);
        EXPECT_TRUE(list.close());
    });
    trigger("mnuFileOpenDKD_2");
    ASSERT_TRUE(shown);
    EXPECT_EQ(copyTitles, QStringList(2, u("Копирование из Excel в таблицу \"Список товаров\"")));
    // leaving the weight offered the total weight first
    EXPECT_EQ(answers.texts(), (QStringList {u("Пересчитать общий вес?"), u("Данные перенесены."), u("Данные перенесены.")}));

    EXPECT_EQ(goodsOf(*this, nd), (QStringList {u("1|1|8458110000|||100"), u("2|2|7318150000|Болты|2|12"),
                                               u("3|2|8471300000|Компьютеры|3|30"), u("4|2|7318150000|Болты|2|12"),
                                               u("5|3|8471300000|Компьютеры|3|30")}));
    EXPECT_DOUBLE_EQ(places, 10);
    EXPECT_EQ(stored(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 5);
    EXPECT_EQ(stored(QStringLiteral("SELECT G032 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd}).toDouble(), 10);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND=? AND G032=3"), {nd}).toInt(), 5);
    // The main window's goods rows follow the archive.
    ASSERT_TRUE(CurrentDocument::Goods());
    EXPECT_EQ(CurrentDocument::Goods()->recordCount(), 5);
    closeDocumentWindows();
}

// The declaration form shows no net-weight box, so the goods list hides its column; net weights that
// came with goods from a sheet are still stored after the list has closed and the form has read the
// goods again, and the form's own goods rows hold them.
TEST_F(GoodsListRoad, NetWeightsStoredWhileTheListWasOpenStayAfterItClosesWithTheBoxHidden)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    const Sheets sheets {{u("Товары"),
                          {{u("Код"), u("Брутто"), u("Нетто")},
                           {QStringLiteral("7318150000"), QStringLiteral("12"), QStringLiteral("11.5")},
                           {QStringLiteral("8471300000"), QStringLiteral("30"), QStringLiteral("27")}}}};
    const QString xlsx = home.filePath(u("Нетто.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXlsx(xlsx, sheets));
    clsRegistry &reg = Registry();
    const QString scheme = ExcelCopy::SchemeKey(QStringLiteral("QENDOP"), u("Нетто"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("G33"), u("Код"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("G35"), u("Брутто"));
    reg.PutString(HKEY_CURRENT_USER, scheme, QStringLiteral("NETTO"), u("Нетто"));
    ExcelCopy::SetLastScheme(reg, QStringLiteral("QENDOP"), u("Нетто"));
    double places = -1;
    double invoice = -1;
    confirmTotals(places, invoice, MessageSeam::No);
    frmExcelCopy::setAnswerer([](frmExcelCopy &copy) {
        copy.cmdFile->click();
        copy.cmdSelectAll->click();
        copy.cmdAppend->click();
    });
    const QString netOfRows = QStringLiteral("SELECT group_concat(coalesce(NETTO, '-'), ' ') FROM "
                                             "(SELECT NETTO FROM QENDOP WHERE ND=? ORDER BY G32)");
    QString storedWhileOpen;
    bool netHidden = false;
    DeclGoodsForm::setAnswerer([&](DeclGoodsForm &list) {
        for (int c = 0; c < list.GridGoods->ColumnCount(); ++c)
            if (list.GridGoods->Columns(c).DataField() == QLatin1String("NETTO"))
                netHidden = !list.GridGoods->Columns(c).Visible();
        chooseFile(xlsx);
        list.action(QStringLiteral("mnuEditFromExcel"))->trigger();
        storedWhileOpen = stored(netOfRows, {nd}).toString();
        EXPECT_TRUE(list.close());
    });
    trigger("mnuFileOpenDKD_2");
    EXPECT_TRUE(netHidden);
    ASSERT_EQ(storedWhileOpen, QStringLiteral("- 11.5 27.0"));
    EXPECT_EQ(stored(netOfRows, {nd}).toString(), storedWhileOpen);
    Recordset *goods = CurrentDocument::Goods();
    ASSERT_TRUE(goods && goods->recordCount() == 3);
    EXPECT_DOUBLE_EQ(goods->valueAt(2, goods->fieldIndex(QStringLiteral("NETTO"))).toDouble(), 27);
    closeDocumentWindows();
    EXPECT_EQ(stored(netOfRows, {nd}).toString(), storedWhileOpen);
}

// A goods item typed into the new row of the grid is numbered after item 1
// and placed on sheet 2; its gross weight fills the empty net weight, the
// running totals follow the typing and the row is in the archive file.
// Closing answered "Нет" to the totals question leaves the header's places.
TEST_F(GoodsListRoad, AnItemTypedIntoTheGridIsNumberedAndCountedAsTyped)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(control("tWeight_0"), QStringLiteral("100"));
    QTest::keyClick(control("tWeight_0"), Qt::Key_Tab);
    settle();
    double places = -1;
    double invoice = -1;
    confirmTotals(places, invoice, MessageSeam::No);
    QStringList totals;
    bool netHidden = false;
    DeclGoodsForm::setAnswerer([&](DeclGoodsForm &list) {
        list.show();
        settle();
        for (int c = 0; c < list.GridGoods->ColumnCount(); ++c)
            if (list.GridGoods->Columns(c).DataField() == QLatin1String("NETTO"))
                netHidden = !list.GridGoods->Columns(c).Visible();
        typeGridRow(list.GridGoods, {{QStringLiteral("G33"), QStringLiteral("7318150000")},
                                     {QStringLiteral("G311"), QStringLiteral("4")},
                                     {QStringLiteral("G35"), QStringLiteral("25")}});
        for (QLabel *label : list.LblTotal)
            totals << label->text();
        list.action(QStringLiteral("mnuEditUpdateTotals"))->trigger(); // writes the row
        EXPECT_EQ(list.LblTotal[1]->text(), QStringLiteral("125"));
        EXPECT_TRUE(list.close());
    });
    trigger("cmdOpenCargoList");
    EXPECT_EQ(totals, (QStringList {QStringLiteral("4"), QStringLiteral("125"), QStringLiteral("25"), QString()}));
    EXPECT_EQ(goodsOf(*this, nd), (QStringList {u("1|1||||100"), u("2|2|7318150000||4|25")}));
    // The declaration form shows no net weight box (a setting of the form): the list hides its column.
    // (Its closing writes no net weight; the boxes closed for the kind are emptied only when the form loads.)
    EXPECT_TRUE(netHidden);
    EXPECT_DOUBLE_EQ(places, 4);
    EXPECT_TRUE(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd}).isNull()); // "Нет"
    EXPECT_EQ(stored(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND=?"), {nd}).toInt(), 2);
    closeDocumentWindows();
}

// F4 in the description column of the goods list opens "Описание товара" on the
// commodity reference's text of the row's code, laid out in lines of 60
// characters; the text the broker confirms, its lines joined by blanks, is the
// item's description in the archive.
TEST_F(GoodsListRoad, F4OnADescriptionWritesTheTextChosenInTheDescriptionDialog)
{
    UseOwnCommodityReference(home.filePath(QStringLiteral("telmir")));
    const QString code = QStringLiteral("0901210001");
    QString reference = mdlRJDeclarations::GetRJDescription(code);
    if (reference.isEmpty())
        reference = mdlRJDeclarations::GetTnvedDescription(code);
    ASSERT_FALSE(reference.isEmpty());

    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(control("tTnvedCode"), code);
    QTest::keyClick(control("tTnvedCode"), Qt::Key_Tab);
    settle();
    double places = -1;
    double invoice = -1;
    confirmTotals(places, invoice, MessageSeam::No);
    QString title;
    QString shown;
    frmGoodsDescription::setAnswerer([&](frmGoodsDescription &dialog) {
        title = dialog.windowTitle();
        shown = dialog.Text1->toPlainText();
        dialog.Text1->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.Text1, QStringLiteral(" 5 kg"));
        dialog.Command1_0->click();
    });
    DeclGoodsForm::setAnswerer([&](DeclGoodsForm &list) {
        list.show();
        settle();
        TDBGrid *grid = list.GridGoods;
        int column = -1;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).DataField() == QLatin1String("G312"))
                column = c;
        ASSERT_GE(column, 0);
        const QModelIndex cell = grid->model()->index(0, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
        settle();
        QTest::keyClick(grid, Qt::Key_F4);
        settle();
        EXPECT_TRUE(list.close());
    });
    trigger("mnuFileOpenDKD_2");
    EXPECT_EQ(title, u("Описание товара"));
    const QStringList lines = shown.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 60) << line.toStdString();
    const QString typed = shown + QStringLiteral(" 5 kg");
    EXPECT_EQ(stored(QStringLiteral("SELECT G312 FROM QENDOP WHERE ND=? AND G32=1"), {nd}).toString(),
              QString(typed).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    EXPECT_EQ(answers.texts(), QStringList());
    closeDocumentWindows();
}

// "Дополнительные расходы" in mode 2 adds the expenses to the invoice values; a second run asks
// first, and "Нет" adds nothing again.
TEST_F(GoodsListRoad, ExtraExpensesAddedToTheInvoiceValuesAskBeforeTheyAreAddedAgain)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    type(control("tWeight_0"), QStringLiteral("100"));
    type(control("tPrice_0"), QStringLiteral("1000"));
    QTest::keyClick(control("tPrice_0"), Qt::Key_Tab);
    settle();
    const int before = int(answers.texts().size());
    double places = -1;
    double invoice = -1;
    confirmTotals(places, invoice, MessageSeam::No);
    const QString question = u("Расходы уже добавлены к фактурной стоимости товаров. Распределить ещё раз?");
    DeclGoodsForm::setAnswerer([&](DeclGoodsForm &list) {
        list.show();
        settle();
        FormGetExpenses::setAnswerer([](FormGetExpenses &dialog) {
            EXPECT_TRUE(dialog.optExpMode[2]->isChecked());
            dialog.TextExpenses[0]->setText(QStringLiteral("50"));
            dialog.CmdOK->click();
        });
        QAction *expenses = list.action(QStringLiteral("mnuEditExpenses"));
        expenses->trigger();
        EXPECT_EQ(answers.texts().size(), before);
        answers.push(MessageSeam::No);
        expenses->trigger();
        EXPECT_EQ(answers.texts().mid(before), QStringList {question});
        FormGetExpenses::setAnswerer({});
        EXPECT_TRUE(list.close());
    });
    trigger("cmdOpenCargoList");
    DeclGoodsForm::setAnswerer({});
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT G42 FROM QENDOP WHERE ND=? AND G32=1"), {nd}).toDouble(), 1050);
    EXPECT_EQ(stored(QStringLiteral("SELECT expTransport FROM ExtraExpenses WHERE ND=?"), {nd}).toDouble(), 50);
    closeDocumentWindows();
}
