#pragma once

#include "foundation/db/JetCall.h"

#include <vector>

// The date functions of Jet SQL: CDate, Date, Now, Time (from the program's
// clock), Year, Month, Day, Hour, Minute, Second, DateSerial, DateValue,
// DateAdd, DateDiff and Weekday. Dates come as stored texts, typed texts or
// automation date numbers and go back as stored texts.
namespace JetDateFunctions {

const std::vector<JetFunctionEntry> &entries();

} // namespace JetDateFunctions
