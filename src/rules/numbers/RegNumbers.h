#pragma once

#include <QDate>
#include <QString>

// Reference numbers of the form office code, "/", date, "/", number (box 7 and
// the numbers of customs documents).
namespace Utilities {

// The number in the form the customs transit program expects from its DBF
// version 380 on: the number part padded or cut to "Symbols in G07" (with
// "Format G07" on), the date part as ddmmyy (shortDate) or yyyymmdd. A text
// without two "/", or an older DBF version, is returned unchanged.
QString FormatRegNumber(const QString &text, bool shortDate = false);
// The date between the first and the second "/" (ddmmyy, ddmmy or yyyymmdd); byDefault when there is none.
QDate DateFromDocumentNumber(const QString &nd, const QDate &byDefault = QDate());

} // namespace Utilities
