/*
 * Checks the row arithmetic of clsUnboundGrid: turning indexes into bookmarks and back, stepping
 * from a bookmark by an offset, and testing whether a cell lies inside the grid. No cell data is
 * involved, only the size given to Create. A null bookmark stands for a place outside the rows, in
 * results as well as in arguments.
 */
#include "foundation/db/DbTypes.h"
#include "foundation/grid/clsUnboundGrid.h"

#include <gtest/gtest.h>

namespace {

clsUnboundGrid tenRowsThreeCols()
{
    clsUnboundGrid grid;
    // Create takes the last row and column index, not counts: 9 and 2 give ten rows and three
    // columns.
    grid.Create(nullptr, 9, 2);
    return grid;
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

TEST(clsUnboundGridTest, BookmarksAreRowIndexesAsTextInsideTheGrid)
{
    const clsUnboundGrid grid = tenRowsThreeCols();
    EXPECT_EQ(grid.ApproxCount(), 10);
    EXPECT_EQ(grid.BookmarkFromRowIndex(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(grid.BookmarkFromRowIndex(9).toString(), QStringLiteral("9"));
    EXPECT_TRUE(isNull(grid.BookmarkFromRowIndex(10)));
    EXPECT_TRUE(isNull(grid.BookmarkFromRowIndex(-1)));
    EXPECT_EQ(grid.RowIndexFromBookmark(DbTypes::null()), -1);
    EXPECT_EQ(grid.RowIndexFromBookmark(QStringLiteral("7")), 7);
    // Text that is no number gives row 0, unlike a null bookmark, which gives -1. Its length makes
    // no difference.
    EXPECT_EQ(grid.RowIndexFromBookmark(QStringLiteral("abc")), 0);
    EXPECT_EQ(grid.RowIndexFromBookmark(QString(5000, QChar(0x0416))), 0);
}

TEST(clsUnboundGridTest, RelativeBookmarks)
{
    const clsUnboundGrid grid = tenRowsThreeCols();
    struct Case { QVariant start; int offset; QVariant expected; };
    const Case cases[] = {
        {DbTypes::null(), -1, QStringLiteral("9")},  // from past the end
        {DbTypes::null(), 1, QStringLiteral("0")},   // from before the start
        {DbTypes::null(), 0, DbTypes::null()},
        {QStringLiteral("3"), 2, QStringLiteral("5")},
        {QStringLiteral("9"), 1, DbTypes::null()},
        {QStringLiteral("0"), -1, DbTypes::null()},
    };
    for (const Case &c : cases) {
        QVariant found;
        // The starting value shows whether approx was written: when no row is found it must still
        // be -100.
        int approx = -100;
        grid.GetRelativeBookmark(c.start, c.offset, found, approx);
        SCOPED_TRACE(c.start.toString().toStdString() + " " + std::to_string(c.offset));
        if (isNull(c.expected)) {
            EXPECT_TRUE(isNull(found));
            EXPECT_EQ(approx, -100);
        } else {
            EXPECT_EQ(found.toString(), c.expected.toString());
            EXPECT_EQ(approx, c.expected.toString().toInt());
        }
    }
}

TEST(clsUnboundGridTest, CellParamsTellWhetherRowAndColumnLieInside)
{
    const clsUnboundGrid grid = tenRowsThreeCols();
    int row = -5;
    EXPECT_TRUE(grid.GenerateCellParams(QStringLiteral("4"), 2, row));
    EXPECT_EQ(row, 4);
    EXPECT_FALSE(grid.GenerateCellParams(QStringLiteral("4"), 3, row));
    EXPECT_FALSE(grid.GenerateCellParams(QStringLiteral("10"), 0, row));
    // The row is filled in even when the answer is false: 10 for a bookmark past the last row, 9,
    // and -1 for null. Callers must look at the result before using it.
    EXPECT_EQ(row, 10);
    EXPECT_FALSE(grid.GenerateCellParams(DbTypes::null(), 0, row));
    EXPECT_EQ(row, -1);
}
