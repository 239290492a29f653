#pragma once

#include <QString>

class QWidget;

// The date and time members of zavUtilities.
namespace zavUtilities {

// A date written in the order and with the separator of a short-date
// pattern such as "dd.mm.yy" or "M/d/yyyy" (letters in any case): the whole
// year with "YYYY" in the pattern or longYear, else its last two characters;
// month and day as given with "MM" / "DD", else without a leading "0".
QString DateTextInSystemOrder(const QString &day, const QString &month, const QString &year,
                              bool longYear, const QString &sShortDate, const QString &sDate);

// A time box: digits and at most one ":" rewritten as "hh:mm"; any other
// text stays and "Неверно задано время. Должно быть ЧЧ:MM" is shown. The
// empty box is left alone.
void NormaliseTimeControl(QWidget *ctrl);

} // namespace zavUtilities
