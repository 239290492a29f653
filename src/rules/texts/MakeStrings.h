#pragma once

#include <QString>

// Plain-text pieces of a transit declaration composed from its sub-tables.
namespace MakeStrings {

// The supplement (reverse-side) text of goods item g32 of the current document:
// what does not fit the printed boxes, by graph under headings, for an 80-column
// page; empty when the item has nothing for the supplement.
QString AppendixText(short g32);

} // namespace MakeStrings
