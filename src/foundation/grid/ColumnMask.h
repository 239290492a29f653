#pragma once

#include <QString>

class TDBColumn;

// The mask routines on the current cell of a grid column object.
namespace mdlMaskEdit {

// A grid column object: hidden or locked.
bool IsMaskReadOnly(const TDBColumn &column);

void MaskRefresh(const TDBColumn &column, bool fill, const QString &mask);
void MaskKeyDownDelete(const TDBColumn &column, const QString &mask);
void MaskKeyDownNoDelete(const TDBColumn &column, const QString &mask);

} // namespace mdlMaskEdit
