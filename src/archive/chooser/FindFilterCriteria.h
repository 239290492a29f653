#pragma once

#include <QDate>
#include <QString>

class Recordset;

// The criteria of the find and filter dialogs, in the Jet dialect of a
// recordset's Filter and FindFirst. Typed values only ever enter them quoted
// (apostrophes doubled) and, inside Like patterns, with the wildcards escaped,
// so that whatever the user types is looked for literally; field names are
// checked against the recordset before they are bracketed.
namespace FindFilterCriteria {

// The name in square brackets; a name already enclosed in them is kept.
QString BracketedField(const QString &name);
// The field's name without enclosing brackets.
QString PlainField(const QString &name);
// The field of the recordset named so (brackets allowed); -1 when it has none.
int FieldIndexOf(const Recordset &rs, const QString &name);

// F Like '*text*', the text found literally anywhere in the value.
QString LikeContains(const QString &bracketedField, const QString &text);

// The one-field criterion of a field that is no date: Booleans by their
// yes/no reading (empty: Null), texts Null-or-empty for an empty value and
// filled for "*", anything else Like the text.
QString OneFieldCriteria(const QString &bracketedField, int type, const QString &text);

// (FIX(F) >= #from# ) AND (FIX(F) <= #to# ), or with a null to
// (FIX(F) = #from# ); empty for a null from. Times of day do not count.
QString DateIntervalCriteria(const QString &bracketedField, const QDate &from, const QDate &to);

// The date a text box holds: a valid date text read as dd.mm.yy[yy]; a null
// date for anything else.
QDate DateOfText(const QString &text);

// A typed number written as an SQL literal; empty when the text is no number.
QString NumberLiteral(const QString &text);

} // namespace FindFilterCriteria
