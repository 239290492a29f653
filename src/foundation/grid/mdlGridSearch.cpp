/*
 * Picks the column a search should run on and builds the criterion text for it. TypeAheadCriteria
 * is the entry for a field: it tries the prefix range first and falls back to a Like pattern when
 * the range comes back empty.
 */
#include "foundation/grid/mdlGridSearch.h"

#include "foundation/db/Field.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/grid/TDBGrid.h"

#include <QStringList>

namespace mdlGrid {

bool IsKeyLikeColumn(TDBGrid &grid, int column)
{
    if (column < 0 || column >= grid.ColumnCount())
        column = grid.Col();
    // Captions are compared in upper case and by substring, so "Дата отгрузки" counts through
    // "ДАТА".
    const QString caption = grid.Columns(column).Caption().toUpper();
    static const QStringList keys = {QStringLiteral("КОД"), QStringLiteral("НОМЕР"), QStringLiteral("ИНДЕКС"),
                                     QStringLiteral("ИДЕНТИФИКАТОР"), QStringLiteral("ДАТА")};
    for (const QString &key : keys) {
        if (caption.contains(key))
            return true;
    }
    return false;
}

void MoveToKeyLikeColumn(TDBGrid &grid)
{
    const int current = grid.Col();
    if (current >= 0 && IsKeyLikeColumn(grid, current))
        return;
    // The first match from the left wins; with none the cursor stays where it is.
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (i != current && IsKeyLikeColumn(grid, i)) {
            grid.setCol(i);
            return;
        }
    }
}

QString EscapeLikeText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // A closing bracket needs no escape, because it matches itself outside a group: "5*[a]"
        // becomes "5[*][[]a]".
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}

QString MakeSearchCriteria(const QString &fieldName, bool numericField, const QString &searchText,
                           bool partialMatch)
{
    const QString field = zavUtilitiesDB::BracketFieldName(fieldName);
    // The text is escaped before the outer asterisks are added, or they would be escaped too and
    // lose their meaning.
    QString pattern = EscapeLikeText(searchText) + QLatin1Char('*');
    if (partialMatch)
        pattern.prepend(QLatin1Char('*'));
    const QString function = numericField ? QStringLiteral("FORMAT(") : QStringLiteral("UCASE(");
    return function + field + QStringLiteral(") Like ") + zavUtilitiesDB::QuoteSqlText(pattern);
}

QString MakePrefixCriteria(const QString &fieldName, const QString &searchText)
{
    if (searchText.isEmpty())
        return QString();
    for (const QChar c : searchText) {
        const char16_t u = c.unicode();
        // Printable ASCII and the Cyrillic letters from U+0400 to U+045F pass; one other character
        // is enough to give up the range.
        if (!((u >= 0x20 && u < 0x7F) || (u >= 0x400 && u <= 0x45F)))
            return QString();
    }
    // No text that begins otherwise sorts between the two: after the typed
    // characters, the highest character sorts after any other.
    const QString beyond = searchText + QString::fromUcs4(U"\U0010FFFF", 1);
    const QString field = zavUtilitiesDB::BracketFieldName(fieldName);
    return field + QStringLiteral(" >= ") + zavUtilitiesDB::QuoteSqlText(searchText) + QStringLiteral(" AND ") + field
        + QStringLiteral(" < ") + zavUtilitiesDB::QuoteSqlText(beyond);
}

QString TypeAheadCriteria(const Field &field, const QString &searchText, bool partialMatch)
{
    // An empty range is not an error here but the sign to use the pattern search.
    if (!partialMatch && zavUtilitiesDB::IsTextType(field.type()))
        if (QString range = MakePrefixCriteria(field.name(), searchText); !range.isEmpty())
            return range;
    return MakeSearchCriteria(field.name(), zavUtilitiesDB::IsNumericField(field), searchText, partialMatch);
}

} // namespace mdlGrid
