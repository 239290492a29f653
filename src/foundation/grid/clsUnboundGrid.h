#pragma once

#include "foundation/grid/TDBGrid.h"

#include <QPointer>
#include <QVariant>


// Bookmark arithmetic of a grid that holds no recordset: the bookmark of a
// row is its index written as text, Null outside the grid. Never fails: bad
// bookmarks give -1, 0 or Null.
class clsUnboundGrid
{
public:
    void Create(TDBGrid *ExtGrid, int ExtMaxRow, int ExtMaxCol);
    void GetRelativeBookmark(const QVariant &StartLocation, int offset, QVariant &NewLocation,
                             int &ApproximatePosition) const;
    bool GenerateCellParams(const QVariant &Bookmark, int Col, int &lRowIndex) const;
    int RowIndexFromBookmark(const QVariant &Bookmark) const;
    QVariant BookmarkFromRowIndex(int RowIndex) const;
    bool IsValidRowIndex(int lRowIndex) const;
    bool IsValidColIndex(int iColIndex) const;

    TDBGrid *ExtGrid() const { return m_grid; }
    // The number of rows the grid is told it has (ExtMaxRow + 1).
    int ApproxCount() const { return m_maxRow + 1; }

private:
    QPointer<TDBGrid> m_grid;
    int m_maxRow = -1;
    int m_maxCol = -1;
};
