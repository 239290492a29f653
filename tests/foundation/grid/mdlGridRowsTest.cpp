/*
 * Sends real key presses to the goods grid to mark, delete, copy and walk through rows, then
 * compares the marks, the database and the cells shown. Space goes through the KeyPress signal and
 * the other keys through KeyDown, both wired up in SetUp. Marks are kept as bookmarks, so the
 * helpers translate them to positions before comparing. The last tests collect field values from
 * marked rows or from the whole recordset.
 */
#include "GoodsGridFixture.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/mdlGridRows.h"

namespace {

// The goods form also runs the shared marking and keys of the document grids.
class mdlGridRowsTest : public GoodsGridFixture
{
protected:
    void SetUp() override
    {
        // Must run first, since the grid connected below is created there. The key arguments are
        // references, so a handler can set one to 0 to swallow the key.
        GoodsGridFixture::SetUp();
        QObject::connect(grid, &TDBGrid::KeyPress, &controller,
                         [this](int &k) { mdlGrid::MarkRowOnSpace(k, *grid, data, true); });
        QObject::connect(grid, &TDBGrid::KeyDown, &controller,
                         [this](int &k, int &shift) { mdlGrid::HandleGridKeyDown(k, shift, *grid, data); });
    }

    void markRows(std::initializer_list<int> rows)
    {
        // Marks add up over calls, and the cursor ends on the last row given. Later tests depend
        // on both.
        for (int row : rows) {
            goTo(row, ColName);
            QTest::keyClick(grid, Qt::Key_Space);
        }
    }

    QList<int> markedPositions()
    {
        QList<int> out;
        for (int bookmark : grid->SelBookmarks())
            out << data.recordset->positionOf(bookmark);
        // Bookmarks come in the order of marking, so they are sorted to compare by position.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(mdlGridRowsTest, SpaceMarksRowsButTypesBlankIntoEditedCell)
{
    markRows({1, 3});
    EXPECT_EQ(markedPositions(), (QList<int> {1, 3}));
    EXPECT_FALSE(grid->EditActive());
    goTo(5, ColName);
    type(QStringLiteral("ab"));
    // The key goes to the open editor, not to the grid, so it types a blank and the marks of rows
    // 1 and 3 stay.
    QTest::keyClick(grid->editorIn(ColName), Qt::Key_Space);
    EXPECT_EQ(grid->editorIn(ColName)->text(), QStringLiteral("ab "));
    EXPECT_EQ(markedPositions(), (QList<int> {1, 3}));
}

TEST_F(mdlGridRowsTest, DeleteAsksByNumberOfMarkedRowsAndKeepsNumbersDense)
{
    const struct
    {
        std::initializer_list<int> rows;
        int answer;
        const char *question;
        const char *after;
    } cases[] = {
        {{2}, MessageSeam::No, "Удалить строку?", "n1:1 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7"},
        {{1, 3, 4}, MessageSeam::No, "Удалить строки?", "n1:1 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7"},
        {{1, 3, 4}, MessageSeam::Yes, "Удалить строки?", "n1:1 n3:2 n6:3 n7:4"},
    };
    // The cases share one table, so the one that really deletes comes last. Rows count from 0: 1,
    // 3 and 4 are n2, n4 and n5, and the remaining n1, n3, n6 and n7 are renumbered 1 to 4.
    for (const auto &c : cases) {
        ScriptedAnswerer local({c.answer});
        markRows(c.rows);
        const QList<int> marked = markedPositions();
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(local.texts(), QStringList {QString::fromUtf8(c.question)});
        EXPECT_EQ(local.shown().value(0).style, 36);
        EXPECT_EQ(numbers(), QString::fromUtf8(c.after));
        if (c.answer == MessageSeam::No) {
            EXPECT_EQ(markedPositions(), marked); // the marks stay as they were
        }
        // A refused delete keeps its marks, which would otherwise leak into the next case.
        grid->clearSelBookmarks();
    }
    EXPECT_EQ(grid->model()->rowCount(), 5); // four records and the add-new row
    // The grid itself must show the new number too, not only the table: row 1 is now n3 with
    // number 2.
    EXPECT_EQ(grid->recordModel()->cellText(1, ColG32), QStringLiteral("2"));
}

TEST_F(mdlGridRowsTest, DeleteWhileEditingOrWithoutMarksDeletesNothing)
{
    markRows({2});
    goTo(4, ColNote);
    type(QStringLiteral("x"));
    ASSERT_TRUE(grid->EditActive());
    int key = 46;
    int shift = 0;
    // Called directly so that the returned key can be read. With a cell being edited the key is
    // swallowed without a question, even though row 2 is marked.
    mdlGrid::HandleGridKeyDown(key, shift, *grid, data);
    EXPECT_EQ(key, 0);
    grid->Close();
    grid->clearSelBookmarks();
    key = 46;
    // Now nothing is edited and nothing is marked, so the key passes through unchanged.
    mdlGrid::HandleGridKeyDown(key, shift, *grid, data);
    EXPECT_EQ(key, 46);
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7"));
}

TEST_F(mdlGridRowsTest, F5CopiesCurrentOrMarkedRowsWithNewCounters)
{
    goTo(1, ColName);
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n2:2 n3:3 n4:4 n5:5 n6:6 n7:7"));
    // Two distinct counters prove that the copy got a key of its own while Qty and Places were
    // taken over.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT COUNT(DISTINCT Counter) FROM Goods WHERE Name = 'n2' AND Qty = 3 AND Places = 20")).toInt(), 2);
    markRows({5, 6});
    // The listed fields are left null in the copies, and their names match regardless of case. The
    // copy of n2 shifted the rows by one, so 5 and 6 are n5 and n6, with places 50 and 60.
    ASSERT_TRUE(mdlGrid::DuplicateMarkedRows(*grid, *data.recordset, QStringLiteral("g32, QTY")));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT COUNT(*) FROM Goods WHERE G32 IS NULL AND Qty IS NULL AND Places IN (50, 60)")).toInt(), 2);
    EXPECT_EQ(grid->SelBookmarksCount(), 0);
}

TEST_F(mdlGridRowsTest, ArrowsWithMarksMoveWithinTheRecordsAndKeepTheMarks)
{
    markRows({2, 6});
    QTest::keyClick(grid, Qt::Key_Down);
    // Row 6 is the last record, so Down stays there and does not enter the add-new row. Up on row
    // 0 stays put in the same way.
    EXPECT_EQ(data.recordset->absolutePosition(), 6);
    EXPECT_EQ(grid->Row(), 6);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(markedPositions(), (QList<int> {2, 6}));
    goTo(0, ColName);
    markRows({0});
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(data.recordset->absolutePosition(), 0);
    EXPECT_EQ(markedPositions(), (QList<int> {0, 2, 6}));
}

TEST_F(mdlGridRowsTest, MarkedValuesListMarksTheCurrentRowWhenNoneIs)
{
    goTo(3, ColName);
    // With no marks the current row is marked as a side effect, and that mark remains for the next
    // call.
    EXPECT_EQ(mdlGrid::GetMarkedValuesList(*grid, data, QStringLiteral("Places")), QStringLiteral("(40)"));
    EXPECT_EQ(markedPositions(), (QList<int> {3}));
    markRows({0, 1});
    QStringList lists;
    mdlGrid::GetMarkedValuesLists(*grid, data, {QStringLiteral("Name"), QStringLiteral("Missing"), QStringLiteral("G32")},
                                  lists);
    // Values follow the order of marking: row 3 first, then 0 and 1. Text is quoted and numbers
    // are not, and an unknown field yields an empty string so that the lists still line up with
    // the fields.
    EXPECT_EQ(lists, (QStringList {QStringLiteral("('n4','n1','n2')"), QString(), QStringLiteral("(4,1,2)")}));
}

TEST_F(mdlGridRowsTest, FieldValuesAreCollectedWithOrWithoutDuplicatesAndNulls)
{
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Note = 'a' WHERE G32 IN (1, 2, 4)")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Note = 'b' WHERE G32 = 3")));
    // The updates bypassed the recordset, so it has to be read again.
    data.recordset->requery();
    QString text;
    mdlGrid::CollectFieldValues(*data.recordset, QStringLiteral("Note"), text, false, false, nullptr, QStringLiteral(";"));
    EXPECT_EQ(text, QStringLiteral("a;b"));
    mdlGrid::CollectFieldValues(*data.recordset, QStringLiteral("Note"), text, true, true, nullptr, QStringLiteral(";"));
    // The flags allow duplicates and nulls. The three null notes become empty strings, hence the
    // trailing separators.
    EXPECT_EQ(text, QStringLiteral("a;a;b;a;;;"));
    QVariantList values;
    mdlGrid::CollectFieldValues(*data.recordset, QStringLiteral("Note"), values, false, true);
    EXPECT_EQ(values, (QVariantList {QStringLiteral("a"), QStringLiteral("b"), QString()}));
    const QList<int> some {data.recordset->bookmarkAt(3), data.recordset->bookmarkAt(0), data.recordset->bookmarkAt(2)};
    // The earlier content of values is replaced, not extended. Rows 3, 0 and 2 hold a, a and b,
    // and the duplicate is dropped.
    mdlGrid::CollectMarkedFieldValues(some, *data.recordset, QStringLiteral("Note"), values);
    EXPECT_EQ(values, (QVariantList {QStringLiteral("a"), QStringLiteral("b")}));
}

} // namespace
