#pragma once

#include "platform/printprocessor/PageModel.h"

#include <QStringList>

class QPainter;

namespace PageDrawing {

// The resolution every sheet is laid out at (lines broken, text measured), whatever it is drawn on.
constexpr double kLayoutDpi = 600;

// Draws one sheet on a painter whose device has the given resolution (dots per inch):
// laid out at kLayoutDpi and scaled to the device, so every device gets the same lines.
void draw(QPainter &painter, const PrintedPage &page, double dpi);

// The lines a field's text takes in its rectangle: paragraphs broken at the
// rectangle's width, at most the field's line count.
QStringList fieldLines(const PrintedField &field, double dpi);

} // namespace PageDrawing
