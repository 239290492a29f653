#pragma once

#include "foundation/db/Field.h"

#include <QString>
#include <QVariant>

class Database;
class Recordset;

// Reading and writing field values: a typed empty value in place of Null on
// reading; on writing, conversion of typed texts, truncation to the field's
// size and a warning when a value does not fit.
namespace zavUtilitiesDB {

QVariant GetFieldValue(const Field &field);
QVariant GetFieldValue2(const QVariant &value, int type);
QVariant GetFieldValueWithEmpty(const Field &field);
void GetFieldDisplayText(const Field &field, QString &text);

bool SetFieldValue(const QVariant &value, const Field &field, bool alwaysUpCase, bool normalize, bool append,
                   bool *dontShowAgain = nullptr);
bool SetFieldText(const Field &field, const QString &text, bool alwaysUpCase, bool normalize, bool append,
                  bool *dontShowAgain = nullptr);
QVariant ConvertStringToType(const QString &text, int type, bool &ok);
void ClearFieldValue(const Field &field);
void CopyFieldToField(const Field &source, const Field &target, bool alwaysUpCase, bool normalize);
void CopyFieldValue(Recordset &source, Recordset &target, const QString &sourceName, const QString &targetName,
                    bool alwaysUpCase, bool normalize, bool append, bool *dontShowAgain = nullptr);

// The literal of one value selected from a table; "NULL" when no row matches.
QString SelectSqlLiteral(Database &db, const QString &table, const QString &fieldExpr, int type,
                         const QString &where, const QString &orderBy = QString());

} // namespace zavUtilitiesDB
