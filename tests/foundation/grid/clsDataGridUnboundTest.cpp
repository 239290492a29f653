/*
 * Runs clsDataGridUnbound on three rows, (a, 0), (b, 10) and (c, 20), first through its direct
 * calls and then through the OnGridEvent handlers. Bookmarks are row indexes written as text, so
 * the tests compare them as strings. Both tests build a new set of rows from the same helper and
 * then change it step by step, so the order of the statements matters.
 */
#include "foundation/db/DbTypes.h"
#include "foundation/grid/clsDataGridUnbound.h"

#include <gtest/gtest.h>

namespace {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

clsDataGridUnbound threeRows()
{
    clsDataGridUnbound data;
    data.setColCount(2);
    for (const char *name : {"a", "b", "c"}) {
        const int row = data.RowOf(data.AddNew());
        data.LetDataAt(row, 0, QString::fromLatin1(name));
        data.LetDataAt(row, 1, row * 10);
    }
    return data;
}

} // namespace

TEST(clsDataGridUnboundTest, RowsAreAddedReadAndDeletedByIndexOrBookmark)
{
    clsDataGridUnbound data = threeRows();
    ASSERT_EQ(data.RowCount(), 3);
    EXPECT_EQ(data.GetDataStringAtCol(2, 0), QStringLiteral("c"));
    EXPECT_EQ(data.FindData(1, 10), 1);
    EXPECT_EQ(data.FindData(1, 99), -1);
    EXPECT_FALSE(data.LetDataAt(3, 0, 1));
    EXPECT_FALSE(data.LetDataAt(0, 2, 1));
    // The new row goes in after bookmark 0, at index 1, so b moves from 1 to 2.
    EXPECT_EQ(data.AddNew(QStringLiteral("0")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(data.GetDataStringAtCol(1, 0).isEmpty());
    EXPECT_EQ(data.GetDataStringAtCol(2, 0), QStringLiteral("b"));
    EXPECT_TRUE(data.Delete(QStringLiteral("1")));
    EXPECT_TRUE(data.DeleteByIndex(0));
    EXPECT_FALSE(data.DeleteByIndex(5));
    EXPECT_EQ(data.GetUserDataByIndex(0), (QVariantList {QStringLiteral("b"), 10}));
}

TEST(clsDataGridUnboundTest, GridEventsThatFailGiveNullBookmarks)
{
    clsDataGridUnbound data = threeRows();
    QVariant next;
    int approx = -1;
    // A null start with offset -1 counts back from past the end, giving the last row, 2.
    data.OnGridEventGetRelativeBookmark(DbTypes::null(), -1, next, approx);
    EXPECT_EQ(next.toString(), QStringLiteral("2"));
    EXPECT_EQ(approx, 2);
    QList<QVariantList> rows;
    // The start row is included: five rows asked from row 1 give rows 1 and 2.
    EXPECT_EQ(data.OnGridEventRead(QStringLiteral("1"), 5, rows), 2);
    QVariant where = QStringLiteral("7");
    data.OnGridEventWrite(where, {QStringLiteral("x"), 1});
    EXPECT_TRUE(isNull(where));
    // Text that is no number must not delete row 0: the row added next gets index 3, so all three
    // rows are still there.
    QVariant gone = QStringLiteral("junk");
    data.OnGridEventDelete(gone);
    EXPECT_TRUE(isNull(gone));
    QVariant added;
    data.OnGridEventAdd(added, {QStringLiteral("d"), 30});
    EXPECT_EQ(added.toString(), QStringLiteral("3"));
    EXPECT_EQ(data.GetDataStringAtCol(3, 0), QStringLiteral("d"));
}
