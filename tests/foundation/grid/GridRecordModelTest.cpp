/*
 * Checks what the grid shows for the records behind it: which rows exist, how values are turned
 * into text, and when typed text reaches the table. Text entered in a cell waits in the row and is
 * written when the row is left; the add-new row follows the last record. Long recordsets are read
 * page by page, so the row count grows while the cursor moves and becomes final with the last
 * record. A change made behind the recordset's back needs requery and then ReOpen before the cells
 * show it.
 */
#include "GoodsGridFixture.h"

#include <QElapsedTimer>

namespace {

class GridRecordModelTest : public GoodsGridFixture
{
protected:
    // Goes by recordRows, which leaves out the add-new row that rowCount includes.
    QStringList namesShown()
    {
        QStringList out;
        for (int row = 0; row < grid->recordModel()->recordRows(); ++row)
            out << grid->recordModel()->cellText(row, ColName);
        return out;
    }
};

TEST_F(GridRecordModelTest, RowsFollowDeletesAndAppendsMadeThroughClones)
{
    auto clone = data.recordset->clone();
    ASSERT_TRUE(clone->setAbsolutePosition(1) && clone->deleteRecord());
    ASSERT_TRUE(clone->setAbsolutePosition(4) && clone->deleteRecord()); // n6, after the first delete
    grid->ReOpen();
    EXPECT_EQ(namesShown(), (QStringList {"n1", "n3", "n4", "n5", "n7"}));
    // A bookmark stays with its record when others are deleted and is not handed on. Position 3 is
    // now n5, and its bookmark leads back to 3, while the bookmark of n2 leads nowhere.
    EXPECT_EQ(data.recordset->positionOf(data.recordset->bookmarkAt(3)), 3);
    EXPECT_EQ(data.recordset->positionOf(1), -1); // the deleted n2
    ASSERT_TRUE(clone->addNew() && clone->setValue(QStringLiteral("Name"), QStringLiteral("n8")) && clone->update());
    grid->ReOpen();
    EXPECT_EQ(namesShown().last(), QStringLiteral("n8"));
    EXPECT_EQ(grid->model()->rowCount(), 7); // six records and the add-new row
    // Six records take positions 0 to 5, so 6 is just past the end. Outside the range the value is
    // invalid rather than an error.
    EXPECT_FALSE(data.recordset->valueAt(6, 0).isValid());
    EXPECT_FALSE(data.recordset->valueAt(-1, 0).isValid());
}

TEST_F(GridRecordModelTest, CellTextsShowValuesByType)
{
    // The date literal is month first, and the cell shows it day first. The statement goes
    // straight to the database, so the recordset has to be queried again before the grid can show
    // it.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Day = #03/14/2015#, Flag = TRUE, Qty = 2.25 WHERE G32 = 1")));
    data.recordset->requery();
    grid->ReOpen();
    GridRecordModel *model = grid->recordModel();
    EXPECT_EQ(model->cellText(0, ColDay), QStringLiteral("14.03.2015"));
    EXPECT_EQ(model->cellText(0, ColFlag), QStringLiteral("Да"));
    EXPECT_EQ(model->cellText(0, ColQty), QStringLiteral("2,25"));
    EXPECT_EQ(model->cellText(0, ColPlaces), QStringLiteral("10"));
    // The second record's Day is null and shows as empty text.
    EXPECT_EQ(model->cellText(1, ColDay), QString());
    EXPECT_EQ(model->cellText(7, ColName), QString()); // the add-new row
}

TEST_F(GridRecordModelTest, ZeroFormatPadsWholeNumbersAndTypedCodesAreStoredAsNumbers)
{
    grid->Columns(ColPlaces).setNumberFormat(QStringLiteral("00000"));
    grid->Columns(ColQty).setNumberFormat(QStringLiteral("00000"));
    GridRecordModel *model = grid->recordModel();
    EXPECT_EQ(model->cellText(0, ColPlaces), QStringLiteral("00010"));
    EXPECT_EQ(model->cellText(0, ColQty), QStringLiteral("1,5")); // not a whole number
    grid->Columns(ColName).setNumberFormat(QStringLiteral("#0"));
    EXPECT_EQ(model->cellText(0, ColName), QStringLiteral("n1")); // only a format of zeros pads
    goTo(2, ColPlaces);
    // The zeros belong to the display: 02015 is stored as the number 2015, and the format pads it
    // to five digits again.
    grid->Columns(ColPlaces).setText(QStringLiteral("02015"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(stored(QStringLiteral("Places"), QStringLiteral("n3")).toInt(), 2015);
    EXPECT_EQ(model->cellText(2, ColPlaces), QStringLiteral("02015"));
}

TEST_F(GridRecordModelTest, TypedRowIsWrittenOnceTheRowIsLeft)
{
    goTo(2, ColNote);
    type(QStringLiteral("first"));
    // Enter closes the cell editor but leaves the row unwritten, so the note is still null in the
    // table. Moving down is what writes it.
    pressEnter();
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_TRUE(stored(QStringLiteral("Note"), QStringLiteral("n3")).isNull());
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(stored(QStringLiteral("Note"), QStringLiteral("n3")).toString(), QStringLiteral("first"));
    EXPECT_EQ(grid->Row(), 3);
}

// A new row being typed into has the next new row below it: Down writes the typed row and goes on to a
// new one, rows typed one after the other are all kept, and a new row given up takes the extra row away.
TEST_F(GridRecordModelTest, NewRowsTypedOneAfterTheOtherAreEachWrittenAsTheyAreLeft)
{
    GridRecordModel *model = grid->recordModel();
    ASSERT_EQ(model->rowCount(), 8); // seven records and the add-new row
    goTo(7, ColName);
    type(QStringLiteral("n8"));
    pressEnter();
    // Typing turns row 7 into a record in the making and adds a further new row below it: seven
    // records and two new rows.
    EXPECT_EQ(model->rowCount(), 9);
    EXPECT_TRUE(model->isAddNewRow(7));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 8);
    EXPECT_TRUE(model->isAddNewRow(8));
    // The count stays at 9 although a row was written: n8 is now the eighth record, and the extra
    // row has become the add-new row.
    EXPECT_EQ(model->rowCount(), 9);
    // The cursor has kept its column on the way down, so the typing goes into Name again.
    type(QStringLiteral("n9"));
    pressEnter();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(namesShown().mid(7), (QStringList {"n8", "n9"}));
    type(QStringLiteral("n10"));
    pressEnter();
    // Nine records, the row being typed and the new row below it.
    EXPECT_EQ(model->rowCount(), 11);
    model->discardRow();
    EXPECT_EQ(model->rowCount(), 10); // nine records and the add-new row
    EXPECT_EQ(namesShown().size(), 9);
}

TEST_F(GridRecordModelTest, RefusedRowKeepsTheCursorOnIt)
{
    goTo(2, ColPlaces);
    // Text set this way does not pass the cell editor. The value beyond the 16-bit range is
    // refused when the row is written, and the message is the one for a failed write, not the one
    // of the cell check.
    grid->Columns(ColPlaces).setText(QStringLiteral("99999"));
    QTest::keyClick(grid, Qt::Key_Down);
    // The cursor stays and the typed row is kept, so the user can correct it instead of losing it.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->DataChanged());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Слишком большое значение")));
}

TEST_F(GridRecordModelTest, ManyRowsAreFetchedByPagesAsTheViewScrolls)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Big (Counter INTEGER PRIMARY KEY, Name VARCHAR(20))")));
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO Big (Name) SELECT 'r' || i FROM n")));
    DataControl big {&db, QString(), Recordset::open(db, QStringLiteral("SELECT * FROM Big ORDER BY Counter"))};
    ASSERT_TRUE(big.recordset);
    TDBGrid bigGrid;
    bigGrid.addColumn(QStringLiteral("Name"), QStringLiteral("Имя"));
    // Started before the grid is bound, so the time limit below covers binding, scrolling and the
    // jump to the end.
    QElapsedTimer timer;
    timer.start();
    bigGrid.setDataSource(&big);
    bigGrid.resize(300, 300);
    bigGrid.show();
    EXPECT_EQ(bigGrid.model()->rowCount(), GridRecordModel::kPageRows);
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(&bigGrid, Qt::Key_PageDown);
    EXPECT_GT(bigGrid.Row(), GridRecordModel::kPageRows);
    // Two hundred pages down fetch more than the first page but not the whole table; readCount
    // shows that the recordset has not read ahead of the view to the end either.
    EXPECT_LT(bigGrid.model()->rowCount(), 100000);
    EXPECT_LT(big.recordset->readCount(), 100000);
    EXPECT_EQ(big.recordset->absolutePosition(), bigGrid.Row());
    // Jumping to the end makes the grid fetch the remaining rows. Rows count from 0, so record
    // r100000 is in row 99999. The count has no add-new row in it, as this grid was not told to
    // allow one.
    QTest::keyClick(&bigGrid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(bigGrid.model()->rowCount(), 100000);
    EXPECT_EQ(bigGrid.Row(), 99999);
    EXPECT_EQ(bigGrid.recordModel()->cellText(99999, 0), QStringLiteral("r100000"));
    EXPECT_EQ(big.recordset->absolutePosition(), bigGrid.Row());
}

TEST_F(GridRecordModelTest, AddNewRowAndFoundRecordsBeyondTheFirstPage)
{
    // Adds the numbers 8 to 1000 after the fixture's seven rows, which makes 1000 records.
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 8 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO Goods (ND, G32, Name) SELECT 'D1', i, 'n' || i FROM n")));
    ASSERT_TRUE(data.recordset->requery());
    grid->ReOpen();
    GridRecordModel *model = grid->recordModel();
    EXPECT_EQ(model->rowCount(), GridRecordModel::kPageRows); // no add-new row before the last record is read
    EXPECT_FALSE(model->isAddNewRow(GridRecordModel::kPageRows));
    EXPECT_TRUE(model->canFetchMore(QModelIndex()));

    // Finding moves the recordset alone; followRecordset then takes the grid's cursor to the
    // record. The 700th record is in row 699.
    ASSERT_TRUE(data.recordset->findFirst(QStringLiteral("Name = 'n700'")));
    grid->followRecordset();
    EXPECT_EQ(grid->Row(), 699);
    EXPECT_EQ(grid->Columns(ColName).Text(), QStringLiteral("n700"));

    // Row 999 is the last record. Reaching it ends the fetching, and the add-new row appears as
    // row 1000.
    grid->setRow(999);
    EXPECT_EQ(model->rowCount(), 1001);
    EXPECT_TRUE(model->isAddNewRow(1000));
    EXPECT_FALSE(model->canFetchMore(QModelIndex()));
    goTo(1000, ColName);
    type(QStringLiteral("last"));
    pressEnter();
    ASSERT_TRUE(grid->Update());
    // The written row makes 1001 records, with a new add-new row after them. It stays in row 1000,
    // where it was typed.
    EXPECT_EQ(model->rowCount(), 1002);
    EXPECT_EQ(model->cellText(1000, ColName), QStringLiteral("last"));
}

} // namespace
