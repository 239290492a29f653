/*
 * Converts between row numbers and text bookmarks for a grid that knows only its highest row and
 * column index. Create must run first: until then both limits are -1 and no index is valid. Moves
 * go from bookmark to index, add the offset and go back, and the range check on the way back turns
 * a step past either end into Null.
 */
#include "foundation/grid/clsUnboundGrid.h"

#include "foundation/db/DbTypes.h"
#include "foundation/grid/TDBGrid.h"

namespace {

bool isNullBookmark(const QVariant &bookmark)
{
    return !bookmark.isValid() || bookmark.isNull();
}

} // namespace

void clsUnboundGrid::Create(TDBGrid *ExtGrid, int ExtMaxRow, int ExtMaxCol)
{
    m_grid = ExtGrid;
    m_maxRow = ExtMaxRow;
    m_maxCol = ExtMaxCol;
    if (m_grid)
        m_grid->setProperty("ApproxCount", ApproxCount());
}

void clsUnboundGrid::GetRelativeBookmark(const QVariant &StartLocation, int offset, QVariant &NewLocation,
                                         int &ApproximatePosition) const
{
    // A Null start stands just outside the grid. With m_maxRow 9, offset -1 starts from 10 and
    // reaches row 9, while offset 1 starts from -1 and reaches row 0.
    int start = 0;
    if (isNullBookmark(StartLocation))
        start = offset < 1 ? m_maxRow + 1 : -1;
    else
        start = RowIndexFromBookmark(StartLocation);
    NewLocation = BookmarkFromRowIndex(start + offset);
    // Outside the grid ApproximatePosition keeps the caller's value.
    if (!isNullBookmark(NewLocation))
        ApproximatePosition = RowIndexFromBookmark(NewLocation);
}

bool clsUnboundGrid::GenerateCellParams(const QVariant &Bookmark, int Col, int &lRowIndex) const
{
    lRowIndex = RowIndexFromBookmark(Bookmark);
    return IsValidRowIndex(lRowIndex) && IsValidColIndex(Col);
}

int clsUnboundGrid::RowIndexFromBookmark(const QVariant &Bookmark) const
{
    if (isNullBookmark(Bookmark))
        return -1;
    bool ok = false;
    const int index = Bookmark.toString().trimmed().toInt(&ok);
    // Text that is no number gives 0, a valid row in a grid that has rows, while a Null bookmark
    // gives -1, which is never valid.
    return ok ? index : 0;
}

QVariant clsUnboundGrid::BookmarkFromRowIndex(int RowIndex) const
{
    if (!IsValidRowIndex(RowIndex))
        return DbTypes::null();
    return QString::number(RowIndex);
}

bool clsUnboundGrid::IsValidRowIndex(int lRowIndex) const
{
    return lRowIndex >= 0 && lRowIndex <= m_maxRow;
}

bool clsUnboundGrid::IsValidColIndex(int iColIndex) const
{
    return iColIndex >= 0 && iColIndex <= m_maxCol;
}
