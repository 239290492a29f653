/*
 * Moves the cursor and the focus of a grid as the user enters it, steps through columns or leaves
 * a row. Stepping asks the host form, found by walking up the parents, which cells are locked, and
 * has it save the row before the cursor goes down. The host's methods are called by name, so a
 * form takes part just by declaring them with the expected signatures. The remaining functions
 * commit a pending edit or keep the current record and row in view.
 */
#include "foundation/grid/mdlGridFocus.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridLayout.h"

namespace mdlGrid {

// The cursor moves only when its column is invalid, hidden or locked; otherwise a call without
// Refresh changes nothing.
void EnsureEditableColumn(TDBGrid &grid, bool Refresh)
{
    EnsureCursorColumn(grid, false, false);
    if (Refresh)
        grid.Refresh();
}

void MoveToNextEditableColumn(TDBGrid &grid, bool OnlyUnlocked)
{
    // Goes by column index, not display order, and does not wrap: with no match the cursor stays.
    for (int c = grid.Col() + 1; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        if (column.Visible() && !(OnlyUnlocked && column.Locked())) {
            grid.setCol(c);
            return;
        }
    }
}

namespace {

QObject *gridHost(TDBGrid &grid)
{
    // The signature must match in this exact normalized form, without spaces; a host declaring
    // other parameter types is passed over.
    for (QObject *o = grid.parent(); o; o = o->parent())
        if (o->metaObject()->indexOfMethod("CheckGridCellContextLocked(QWidget*,int)") >= 0)
            return o;
    return nullptr;
}

bool hostLocks(QObject *host, TDBGrid &grid, int column)
{
    // Stays false without a host or when the call fails, so the column counts as open.
    bool locked = false;
    if (host)
        QMetaObject::invokeMethod(host, "CheckGridCellContextLocked", Q_RETURN_ARG(bool, locked),
                                  Q_ARG(QWidget *, &grid), Q_ARG(int, column));
    return locked;
}

// The first visible column from `from` on that the host does not lock; -1 when none.
int nextOpenColumn(TDBGrid &grid, QObject *host, int from)
{
    for (int c = from; c < grid.ColumnCount(); ++c)
        if (grid.Columns(c).Visible() && !hostLocks(host, grid, c))
            return c;
    return -1;
}

} // namespace

void MoveToNextColumn(TDBGrid &grid)
{
    QObject *host = gridHost(grid);
    const int column = nextOpenColumn(grid, host, grid.Col() + 1);
    if (column >= 0) {
        grid.setCol(column);
        return;
    }
    // Saving comes before the row changes, while the grid still stands on the row to be saved.
    if (host)
        QMetaObject::invokeMethod(host, "SaveGrid", Q_ARG(QWidget *, &grid));
    // Read after the save, which may itself have moved the row. On the last row the cursor stays
    // where it is.
    const int row = grid.Row() + 1;
    if (row < 0 || row >= grid.model()->rowCount())
        return;
    // The row must change before columns are tested, because the host judges a cell by the grid's
    // current row.
    grid.setRow(row);
    const int first = nextOpenColumn(grid, host, 0);
    if (first >= 0)
        grid.setCol(first);
}

void PlaceCursorOnTabEntry(TDBGrid &grid, Qt::FocusReason reason)
{
    const int rows = grid.model()->rowCount();
    if (rows == 0)
        return;
    if (reason == Qt::TabFocusReason) {
        // rowAt gives -1 when no row lies at the top edge, hence the lower limit of 0.
        grid.setCurrentIndex(grid.model()->index(std::max(0, grid.rowAt(0)), std::max(0, grid.LeftCol())));
    } else if (reason == Qt::BacktabFocusReason) {
        int last = grid.ColumnCount() - 1;
        while (last > 0 && !grid.Columns(last).Visible())
            --last;
        const int top = std::max(0, grid.rowAt(0));
        // The last row in view, capped at the last row of the model: with top 5, 10 visible rows
        // and 12 rows in all, 5 + 9 = 14 becomes 11.
        const int row = std::min(rows - 1, top + std::max(0, grid.VisibleRows() - 1));
        grid.setCurrentIndex(grid.model()->index(row, last));
    }
}

void FocusGrid(TDBGrid &grid)
{
    if (grid.window()->focusWidget() != &grid)
        grid.setFocus();
}

void CommitGridEdit(TDBGrid &grid, DataControl &data, bool Refresh)
{
    Recordset *rs = data.recordset.get();
    // A recordset can be in edit or add mode with no cell changed, so its mode is checked as well.
    if (grid.DataChanged() || (rs && rs->isOpen() && rs->editMode() != Recordset::EditNone))
        grid.Update();
    if (Refresh)
        grid.Refresh();
}

void ShowAddNewRow(TDBGrid &grid)
{
    // With room for fewer than two rows the current row could be out of view, so it is scrolled to
    // the top.
    if (grid.AddNewMode() == 1 && grid.VisibleRows() < 2)
        grid.scrollTo(grid.currentIndex(), QAbstractItemView::PositionAtTop);
}

void KeepPositionAfterMoveFirst(Recordset &recordset)
{
    if (!recordset.hasCurrent())
        return;
    // Taken before moveFirst, which loses the position. Without a current record there would be
    // nothing to return to, hence the check above.
    const Recordset::Bookmark at = recordset.bookmark();
    recordset.moveFirst();
    recordset.setBookmark(at);
    PendingError::clear();
}

} // namespace mdlGrid
