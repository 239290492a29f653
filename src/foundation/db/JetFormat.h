#pragma once

#include <QString>
#include <QVariant>

// Jet's Format(value[, format]) with the Russian regional settings of the
// users: "," is the decimal separator, a blank separates thousands, "/" in a
// date pattern is the date separator ".", month and day names are Russian.
//
// Named formats: General Date, Long Date (21 декабря 2026 г.), Medium Date
// (21-дек-26), Short Date (21.12.2026), Long Time (10:30:00), Medium Time and
// Short Time (10:30); General Number, Fixed (1234,50), Standard (1 234,50),
// Percent (12,50%), Scientific (1,23E+03).
// Date patterns: d dd ddd dddd ddddd dddddd w ww m mm mmm mmmm q y yy yyyy
// h hh n nn s ss ttttt c AM/PM A/P; m right after h or right before s is the
// minute. Number patterns: 0 # . , % E+ E- with up to four sections
// (positive;negative;zero;Null), rounding half away from zero.
// "text" and \c are literal everywhere. Without a format the value is
// written as CStr writes it; Null stays Null unless a fourth number section
// says otherwise; a text that fits neither a number nor a date pattern is
// returned as it is.
namespace JetFormat {

QVariant format(const QVariant &value, const QString &pattern);

} // namespace JetFormat
