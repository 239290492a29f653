#pragma once

#include <QString>
#include <QVariant>

// Registration numbers of declarations (box 7): customs-office code, "/",
// the date, "/" and the serial number, as 10210010/010215/0001234.
namespace mdlMxr {

// The date part is written DDMMY (the year's last digit), or "00000" when date is no valid date.
QString MakeRegNum(const QString &customsCode, const QVariant &date, const QString &number);
// The part before the first "/"; "" when there is none.
QString GetRegNumCustoms(const QString &regNum);
// The part after the second "/"; "" when there is no second "/".
QString GetRegNumSerial(const QString &regNum);
// The date part as dd.mm.yyyy, read as DDMMY, DDMMYY or DDMMYYYY (a year that would lie ahead of this
// one is taken from the century before); "" when missing or no valid date.
QString GetRegNumDate(const QString &regNum);

} // namespace mdlMxr
