#pragma once

#include <QString>

class Field;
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
// The texts that begin with searchText, compared as the text columns compare
// (case ignored, ё after е), as a range the field's index serves:
// [field] >= 'TEXT' AND [field] < 'TEXT' followed by the highest character.
// Empty for a text with characters beyond Latin and Cyrillic, where Like and
// the collation could fold differently.
QString MakePrefixCriteria(const QString &fieldName, const QString &searchText);
// What the grid's type-ahead looks for in the field: the prefix range for a
// text field when not matching partially, else MakeSearchCriteria.
QString TypeAheadCriteria(const Field &field, const QString &searchText, bool partialMatch);

} // namespace mdlGrid
