#pragma once

#include "foundation/db/DataControl.h"

#include <QString>

class QObject;
class TDBGrid;

// The user's layout of a grid (column widths, display order, row height) and
// its last sort, kept per form, grid and context in the settings under
// "Grid\<form>\<grid>\<context>" of the program key, restored when the form
// is shown again; sorting by the current column; word wrap by row height.
namespace mdlGrid {

// "Grid\<form>\<grid>\<context>" below the program key; empty when the grid or its form has no name.
QString GridLayoutKey(TDBGrid &grid, const QString &context = QString());

void SaveGridLayout(TDBGrid &grid, const QString &context = QString());
void RestoreGridLayout(TDBGrid &grid, const QString &context = QString());
void ResetGridLayout(TDBGrid &grid, const QString &context = QString());
bool HasSavedGridLayout(TDBGrid &grid, const QString &context = QString());
bool ConfirmResetGridLayout();
void ResetRowHeight(TDBGrid &grid);

// hostForm: its member SetVisible (if any) is called after a successful sort.
void SortGrid(bool Ascending, QObject *hostForm, DataControl &data, TDBGrid &grid, const QString &context,
              bool FromRegistry, const QString &DefaultSort = QString());
// The sort expression of a column's field ([F], left([F],255) or the document-number key).
QString SortExpression(const QString &dataField, Recordset *recordset);

void SetColumnsWrapText(TDBGrid &grid);
// Switches a column's Merge: a merged column is centred vertically under a
// heading of GridRecordModel::MergedHeadingColor, an unmerged one gets its
// alignment and the grid's heading colour back.
void SetColumnMerge(TDBGrid &grid, int ColIndex, bool Merge);
// The older store of column widths, under "GRID\<program>\<form>\<grid>"
// of the program key, a value per column (named as in the layout) holding its
// width: written after the question "Сохранить настройки ширины колонок в
// таблице?" (True when written), read back onto the visible columns.
QString ColumnWidthsKey(TDBGrid &grid);
bool AskSaveColumnWidths(TDBGrid &grid);
void RestoreColumnWidths(TDBGrid &grid);
// A caption without the key hints "F4" and "F9" and the brackets and commas
// they leave: "Код (F4)" gives "Код", "Вес, кг (F9)" gives "Вес, кг".
QString CleanColumnCaption(const QString &caption);
// The total width (pixels) of the grid's visible columns, and their number.
int VisibleColumnsWidth(TDBGrid &grid, int *VisibleCount = nullptr);
int FirstEditableColumn(TDBGrid &grid, bool IncludeLocked);
void EnsureCursorColumn(TDBGrid &grid, bool Always, bool IncludeLocked);

} // namespace mdlGrid
