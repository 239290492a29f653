/*
 * Keeps the rows in m_rows and answers the grid's read, write, add and delete requests from them.
 * Bookmarks carry nothing but the row index, so inserting or deleting a row shifts the meaning of
 * the bookmarks behind it. Rows are kept m_colCount values wide: setColCount pads or trims them
 * and AddNew builds new ones at that width, so the column count has to be set before rows are
 * added. Positions outside the data are answered with Null, an empty value, false or -1.
 */
#include "foundation/grid/clsDataGridUnbound.h"

#include "foundation/db/DbTypes.h"

namespace {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

void clsDataGridUnbound::setColCount(int count)
{
    m_colCount = std::max(0, count);
    for (QVariantList &row : m_rows) {
        // Existing rows follow the new width: values in dropped columns are lost, and added
        // columns start as invalid variants.
        while (row.size() < m_colCount)
            row.append(QVariant());
        while (row.size() > m_colCount)
            row.removeLast();
    }
}

void clsDataGridUnbound::setObjGrid(TDBGrid *grid)
{
    m_grid = grid;
    // The grid restarts at the top left cell, so Data and setData refer to row 0, column 0 until
    // it moves.
    if (m_grid) {
        m_grid->setRow(0);
        m_grid->setCol(0);
    }
}

void clsDataGridUnbound::SetGridAsColumnsFormat(TDBGrid *grid)
{
    setObjGrid(grid);
    setColCount(grid ? grid->ColumnCount() : 0);
}

int clsDataGridUnbound::currentRow() const
{
    return m_grid ? m_grid->Row() : -1;
}

bool clsDataGridUnbound::isCell(int row, int col) const
{
    return row >= 0 && row < RowCount() && col >= 0 && col < m_colCount;
}

QVariant clsDataGridUnbound::BookmarkOf(int row) const
{
    return row >= 0 && row < RowCount() ? QVariant(QString::number(row)) : DbTypes::null();
}

int clsDataGridUnbound::RowOf(const QVariant &bookmark) const
{
    if (isNull(bookmark))
        return -1;
    bool ok = false;
    // The text must be a whole number within the present rows; with 3 rows, " 2 " gives 2, while
    // "3" and "x" give -1.
    const int row = bookmark.toString().trimmed().toInt(&ok);
    return ok && row >= 0 && row < RowCount() ? row : -1;
}

bool clsDataGridUnbound::Delete(const std::optional<QVariant> &bookmark)
{
    // A bookmark that is given but Null or outside resolves to -1 and deletes nothing; it does not
    // fall back to the current row.
    return DeleteByIndex(bookmark ? RowOf(*bookmark) : currentRow());
}

bool clsDataGridUnbound::DeleteByIndex(std::optional<int> index)
{
    const int row = index ? *index : currentRow();
    if (row < 0 || row >= RowCount())
        return false;
    m_rows.removeAt(row);
    return true;
}

void clsDataGridUnbound::Clear()
{
    m_rows.clear();
    if (m_grid)
        m_grid->Refresh();
}

QVariant clsDataGridUnbound::AddNew(const std::optional<QVariant> &afterBookmark)
{
    const int after = afterBookmark ? RowOf(*afterBookmark) : -1;
    // With 5 rows, the bookmark "1" puts the new row at index 2; an unknown bookmark appends at
    // index 5, just as no bookmark does.
    const int row = after >= 0 ? after + 1 : RowCount();
    QVariantList values;
    for (int i = 0; i < m_colCount; ++i)
        values.append(QVariant());
    m_rows.insert(row, values);
    return BookmarkOf(row);
}

QVariant clsDataGridUnbound::Data() const
{
    return GetDataAt(currentRow(), m_grid ? m_grid->Col() : -1);
}

void clsDataGridUnbound::setData(const QVariant &value)
{
    LetDataAt(currentRow(), m_grid ? m_grid->Col() : -1, value);
}

bool clsDataGridUnbound::LetDataAt(int row, int col, const QVariant &value)
{
    if (!isCell(row, col))
        return false;
    m_rows[row][col] = value;
    return true;
}

QVariant clsDataGridUnbound::GetDataAt(int row, int col) const
{
    return isCell(row, col) ? m_rows.at(row).at(col) : QVariant();
}

QString clsDataGridUnbound::GetDataStringAtCol(int row, int col) const
{
    const QVariant v = GetDataAt(row, col);
    return isNull(v) ? QString() : v.toString();
}

QVariantList clsDataGridUnbound::GetUserDataByIndex(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows.at(row) : QVariantList();
}

int clsDataGridUnbound::FindData(int col, const QVariant &value, int startRow) const
{
    // A negative startRow searches from the first row; a column outside the range fails isCell in
    // each row and ends in -1.
    for (int row = std::max(0, startRow); row < RowCount(); ++row) {
        if (isCell(row, col) && GetDataAt(row, col) == value)
            return row;
    }
    return -1;
}

void clsDataGridUnbound::OnGridEventGetRelativeBookmark(const QVariant &StartLocation, int offset,
                                                        QVariant &NewLocation, int &ApproximatePosition) const
{
    int start = 0;
    if (isNull(StartLocation))
        start = offset < 1 ? RowCount() : -1;
    else
        start = RowOf(StartLocation);
    NewLocation = BookmarkOf(start + offset);
    // ApproximatePosition is the zero-based index and keeps the caller's value when the target
    // lies outside the rows.
    if (!isNull(NewLocation))
        ApproximatePosition = start + offset;
}

int clsDataGridUnbound::OnGridEventRead(const QVariant &StartLocation, int count, QList<QVariantList> &rows) const
{
    rows.clear();
    // Null reads from the top, whereas a bookmark that matches no row gives -1, so the loop does
    // not start and 0 rows are returned.
    const int start = isNull(StartLocation) ? 0 : RowOf(StartLocation);
    for (int row = start; row >= 0 && row < RowCount() && int(rows.size()) < count; ++row)
        rows.append(m_rows.at(row));
    return int(rows.size());
}

void clsDataGridUnbound::OnGridEventWrite(QVariant &WriteLocation, const QVariantList &values)
{
    const int row = RowOf(WriteLocation);
    if (row < 0) {
        // A Null bookmark handed back tells the caller that nothing was written.
        WriteLocation = DbTypes::null();
        return;
    }
    // The shorter of the row and the list sets the limit: surplus values are ignored and columns
    // without a value keep their old content.
    for (int col = 0; col < m_colCount && col < values.size(); ++col)
        m_rows[row][col] = values.at(col);
}

void clsDataGridUnbound::OnGridEventAdd(QVariant &NewRowBookmark, const QVariantList &values)
{
    if (m_colCount <= 0) {
        NewRowBookmark = DbTypes::null();
        return;
    }
    NewRowBookmark = AddNew();
    OnGridEventWrite(NewRowBookmark, values);
}

void clsDataGridUnbound::OnGridEventDelete(QVariant &Bookmark)
{
    if (!Delete(Bookmark))
        Bookmark = DbTypes::null();
}
