/*
 * Builds the condition strings that the find and filter dialogs hand to a recordset. Field names
 * pass through the bracket helpers, and FieldIndexOf tells whether a recordset knows a name at
 * all. OneFieldCriteria picks a condition by column type and falls back on LikeContains.
 * DateOfText and NumberLiteral turn typed text into usable values and answer null or empty for bad
 * input, so that a caller can leave the condition out. Nothing here keeps state between calls.
 */
#include "archive/chooser/FindFilterCriteria.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/grid/mdlGridSearch.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesStrings.h"

namespace FindFilterCriteria {

namespace {

// "[]" counts as bracketed too: PlainField then yields an empty name, which FieldIndexOf answers
// with -1.
bool isBracketed(const QString &name)
{
    return name.size() >= 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'));
}

} // namespace

QString BracketedField(const QString &name)
{
    if (isBracketed(name))
        return name;
    QString escaped = name;
    // A closing bracket inside the name is doubled so that it does not end the name early: A]B
    // becomes [A]]B], and PlainField turns that back into A]B.
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

QString PlainField(const QString &name)
{
    if (!isBracketed(name))
        return name;
    QString plain = name.mid(1, name.size() - 2);
    plain.replace(QLatin1String("]]"), QLatin1String("]"));
    return plain;
}

int FieldIndexOf(const Recordset &rs, const QString &name)
{
    const QString plain = PlainField(name);
    return plain.isEmpty() ? -1 : rs.fieldIndex(plain);
}

QString LikeContains(const QString &bracketedField, const QString &text)
{
    // The order matters: the text is escaped before the outer asterisks are added, so that only
    // those two act as wildcards, and the finished pattern is quoted last. O'Neil gives Like
    // '*O''Neil*'.
    const QString pattern = QLatin1Char('*') + mdlGrid::EscapeLikeText(text) + QLatin1Char('*');
    return bracketedField + QStringLiteral(" Like ") + zavUtilitiesDB::QuoteSqlText(pattern);
}

QString OneFieldCriteria(const QString &bracketedField, int type, const QString &text)
{
    if (type == DbTypes::Boolean) {
        if (text.isEmpty())
            return QLatin1Char('(') + zavUtilitiesDB::MakeIsNullCondition(bracketedField, true) + QLatin1Char(')');
        QString typed = text;
        return bracketedField + QLatin1Char('=') + zavUtilitiesDB::FormatSqlBoolean(zavUtilities::TextToBoolean(typed));
    }
    if (type == DbTypes::Text || type == DbTypes::Memo || type == DbTypes::Char) {
        if (text.isEmpty()) {
            QString where;
            zavUtilitiesDB::AddFieldCondition(where, QString(), bracketedField, DbTypes::Text, QString(), true, true);
            return where.trimmed();
        }
        // A lone asterisk is taken as "has some content" and not looked for as a character; both
        // Null and the empty string are excluded.
        if (text == QLatin1String("*"))
            return QStringLiteral("((") + zavUtilitiesDB::MakeIsNullCondition(bracketedField, false)
                + QStringLiteral(") AND (") + bracketedField + QStringLiteral("<>''))");
    }
    // Numbers are also matched as text: 12 finds 12, 112 and 3.125.
    return LikeContains(bracketedField, text);
}

QString DateIntervalCriteria(const QString &bracketedField, const QDate &from, const QDate &to)
{
    if (!from.isValid())
        return QString();
    // FIX cuts the time off the stored value, so 45356.75 (18:00) compares as 45356 and a record
    // from the evening of the last day still falls inside the interval.
    const QString fixed = QStringLiteral("(FIX(") + bracketedField + QStringLiteral(") ");
    if (!to.isValid())
        return fixed + QStringLiteral("= ") + zavUtilitiesDB::FormatSqlDate(from) + QStringLiteral(" )");
    return fixed + QStringLiteral(">= ") + zavUtilitiesDB::FormatSqlDate(from) + QStringLiteral(" )") + QStringLiteral(" AND ")
        + fixed + QStringLiteral("<= ") + zavUtilitiesDB::FormatSqlDate(to) + QStringLiteral(" )");
}

QDate DateOfText(const QString &text)
{
    QString typed = text;
    // A text that fails the check gives a null date, which DateIntervalCriteria reads as no
    // condition for the lower bound and as a single day for the upper one.
    if (!DateUtilities::IsValidDateVariant(typed.trimmed()))
        return QDate();
    return DateUtilities::ParseDateText(typed, QDate());
}

QString NumberLiteral(const QString &text)
{
    const QString normal = mdlDecimalInString::NormaliseDecimal(text.trimmed());
    if (mdlDecimalInString::ReadNumericText(normal) != mdlDecimalInString::NumericText::Number)
        return QString();
    return zavUtilitiesDB::FormatSqlValue(DbTypes::Double, normal);
}

} // namespace FindFilterCriteria
