#pragma once

#include <QDate>
#include <QString>

// Whole numbers, amounts and dates in Russian words, with the forms that
// Russian requires after a numeral ("две тысячи", "пять миллионов").
namespace zavUtilities {

// The integer part of value in words; the empty text for 0 and below. Gender 1
// ends the words in "две"/"одна", gender 2 in "одно". With keepLastGroup, a
// number above 1000 keeps its last three digits as digits ("одна тысяча 001").
QString AmountInWords(double value, int gender = 0, bool keepLastGroup = false);

// The amount in words, the unit name (when value is above 0) and, with
// withFraction, the fractional part in sub-units ("двенадцать рублей пятьдесят копеек").
QString AmountWithUnitsInWords(double value, const QString &unitName, bool withFraction, int subunitsPerUnit,
                               const QString &subunitName, int gender = 0, bool keepLastGroup = false);

// The words of value mod 1000.
QString HundredsInWords(long long value, bool feminine = false);
// The words of value mod 100.
QString TensInWords(long long value, bool feminine = false);
// The word of value mod 100 when it is 0 to 19; the empty text otherwise.
QString UnitsInWords(long long value, bool feminine = false);

// The word of a group of three digits (1 thousands, 2 millions, 3 billions;
// "****" from 4 on) for the selector k; feminine becomes True for the thousands.
QString OrderOfMagnitudeWord(int k, int group, bool &feminine);

// "5 января 2010 г."; the empty text (reported) for an invalid date.
QString DateInWords(const QDate &date);

} // namespace zavUtilities
