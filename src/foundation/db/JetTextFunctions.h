#pragma once

#include "foundation/db/JetCall.h"

#include <vector>

// The text functions of Jet SQL: Mid, Left, Right, Len, UCase, LCase, the
// Trims, InStr, Space, Asc, Chr, StrComp, Replace, Format, the & operator,
// and SQLite's own upper() and lower() made to know Cyrillic.
// Texts are compared without regard to case unless told otherwise, as Jet
// compares texts in queries.
namespace JetTextFunctions {

const std::vector<JetFunctionEntry> &entries();

} // namespace JetTextFunctions
