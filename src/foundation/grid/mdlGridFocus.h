#pragma once

#include "foundation/db/DataControl.h"

#include <Qt>

class Recordset;
class TDBGrid;

// Focus and cursor placement of the grids: entering, leaving, the next
// usable column and the add-new row of a very low grid.
namespace mdlGrid {

void EnsureEditableColumn(TDBGrid &grid, bool Refresh);
void MoveToNextEditableColumn(TDBGrid &grid, bool OnlyUnlocked);
// The cursor goes to the next visible column that the host form does not
// report as locked (its Q_INVOKABLE bool CheckGridCellContextLocked(QWidget
// *grid, int col), asked for the current row); after the last column the
// host's Q_INVOKABLE void SaveGrid(QWidget *grid) runs and the cursor goes on
// to the first such column of the next row. The host is the nearest parent
// of the grid that has CheckGridCellContextLocked; without one no column is locked.
void MoveToNextColumn(TDBGrid &grid);
// reason: how the grid got the focus (Tab or Shift+Tab move the cursor).
void PlaceCursorOnTabEntry(TDBGrid &grid, Qt::FocusReason reason);
void FocusGrid(TDBGrid &grid);
void CommitGridEdit(TDBGrid &grid, DataControl &data, bool Refresh);
void ShowAddNewRow(TDBGrid &grid);
void KeepPositionAfterMoveFirst(Recordset &recordset);

} // namespace mdlGrid
