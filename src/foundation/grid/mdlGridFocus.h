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
// reason: how the grid got the focus (Tab or Shift+Tab move the cursor).
void PlaceCursorOnTabEntry(TDBGrid &grid, Qt::FocusReason reason);
void FocusGrid(TDBGrid &grid);
void CommitGridEdit(TDBGrid &grid, DataControl &data, bool Refresh);
void ShowAddNewRow(TDBGrid &grid);
void KeepPositionAfterMoveFirst(Recordset &recordset);

} // namespace mdlGrid
