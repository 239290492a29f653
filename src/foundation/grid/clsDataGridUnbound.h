#pragma once

#include "foundation/grid/TDBGrid.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The data of a grid in unbound mode, held in memory: RowCount rows of
// ColCount values; a row's bookmark is its index as text (Null outside).
class clsDataGridUnbound
{
public:
    int ColCount() const { return m_colCount; }
    void setColCount(int count);
    int RowCount() const { return int(m_rows.size()); }

    TDBGrid *objGrid() const { return m_grid; }
    void setObjGrid(TDBGrid *grid);
    void SetGridAsColumnsFormat(TDBGrid *grid);

    // Without an argument: the grid's current row. False when there is no such row.
    bool Delete(const std::optional<QVariant> &bookmark = std::nullopt);
    bool DeleteByIndex(std::optional<int> index = std::nullopt);
    void Clear();
    // A new empty row after the given one (at the end without one); its bookmark.
    QVariant AddNew(const std::optional<QVariant> &afterBookmark = std::nullopt);

    // The value at the grid's current row and column.
    QVariant Data() const;
    void setData(const QVariant &value);
    bool LetDataAt(int row, int col, const QVariant &value);
    QVariant GetDataAt(int row, int col) const;
    QString GetDataStringAtCol(int row, int col) const;
    QVariantList GetUserDataByIndex(int row) const;
    // The first row, from startRow on, whose value in col equals value; -1 when none.
    int FindData(int col, const QVariant &value, int startRow = 0) const;

    QVariant BookmarkOf(int row) const;
    int RowOf(const QVariant &bookmark) const; // -1 for Null or a row outside

    // The grid's unbound-mode requests.
    void OnGridEventGetRelativeBookmark(const QVariant &StartLocation, int offset, QVariant &NewLocation,
                                        int &ApproximatePosition) const;
    // Up to count rows from StartLocation on; the number of rows read.
    int OnGridEventRead(const QVariant &StartLocation, int count, QList<QVariantList> &rows) const;
    void OnGridEventWrite(QVariant &WriteLocation, const QVariantList &values);
    void OnGridEventAdd(QVariant &NewRowBookmark, const QVariantList &values);
    void OnGridEventDelete(QVariant &Bookmark);

private:
    int currentRow() const;
    bool isCell(int row, int col) const;

    QPointer<TDBGrid> m_grid;
    QList<QVariantList> m_rows;
    int m_colCount = 0;
};
