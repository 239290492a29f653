#pragma once

#include "platform/dbf/DbfColumn.h"

#include "foundation/text/CodePage.h"

#include <QString>
#include <QVariant>

// dBASE's text forms of the values of a record. Blank cells read as Null;
// Null is written as blanks ("?" for a logical).
//   C  text, trailing blanks dropped on reading, padded with blanks
//   N  F  number right-aligned with the column's decimals ("  12.50")
//   D  yyyymmdd
//   L  T / F (Y, y, t and N, n, f read as well)
// Any other type is read and written as text.
namespace DbfFieldCodec {

// The value of one cell; bytes is the cell's first byte.
QVariant decode(const char *bytes, const DbfColumn &column, CodePage::Page page);

// Writes the value into the cell. False, with the reason in Russian and the
// cell unchanged, when the value does not fit the column or is not of its kind.
bool encode(const QVariant &value, const DbfColumn &column, CodePage::Page page, char *bytes,
            QString *reason = nullptr);

// The number in the column's text form: the digits of its shortest decimal
// text rounded once, half away from zero, to the column's decimals; an empty
// text when it does not fit.
QByteArray numberText(double value, const DbfColumn &column);

} // namespace DbfFieldCodec
