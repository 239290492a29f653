/*
 * Fits the text of a grid column's current cell to an input mask: both key handlers go through
 * MaskRefresh, which fills the mask or trims the text.
 */
#include "foundation/grid/ColumnMask.h"

#include "foundation/grid/TDBColumn.h"
#include "foundation/text/mdlMaskEdit.h"

namespace mdlMaskEdit {

bool IsMaskReadOnly(const TDBColumn &column)
{
    return !column.isValid() || !column.Visible() || column.Locked();
}


void MaskRefresh(const TDBColumn &column, bool fill, const QString &mask)
{
    if (IsMaskReadOnly(column))
        return;
    const QString text = column.Text();
    const QString refreshed = fill ? ApplyMaskToText(text, mask) : TrimMaskText(text, mask);
    // Writing back only a changed text spares the column a needless setText().
    if (refreshed != text)
        column.setText(refreshed);
}


void MaskKeyDownDelete(const TDBColumn &column, const QString &mask)
{
    MaskRefresh(column, true, mask);
}


void MaskKeyDownNoDelete(const TDBColumn &column, const QString &mask)
{
    MaskRefresh(column, false, mask);
}


} // namespace mdlMaskEdit
