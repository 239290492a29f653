#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class Field;

// The SQL texts of the database module: literals of values in the Jet dialect
// (texts in apostrophes, dates as #mm/dd/yyyy#, TRUE/FALSE, numbers with a
// point, NULL), the WHERE conditions built from them, and the type groups of
// the field types.
namespace zavUtilitiesDB {

bool IsTextType(int type);
bool IsNumericType(int type);
bool IsFloatType(int type);
bool IsFractionalType(int type);
bool IsDateType(int type);
bool IsTextField(const Field &field);
bool IsNumericField(const Field &field);

// False for Boolean; the empty text for dates and texts; 0 for the rest.
QVariant GetEmptyValue(int type);
// The field type that a value's own kind stands for.
int VarTypeToDaoType(const QVariant &value);

QString FormatSqlValue(int type, const QVariant &value, bool zeroAsNull = false);
QString FormatSqlVariant(const QVariant &value, bool zeroAsNull = false);
QString FormatEmptySqlValue(int type);
QString FormatSqlDate(const QDate &date);
QString FormatSqlBoolean(bool flag);
QString QuoteSqlText(const QString &text, bool noQuotes = false);
QString FormatFieldSql(const Field &field);
QString JoinSqlList(const QVariantList &items, int type, bool zeroAsNull = false);
// "(?,?,?)": the list of count bound values of an IN clause.
QString BoundValueList(int count);

QString MakeNullCondition(const QString &name, bool isNull, bool useIs);
QString MakeIsNullCondition(const QString &name, bool isNull);
QString MakeEmptyValueCondition(const QString &name, int type, bool isEmpty);
QString MakeEmptyTextCondition(const QString &name, bool isEmpty, bool useIs);
QString MakeCondition(const QVariant &value, const QString &name, int type, bool positive, bool useLike);
QString MakeEqualCondition(const QVariant &value, const QString &name, int type);
QString MakeLikeCondition(const QVariant &value, const QString &name, int type);
QString MakeFalseCondition();
QString MakeWhereClause(const QString &where);
QString MakeOrderByClause(const QString &orderBy = QString());
QString BracketFieldName(const QString &name);

void AddFieldCondition(QString &where, const QString &joiner, const QString &name, int type, const QVariant &value,
                       bool noValueWhenBlank = false, bool alsoMatchBlank = false);
void AddFieldValueCondition(QString &where, const QString &joiner, const QString &name, int type, const Field &field,
                            bool noValueWhenBlank = false, bool alsoMatchBlank = false);
void AddSetClause(QString &list, const QString &name, int type, const QVariant &value);
QString GetSqlTableName(const QString &sql);

int GetTypeDisplayWidth(int type, int size);
int GetFieldDisplayWidth(const Field &field);
int GetFieldMaxLength(const Field &field);

// A date in a value: a date itself, or a text dd.mm.yy[yy] whose day is the
// number of its first two characters.
bool ValueAsDate(const QVariant &value, QDate *date = nullptr);

} // namespace zavUtilitiesDB
