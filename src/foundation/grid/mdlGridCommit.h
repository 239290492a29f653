#pragma once

class TDBGrid;
struct DataControl;

// The one row commit of every grid.
namespace mdlGrid {

// Writes the grid's current row: through the grid's Update (with its events)
// when UseGridUpdate, else silently as the data control writes. Empty number
// and date cells end as Null. A nested call while a commit runs gives False.
bool CommitGridRow(TDBGrid *grid, DataControl *data, bool UseGridUpdate);

} // namespace mdlGrid
