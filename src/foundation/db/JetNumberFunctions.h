#pragma once

#include "foundation/db/JetCall.h"

#include <vector>

// The value and number functions of Jet SQL: Nz, IsNull, IsNumeric, Val,
// Int, Fix, the conversions CInt, CLng, CDbl, CSng, CCur, CStr, CBool, Str,
// Round, Sgn, and the operators \ (JET_IDIV), Mod (JET_MOD) and ^ (JET_POW).
// Whole-number conversions and Round round half to even; \ and Mod round
// their operands that way first. Booleans are -1 and 0.
namespace JetNumberFunctions {

const std::vector<JetFunctionEntry> &entries();

} // namespace JetNumberFunctions
