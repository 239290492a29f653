#pragma once

#include <QString>

class TDBGrid;

// Searching in a grid: the key-like columns a typed digit goes to and the
// criterion of a type-ahead search on one field.
namespace mdlGrid {

// A column whose caption names a code, number, index, identifier or date.
// An index outside the grid's columns means the current column.
bool IsKeyLikeColumn(TDBGrid &grid, int column);
// Puts the cursor on the first key-like column unless the current one is key-like.
void MoveToKeyLikeColumn(TDBGrid &grid);

// The typed text made safe inside a Like pattern: wildcards and brackets
// match themselves ("*" "[*]", "?" "[?]", "#" "[#]", "[" "[[]").
QString EscapeLikeText(const QString &text);
// FORMAT([field]) Like 'TEXT*' for a number field, UCASE([field]) Like 'TEXT*'
// otherwise; '*TEXT*' with partial matching. The text is escaped and quoted.
QString MakeSearchCriteria(const QString &fieldName, bool numericField, const QString &searchText,
                           bool partialMatch);

} // namespace mdlGrid
