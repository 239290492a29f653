/*
 * Turns the typed search text into a Jet condition on one field. FieldCriteria and FieldTest share
 * criteria() and differ only in whether a text column is wrapped in UCASE; an empty string means
 * the field is not to be searched.
 */
#include "archive/chooser/ExtendedSearchCriteria.h"

#include "archive/chooser/FindFilterCriteria.h"
#include "archive/chooser/clsExtendedSearch.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/zavUtilitiesDBSql.h"

namespace ExtendedSearchCriteria {

namespace {

bool isNumberField(int type)
{
    return zavUtilitiesDB::IsNumericType(type) || zavUtilitiesDB::IsFractionalType(type);
}

QString criteria(const clsExtendedSearch &section, const DbTypes::FieldInfo &field, const QString &searchText,
                 bool upperCase)
{
    if (section.IsExcluded(field.name))
        return QString();
    const QString name = zavUtilitiesDB::BracketFieldName(field.name);
    // UCASE yields capitals on the column side, so the text is raised to match: "abc" is looked
    // for as ABC.
    const QString text = searchText.toUpper();
    if (zavUtilitiesDB::IsTextType(field.type))
        return FindFilterCriteria::LikeContains(upperCase ? QStringLiteral("UCASE(") + name + QLatin1Char(')') : name, text);
    if (isNumberField(field.type)) {
        // A text that is no number, such as "abc", gives an empty literal and so drops the field,
        // where the name and "=" alone would be broken SQL.
        const QString number = FindFilterCriteria::NumberLiteral(text);
        return number.isEmpty() ? QString() : name + QLatin1Char('=') + number;
    }
    if (field.type == DbTypes::Date) {
        const QDate date = FindFilterCriteria::DateOfText(text);
        return date.isValid() ? name + QLatin1Char('=') + zavUtilitiesDB::FormatSqlDate(date) : QString();
    }
    return QString();
}

} // namespace

QString FieldCriteria(const clsExtendedSearch &section, const DbTypes::FieldInfo &field, const QString &searchText)
{
    return criteria(section, field, searchText, true);
}

QString FieldTest(const clsExtendedSearch &section, const DbTypes::FieldInfo &field, const QString &searchText)
{
    return criteria(section, field, searchText, false);
}

} // namespace ExtendedSearchCriteria
