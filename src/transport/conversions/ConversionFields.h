#pragma once

#include <QString>
#include <QVariant>

class Recordset;

// Small helpers of the conversions over the current row of a recordset.
namespace mdlReadWrite::ConversionFields {

// The value of a column as a text, "" for Null or a column the row lacks.
QString text(const Recordset &rs, const QString &column);
// Null for a column the row lacks.
QVariant value(const Recordset &rs, const QString &column);
// Through the field writer: converted to the column's type, a text cut to its
// width, with oneLine line breaks as blanks; Null stores Null. Nothing for a
// column the row lacks; a value that does not fit is dropped without a message.
void put(Recordset &rs, const QString &column, const QVariant &value, bool oneLine = false);
// A text written as it is (line breaks kept), cut to the column's width.
void putText(Recordset &rs, const QString &column, const QString &text);
// The column's width, 0 for a memo or a column the row lacks.
int width(const Recordset &rs, const QString &column);

// Whether the user shows the box of field for the current document kind
// (false when the user has set nothing).
bool userShowsBox(const QString &field);

} // namespace mdlReadWrite::ConversionFields
