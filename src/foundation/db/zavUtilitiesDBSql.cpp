/*
 * Turns values and field contents into SQL literals and joins them into conditions, clauses and
 * SET lists as plain text. The field type, not the kind of the value, picks the literal's form:
 * FormatSqlValue reads the value through booleanOf, ValueAsDate or numberOf and writes NULL when
 * that reading fails. The condition builders take their literals from it and switch to NULL tests
 * for absent or empty values. The Make functions insert a field name as given, so one that needs
 * brackets must pass through BracketFieldName first; the Add functions do that themselves and
 * extend a string owned by the caller. No state is kept between calls.
 */
#include "foundation/db/zavUtilitiesDBSql.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace zavUtilitiesDB {

using namespace DbTypes;

bool IsTextType(int type)
{
    return type == Text || type == Memo || type == Char;
}

bool IsNumericType(int type)
{
    // A range test, so it relies on the numeric order of the type constants: those from Byte to
    // Double must be the numeric ones.
    return type >= Byte && type <= Double;
}

bool IsFloatType(int type)
{
    return type == Currency || type == Single || type == Double;
}

bool IsFractionalType(int type)
{
    return IsFloatType(type) || type == Numeric || type == Decimal || type == Float;
}

bool IsDateType(int type)
{
    return type == Date;
}

bool IsTextField(const Field &field)
{
    return IsTextType(field.type());
}

bool IsNumericField(const Field &field)
{
    return IsNumericType(field.type());
}

// equalsEmptyValue branches on the kind of this result as well as its value. Dates must keep the
// text kind here, or an empty text would no longer count as an empty date.
QVariant GetEmptyValue(int type)
{
    if (type == Boolean)
        return false;
    if (type == Date || IsTextType(type))
        return QString();
    return QVariant::fromValue<short>(0);
}

// In DAO, Integer is the 16-bit type and Long the 32-bit one, hence Short and Int. Kinds without a
// case, such as LongLong, are treated as Double.
int VarTypeToDaoType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Short: return Integer;
    case QMetaType::Int: return Long;
    case QMetaType::Float: return Single;
    case QMetaType::QDate: case QMetaType::QDateTime: return Date;
    case QMetaType::QString: return Text;
    case QMetaType::Bool: return Boolean;
    case QMetaType::UChar: return Byte;
    default: return Double;
    }
}

// A time of day is dropped. The output is written on failure too, as an invalid QDate, so a caller
// must test the result before using it.
bool ValueAsDate(const QVariant &value, QDate *date)
{
    QDate d;
    if (DateUtilities::IsValidDateVariant(value)) {
        if (value.typeId() == QMetaType::QString)
            d = DateUtilities::DateFromText(value.toString());
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            d = value.toDate();
    }
    if (date)
        *date = d;
    return d.isValid();
}

namespace {

// A value as a number, accepting "," and "." as the decimal separator.
bool numberOf(const QVariant &value, double *number)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString)
        return mdlDecimalInString::ReadNumericText(mdlDecimalInString::NormaliseDecimal(value.toString()), number)
            == mdlDecimalInString::NumericText::Number;
    // True counts as -1, as in Jet, so a true value written for a Long field becomes -1, not 1.
    if (value.typeId() == QMetaType::Bool) {
        *number = value.toBool() ? -1 : 0;
        return true;
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return false;
    *number = value.toDouble(&ok);
    // Infinity and NaN are refused here, because numberText could only write them as words that
    // are no SQL number.
    return ok && std::isfinite(*number);
}

// Whole numbers below 1e15 are written digit by digit; the bound also keeps the cast to qint64 in
// range. Others get 15 significant digits, which hides binary rounding: 0.1 + 0.2 gives 0.3.
// QString::number ignores the locale, so the separator is a point.
QString numberText(double number)
{
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

// Tries a real boolean, then the English and Russian words in either case, then a number, where
// anything but 0 is true. The flag is left untouched when the value cannot be read.
bool booleanOf(const QVariant &value, bool *flag)
{
    if (value.typeId() == QMetaType::Bool) {
        *flag = value.toBool();
        return true;
    }
    if (value.typeId() == QMetaType::QString) {
        const QString upper = value.toString().trimmed().toUpper();
        if (upper == QLatin1String("TRUE") || upper == QStringLiteral("ИСТИНА")) {
            *flag = true;
            return true;
        }
        if (upper == QLatin1String("FALSE") || upper == QStringLiteral("ЛОЖЬ")) {
            *flag = false;
            return true;
        }
    }
    double number = 0;
    if (!numberOf(value, &number))
        return false;
    *flag = number != 0;
    return true;
}

} // namespace

// The month comes first whatever the locale: 5 March 2024 gives #03/05/2024#. The date must be
// valid, which the callers here ensure through ValueAsDate.
QString FormatSqlDate(const QDate &date)
{
    return QLatin1Char('#') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

QString FormatSqlBoolean(bool flag)
{
    return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Doubling the apostrophes keeps the text from ending its literal early: it's becomes 'it''s'.
// With noQuotes the doubling remains, for a caller that puts the outer apostrophes around a longer
// text itself.
QString QuoteSqlText(const QString &text, bool noQuotes)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return noQuotes ? doubled : QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString FormatSqlValue(int type, const QVariant &value, bool zeroAsNull)
{
    if (isNullOrUnset(value))
        return QStringLiteral("NULL");
    if (type == Boolean) {
        bool flag = false;
        return booleanOf(value, &flag) ? FormatSqlBoolean(flag) : QStringLiteral("NULL");
    }
    if (type == Date) {
        QDate date;
        return ValueAsDate(value, &date) ? FormatSqlDate(date) : QStringLiteral("NULL");
    }
    if (IsTextType(type))
        return QuoteSqlText(value.toString());
    double number = 0;
    // zeroAsNull acts on numbers only; FALSE and empty texts are not affected. The text 1,5 for a
    // Double is read as 1.5 and written with a point.
    if (!numberOf(value, &number) || (zeroAsNull && number == 0))
        return QStringLiteral("NULL");
    return numberText(number);
}

QString FormatSqlVariant(const QVariant &value, bool zeroAsNull)
{
    return FormatSqlValue(VarTypeToDaoType(value), value, zeroAsNull);
}

QString FormatEmptySqlValue(int type)
{
    if (type == Date)
        return QStringLiteral("NULL");
    return FormatSqlValue(type, GetEmptyValue(type));
}

// Unlike FormatSqlValue, a missing value becomes the empty literal of its type: FALSE, '' or 0.
// Only dates give NULL, as they have no empty literal.
QString FormatFieldSql(const Field &field)
{
    const QVariant v = field.value();
    const int type = field.type();
    if (type == Boolean)
        return FormatSqlBoolean(!isNullOrUnset(v) && v.toBool());
    if (type == Date) {
        QDate date;
        return isNullOrUnset(v) || !ValueAsDate(v, &date) ? QStringLiteral("NULL") : FormatSqlDate(date);
    }
    if (IsTextType(type))
        return QuoteSqlText(isNullOrUnset(v) ? QString() : v.toString());
    double number = 0;
    if (isNullOrUnset(v) || !numberOf(v, &number))
        return QStringLiteral("0");
    return numberText(number);
}

// Items that cannot be read stay in the list as NULL, so positions match the input. There are no
// parentheses around the result, and an empty list gives an empty text.
QString JoinSqlList(const QVariantList &items, int type, bool zeroAsNull)
{
    QStringList parts;
    for (const QVariant &item : items)
        parts << FormatSqlValue(type, item, zeroAsNull);
    return parts.join(QLatin1Char(','));
}

QString MakeNullCondition(const QString &name, bool isNull, bool useIs)
{
    if (useIs)
        return QLatin1Char('(') + name + (isNull ? QStringLiteral(" IS NULL)") : QStringLiteral(" IS NOT NULL)"));
    return QLatin1Char('(') + name + (isNull ? QStringLiteral(" = NULL)") : QStringLiteral(" <> NULL)"));
}

QString BoundValueList(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString MakeIsNullCondition(const QString &name, bool isNull)
{
    return MakeNullCondition(name, isNull, true);
}

// NULL and the empty literal count as the same state. For a Long field G32 the empty test is ((G32
// IS NULL) OR (G32 = 0)); the opposite test negates both halves and therefore joins them with AND.
QString MakeEmptyValueCondition(const QString &name, int type, bool isEmpty)
{
    const QString empty = FormatEmptySqlValue(type);
    if (isEmpty)
        return QStringLiteral("((") + name + QStringLiteral(" IS NULL) OR (") + name + QStringLiteral(" = ") + empty
            + QStringLiteral("))");
    return QStringLiteral("((") + name + QStringLiteral(" IS NOT NULL) AND (") + name + QStringLiteral(" <> ") + empty
        + QStringLiteral("))");
}

QString MakeEmptyTextCondition(const QString &name, bool isEmpty, bool useIs)
{
    const QString nullCondition = MakeNullCondition(name, isEmpty, useIs);
    if (isEmpty)
        return QLatin1Char('(') + nullCondition + QStringLiteral(" OR (") + name + QStringLiteral(" = ''))");
    return QLatin1Char('(') + nullCondition + QStringLiteral(" AND (") + name + QStringLiteral(" <> ''))");
}

namespace {

// For numeric types the text "0" is empty as well, since it is read as a number. For text types
// only an empty string is, so "0" remains an ordinary value there.
bool equalsEmptyValue(const QVariant &value, int type)
{
    const QVariant empty = GetEmptyValue(type);
    if (empty.typeId() == QMetaType::Bool)
        return value.typeId() == QMetaType::Bool && !value.toBool();
    if (empty.typeId() == QMetaType::QString)
        return value.typeId() == QMetaType::QString && value.toString().isEmpty();
    double number = 0;
    return numberOf(value, &number) && number == 0;
}

} // namespace

// Searching for an empty value also finds NULL: 0 in a Long field matches both, and useLike then
// has no effect. For Like, the wildcards must already be in the value, as none are added.
QString MakeCondition(const QVariant &value, const QString &name, int type, bool positive, bool useLike)
{
    if (isNullOrUnset(value) || equalsEmptyValue(value, type))
        return MakeEmptyValueCondition(name, type, positive);
    const QString test = QLatin1Char('(') + name + (useLike ? QStringLiteral(" Like ") : QStringLiteral(" = "))
        + FormatSqlValue(type, value) + QLatin1Char(')');
    // A comparison with NULL is neither true nor false in SQL, so records with NULL in the field
    // satisfy neither this test nor its negation.
    return positive ? test : QStringLiteral("(not ") + test + QLatin1Char(')');
}

QString MakeEqualCondition(const QVariant &value, const QString &name, int type)
{
    return MakeCondition(value, name, type, true, false);
}

QString MakeLikeCondition(const QVariant &value, const QString &name, int type)
{
    return MakeCondition(value, name, type, true, true);
}

QString MakeFalseCondition()
{
    return QStringLiteral("(0 = 1)");
}

// The leading space lets the clause follow a table name directly. The parentheses hold an OR
// inside the condition together if more is appended with AND.
QString MakeWhereClause(const QString &where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE (") + where + QLatin1Char(')');
}

QString MakeOrderByClause(const QString &orderBy)
{
    const QString trimmed = orderBy.trimmed();
    return trimmed.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + trimmed;
}

// Names with a point count as already qualified and pass unchanged, so their parts must be
// bracketed by the caller where needed. Bracketed names are not wrapped twice.
QString BracketFieldName(const QString &name)
{
    if (name.contains(QLatin1Char('.')) || (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))))
        return name;
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

// Appends one parenthesised condition to where, preceded by the joiner unless where is empty. The
// joiner is given without spaces: (A=1) with AND and a Long B of 5 becomes (A=1) AND ([B]=5).
void AddFieldCondition(QString &where, const QString &joiner, const QString &name, int type, const QVariant &value,
                       bool noValueWhenBlank, bool alsoMatchBlank)
{
    if (!where.isEmpty())
        where += QLatin1Char(' ') + joiner;
    where += QStringLiteral(" (");
    const QString bracketed = BracketFieldName(name);
    bool absent = isNullOrUnset(value);
    const int kind = value.typeId();
    const bool isNumberValue = kind == QMetaType::Short || kind == QMetaType::Int || kind == QMetaType::Float
        || kind == QMetaType::Double || kind == QMetaType::LongLong;
    const bool isZero = isNumberValue && value.toDouble() == 0;
    const bool isBlankText = kind == QMetaType::QString && value.toString().isEmpty();
    // From here a zero or an empty text is handled like a missing value; without noValueWhenBlank
    // it is compared literally, as in [B]=0.
    if (noValueWhenBlank && (isZero || isBlankText))
        absent = true;
    if (absent) {
        where += MakeIsNullCondition(bracketed, true);
        // The blank alternative applies when asked for or when the value itself was blank. A 0 for
        // a Long B with noValueWhenBlank gives ([B] IS NULL OR [B]=0), while a null value without
        // alsoMatchBlank gives ([B] IS NULL). Types not listed below, dates among them, are tested
        // for NULL only.
        const bool blank = alsoMatchBlank || (!isNullOrUnset(value) && (isZero || isBlankText));
        if (blank && (type == Integer || type == Long || type == Single || type == Double))
            where += QStringLiteral(" OR ") + bracketed + QStringLiteral("=0");
        else if (blank && (type == Text || type == Memo))
            where += QStringLiteral(" OR ") + bracketed + QStringLiteral("=''");
    } else {
        where += bracketed + QLatin1Char('=') + FormatSqlValue(type, value);
    }
    where += QLatin1Char(')');
}

// Only the value comes from the field; the literal follows the type passed in, not field.type().
void AddFieldValueCondition(QString &where, const QString &joiner, const QString &name, int type, const Field &field,
                            bool noValueWhenBlank, bool alsoMatchBlank)
{
    AddFieldCondition(where, joiner, name, type, field.value(), noValueWhenBlank, alsoMatchBlank);
}

// Builds the assignments without the word SET, for example [A]=1,[B]='x'. A missing value assigns
// NULL and so clears the column.
void AddSetClause(QString &list, const QString &name, int type, const QVariant &value)
{
    const QString item = BracketFieldName(name) + QLatin1Char('=')
        + (isNullOrUnset(value) ? QStringLiteral("NULL") : FormatSqlValue(type, value));
    list = list.isEmpty() ? item : list + QLatin1Char(',') + item;
}

QString GetSqlTableName(const QString &sql)
{
    const QString upper = sql.toUpper();
    // UPDATE is looked for only when there is no FROM, so INSERT INTO A SELECT * FROM B yields B.
    for (const char *keyword : {"FROM", "UPDATE"}) {
        const qsizetype at = upper.indexOf(QLatin1String(keyword));
        if (at < 0)
            continue;
        const QString rest = sql.mid(at + qsizetype(qstrlen(keyword))).trimmed();
        // A bracketed name may contain spaces, so it ends at its closing bracket; without one the
        // result is empty.
        if (rest.startsWith(QLatin1Char('['))) {
            const qsizetype close = rest.indexOf(QLatin1Char(']'));
            return close < 0 ? QString() : rest.mid(1, close - 1).trimmed();
        }
        qsizetype cut = rest.indexOf(QLatin1Char(' '));
        if (cut < 0)
            cut = rest.indexOf(QLatin1Char(';'));
        QString name = (cut < 0 ? rest : rest.left(cut)).trimmed();
        // A line break may stand before the first space: T1, a line break and WHERE A=1 are first
        // cut to T1, the break and WHERE, and only this step leaves T1.
        const qsizetype lineBreak = name.indexOf(QLatin1String("\r\n"));
        return lineBreak < 0 ? name : name.left(lineBreak);
    }
    return QString();
}

// For numbers, size is in bytes and the width is the decimal digits of that many bits: 2 bytes
// give 4.8, rounded to 5, and 4 bytes give 9.6, rounded to 10. A Double of 8 bytes gets 19 + 1 =
// 20.
int GetTypeDisplayWidth(int type, int size)
{
    switch (type) {
    case Integer: case Long:
        return int(std::lround(std::log10(2.0) * 8 * size));
    case Single: case Double:
        // the digits of a whole number of that size and one for the decimal separator
        return int(std::lround(std::log10(2.0) * 8 * size)) + 1;
    case Date:
        return int(Clock::today().toString(QStringLiteral("dd.MM.yyyy")).size());
    default:
        return size;
    }
}

int GetFieldDisplayWidth(const Field &field)
{
    // A memo is measured by its present value, so the width changes from record to record.
    if (field.type() == Memo) {
        const QVariant v = field.value();
        return isNullOrUnset(v) ? 0 : int(v.toString().size());
    }
    return GetTypeDisplayWidth(field.type(), field.size());
}

// 5 and 10 are the digits of 32767 and 2147483647, without a sign; a date as dd.MM.yyyy also takes
// 10. Types without a case, such as Memo and Double, give 0.
int GetFieldMaxLength(const Field &field)
{
    switch (field.type()) {
    case Integer: return 5;
    case Long: case Date: return 10;
    case Text: case Char: return field.size();
    default: return 0;
    }
}

} // namespace zavUtilitiesDB
