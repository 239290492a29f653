/*
 * Saves grid layouts and sorts to the registry and reads them back into a freshly built grid, as a
 * restart of the program would. Keys are derived from the object names of form and grid plus an
 * optional context, so a rebuilt form finds its settings only under the same names. The tests also
 * cover sorting rules, row wrapping, the older store of column widths and the cleaning of
 * captions. A local answerer replies to questions for as long as it is in scope.
 */
#include "GoodsGridFixture.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/registry/clsRegistry.h"

#include <memory>

namespace {

// A host form with the member the sort calls by name.
class ListForm : public QWidget
{
    Q_OBJECT
public:
    // Counts the calls, so a test can tell a sort that ran from one that was refused.
    int setVisibleCalls = 0;
    Q_INVOKABLE void SetVisible() { ++setVisibleCalls; }
};

class mdlGridLayoutTest : public GoodsGridFixture
{
protected:
    // The goods grid as the form builds it when it is opened again.
    std::unique_ptr<QWidget> reopenForm(TDBGrid *&again, DataControl &other)
    {
        // The object names must repeat those of the first form, because the registry key is built
        // from them. Only fields and captions are copied: a width, order or height that matches
        // later can have come only from the saved layout. The returned form owns the grid, and
        // callers declare the data control first so that it outlives both.
        auto reopened = std::make_unique<QWidget>();
        reopened->setObjectName(QStringLiteral("frmGoods"));
        again = new TDBGrid(reopened.get());
        again->setObjectName(QStringLiteral("tdbgGoods"));
        for (int c = 0; c < grid->ColumnCount(); ++c)
            again->addColumn(grid->Columns(c).DataField(), grid->Columns(c).Caption());
        other.database = &db;
        other.recordset = Recordset::open(db, data.recordSource);
        again->setDataSource(&other);
        return reopened;
    }

    QStringList displayOrder(TDBGrid &g)
    {
        // Relies on the orders being a permutation of 0 to ColumnCount - 1. A duplicate would
        // overwrite one caption and leave an empty entry elsewhere.
        QStringList out(g.ColumnCount());
        for (int c = 0; c < g.ColumnCount(); ++c)
            out[g.Columns(c).Order()] = g.Columns(c).Caption();
        return out;
    }

    QString namesInGrid(TDBGrid &g)
    {
        QStringList out;
        // Counts records only, so the add-new row adds no empty name to the result.
        for (int row = 0; row < g.recordModel()->recordRows(); ++row)
            out << g.recordModel()->cellText(row, ColName);
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(mdlGridLayoutTest, LayoutAndSortAreRememberedAcrossARestart)
{
    grid->Columns(ColName).setWidth(210);
    grid->Columns(ColQty).setOrder(0);
    grid->setRowHeight(44);
    goTo(0, ColQty);
    // The first argument is the direction, false for descending, and the current column gives the
    // field. Qty rises from n1 to n7, so the names come out reversed.
    mdlGrid::SortGrid(false, &form, data, *grid, QStringLiteral("Doc"), false);
    EXPECT_EQ(namesInGrid(*grid), QStringLiteral("n7 n6 n5 n4 n3 n2 n1"));
    mdlGrid::SaveGridLayout(*grid, QStringLiteral("Doc"));
    RegistryStore::instance().reload(); // the program starts again

    TDBGrid *again = nullptr;
    DataControl other;
    auto reopened = reopenForm(again, other);
    mdlGrid::RestoreGridLayout(*again, QStringLiteral("Doc"));
    // The last argument asks for the remembered sort. It overrides the ascending direction passed
    // first, which is why the names are still reversed below.
    mdlGrid::SortGrid(true, reopened.get(), other, *again, QStringLiteral("Doc"), true);
    EXPECT_EQ(again->Columns(ColName).Width(), 210);
    EXPECT_EQ(again->RowHeight(), 44);
    // Moving Qty to position 0 pushes the number and name columns to 1 and 2.
    EXPECT_EQ(displayOrder(*again).mid(0, 3),
              (QStringList {QStringLiteral("Количество"), QStringLiteral("№"), QStringLiteral("Наименование")}));
    EXPECT_EQ(namesInGrid(*again), QStringLiteral("n7 n6 n5 n4 n3 n2 n1"));
    // Form and grid names are upper-cased in the key while the context is kept as given. The sort
    // is stored as an upper-cased field in brackets.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, QStringLiteral("Software\\ZAV\\QEN\\GRID\\FRMGOODS\\TDBGGOODS\\Doc"),
                                          QStringLiteral("Sort"), QString()),
              QStringLiteral("[QTY] DESC"));
    // Another context of the same form keeps its own layout.
    TDBGrid *third = nullptr;
    DataControl thirdData;
    auto thirdForm = reopenForm(third, thirdData);
    mdlGrid::RestoreGridLayout(*third);
    EXPECT_NE(third->RowHeight(), 44);
    EXPECT_NE(third->Columns(ColName).Width(), 210);
}

TEST_F(mdlGridLayoutTest, SavedWidthZeroHidesAndDesignHiddenColumnsStayHidden)
{
    grid->Columns(ColPlaces).setVisible(false); // hidden by the form's design
    const QString key = mdlGrid::GridLayoutKey(*grid);
    // Each column has a subkey of its own under the grid's key. A saved width of 0 stands for a
    // hidden column, but the 90 saved for Places must not reveal what the design hid.
    Registry().PutNumber(HKEY_CURRENT_USER, key + QStringLiteral("\\Qty"), QStringLiteral("ColWidth"), 0);
    Registry().PutNumber(HKEY_CURRENT_USER, key + QStringLiteral("\\Places"), QStringLiteral("ColWidth"), 90);
    mdlGrid::RestoreGridLayout(*grid);
    EXPECT_FALSE(grid->Columns(ColQty).Visible());
    EXPECT_FALSE(grid->Columns(ColPlaces).Visible());
    EXPECT_TRUE(grid->Columns(ColName).Visible());
    EXPECT_EQ(grid->Col(), int(ColG32)); // the cursor is on the first visible column
}

TEST_F(mdlGridLayoutTest, SavedOrdersOnlyRankTheColumns)
{
    const QString key = mdlGrid::GridLayoutKey(*grid);
    // Saved orders may repeat or leave gaps, since they only rank the columns, and equal orders
    // keep the column sequence. Name, Qty and Places share 2 and take positions 0 to 2, G32 with 5
    // becomes position 3, and the four columns with 9 follow as 4 to 7.
    const std::pair<const char *, int> saved[] = {{"G32", 5}, {"Name", 2}, {"Qty", 2}, {"Day", 9}, {"Flag", 9},
                                                  {"Note", 9}, {"Расчёт", 9}};
    for (const auto &[column, order] : saved)
        Registry().PutNumber(HKEY_CURRENT_USER, key + QLatin1Char('\\') + QString::fromUtf8(column),
                             QStringLiteral("ColOrder"), order);
    mdlGrid::RestoreGridLayout(*grid); // Places has no saved order: it takes that of Qty
    EXPECT_EQ(displayOrder(*grid),
              (QStringList {QStringLiteral("Наименование"), QStringLiteral("Количество"), QStringLiteral("Мест"),
                            QStringLiteral("№"), QStringLiteral("Дата"), QStringLiteral("Признак"),
                            QStringLiteral("Примечание"), QStringLiteral("Расчёт")}));
}

TEST_F(mdlGridLayoutTest, DocumentNumbersSortByDateThenSequenceThenOffice)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Journal (Counter INTEGER PRIMARY KEY, ND VARCHAR(30))")));
    // A plain text sort would put 10001 first. Here the middle part decides first, so both 140315
    // numbers lead, and among them sequence 2 comes before 9 although its office is higher. The
    // two 150315 numbers share sequence 1, so office 10001 precedes 10005.
    for (const char *nd : {"10005/150315/0000001", "10005/140315/0000009", "10001/150315/0000001",
                           "10009/140315/0000002"})
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Journal (ND) VALUES (?1)"), {QString::fromLatin1(nd)}));
    QWidget journalForm;
    journalForm.setObjectName(QStringLiteral("frmJournal"));
    auto *journal = new TDBGrid(&journalForm);
    journal->setObjectName(QStringLiteral("tdbgJournal"));
    journal->addColumn(QStringLiteral("ND"), QStringLiteral("Номер"));
    DataControl journalData {&db, QStringLiteral("Journal"), Recordset::open(db, QStringLiteral("SELECT * FROM Journal"))};
    journal->setDataSource(&journalData);
    journal->setCol(0);
    mdlGrid::SortGrid(true, &journalForm, journalData, *journal, QString(), false);
    QStringList order;
    for (int row = 0; row < 4; ++row)
        order << journal->recordModel()->cellText(row, 0);
    EXPECT_EQ(order, (QStringList {QStringLiteral("10009/140315/0000002"), QStringLiteral("10005/140315/0000009"),
                                   QStringLiteral("10001/150315/0000001"), QStringLiteral("10005/150315/0000001")}));
}

TEST_F(mdlGridLayoutTest, SortingInAHiddenColumnOnlyAsksForAColumn)
{
    ListForm host;
    goTo(2, ColQty);
    // Hiding the column leaves the cursor on it, which is the state the sort has to refuse: it
    // shows the message, leaves the rows alone and does not call the form.
    grid->Columns(ColQty).setVisible(false);
    mdlGrid::SortGrid(false, &host, data, *grid, QString(), false);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Отметьте столбец для сортировки")});
    EXPECT_EQ(namesInGrid(*grid), QStringLiteral("n1 n2 n3 n4 n5 n6 n7"));
    EXPECT_EQ(host.setVisibleCalls, 0);
    goTo(2, ColName);
    mdlGrid::SortGrid(false, &host, data, *grid, QString(), false);
    // Only the sort that really ran reaches the form's SetVisible.
    EXPECT_EQ(host.setVisibleCalls, 1);
    EXPECT_EQ(namesInGrid(*grid), QStringLiteral("n7 n6 n5 n4 n3 n2 n1"));
}

TEST_F(mdlGridLayoutTest, ResetRemovesLayoutButKeepsTheSort)
{
    ScriptedAnswerer local({MessageSeam::Yes});
    grid->setRowHeight(50);
    goTo(0, ColName);
    mdlGrid::SortGrid(false, &form, data, *grid, QString(), false);
    mdlGrid::SaveGridLayout(*grid);
    ASSERT_TRUE(mdlGrid::HasSavedGridLayout(*grid));
    ASSERT_TRUE(mdlGrid::ConfirmResetGridLayout());
    EXPECT_EQ(local.texts(), QStringList {QStringLiteral("Будyт восстановлены\r\n- порядок и ширина столбцов,\r\n"
                                                         "- высота строк таблицы.\r\n\r\nВыполнить?")});
    EXPECT_EQ(local.shown().at(0).style, 292);
    mdlGrid::ResetGridLayout(*grid);
    EXPECT_FALSE(mdlGrid::HasSavedGridLayout(*grid));
    const QString key = mdlGrid::GridLayoutKey(*grid);
    // Row height and sort are values of the same key, so a reset cannot simply drop the whole key
    // without losing the sort.
    EXPECT_FALSE(Registry().KeyValueExists(HKEY_CURRENT_USER, key, QStringLiteral("RowHeight")));
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("Sort"), QString()),
              QStringLiteral("[NAME] DESC"));
}

TEST_F(mdlGridLayoutTest, RowsTallerThanTwoLinesWrap)
{
    // Zero selects the default height, which is read back as the height of a single line and used
    // as the unit below.
    grid->setRowHeight(0);
    const int single = grid->RowHeight();
    // The limit is strict: exactly two lines do not wrap. That case comes after the wrapping one,
    // so it also proves that wrapping is switched off again. With a line of 20 the heights are 30,
    // 60 and 40.
    const std::pair<int, bool> cases[] = {{single * 3 / 2, false}, {single * 3, true}, {single * 2, false}};
    for (const auto &[height, wraps] : cases) {
        grid->setRowHeight(height);
        mdlGrid::SetColumnsWrapText(*grid);
        EXPECT_EQ(grid->Columns(ColName).WrapText(), wraps) << height;
        EXPECT_EQ(grid->wordWrap(), wraps) << height;
        // Switching the wrap must not change the height the user chose.
        EXPECT_EQ(grid->RowHeight(), height);
    }
    mdlGrid::ResetRowHeight(*grid);
    // The reset height is one and a half lines, not the default of one.
    EXPECT_EQ(grid->RowHeight(), single * 3 / 2);
}

TEST_F(mdlGridLayoutTest, TheOlderStoreOfColumnWidthsAsksBeforeItWrites)
{
    grid->Columns(ColName).setWidth(210);
    grid->Columns(ColNote).setVisible(false);
    {
        // Answering No returns false and must leave the registry untouched. The block ends this
        // answerer before the next one starts.
        ScriptedAnswerer local({MessageSeam::No});
        EXPECT_FALSE(mdlGrid::AskSaveColumnWidths(*grid));
        EXPECT_EQ(local.texts(), QStringList {QStringLiteral("Сохранить настройки ширины колонок в таблице?")});
        EXPECT_EQ(local.shown().at(0).style, 36);
    }
    // This store has its own key, which keeps the case of the object names, and holds the widths
    // as values named after the fields instead of a subkey for each column.
    const QString key = mdlGrid::ColumnWidthsKey(*grid);
    EXPECT_TRUE(key.startsWith(QStringLiteral("Software\\ZAV\\QEN\\GRID\\")));
    EXPECT_TRUE(key.endsWith(QStringLiteral("\\frmGoods\\tdbgGoods")));
    EXPECT_FALSE(Registry().KeyValueExists(HKEY_CURRENT_USER, key, QStringLiteral("Name")));

    ScriptedAnswerer local({MessageSeam::Yes});
    EXPECT_TRUE(mdlGrid::AskSaveColumnWidths(*grid));
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("Name"), 0), 210);
    EXPECT_FALSE(Registry().KeyValueExists(HKEY_CURRENT_USER, key, QStringLiteral("Note"))); // hidden columns are not kept
    EXPECT_TRUE(Registry().KeyValueExists(HKEY_CURRENT_USER, key, QStringLiteral("Расчёт"))); // unbound: by caption

    TDBGrid *again = nullptr;
    DataControl other;
    const auto reopened = reopenForm(again, other);
    mdlGrid::RestoreColumnWidths(*again);
    EXPECT_EQ(again->Columns(ColName).Width(), 210);
}

TEST(GridCaptions, KeyHintsAndTheirBracketsLeaveTheCaption)
{
    // A hint is removed with its brackets, inner blanks and trailing comma, and a blank before a
    // comma is closed up. The comma in "Вес, кг" belongs to the caption and stays, as does a
    // caption without a hint.
    const std::pair<const char *, const char *> cases[] = {
        {"Код (F4)", "Код"},
        {"Код (F4, F9)", "Код"},
        {"Вес, кг (F9)", "Вес, кг"},
        {"Страна ( F4 )", "Страна"},
        {"Отправитель F4,", "Отправитель"},
        {"Кол-во , шт", "Кол-во, шт"},
        {"Наименование", "Наименование"},
    };
    for (const auto &[caption, cleaned] : cases)
        EXPECT_EQ(mdlGrid::CleanColumnCaption(QString::fromUtf8(caption)), QString::fromUtf8(cleaned)) << caption;
}

} // namespace

#include "mdlGridLayoutTest.moc"
