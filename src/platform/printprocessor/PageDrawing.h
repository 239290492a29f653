#pragma once

#include "platform/printprocessor/PageModel.h"

#include <QStringList>

class QPainter;

namespace PageDrawing {

// Draws one sheet on a painter whose device has the given resolution (dots per inch).
void draw(QPainter &painter, const PrintedPage &page, double dpi);

// The lines a field's text takes in its rectangle: paragraphs broken at the
// rectangle's width, at most the field's line count.
QStringList fieldLines(const PrintedField &field, double dpi);

} // namespace PageDrawing
