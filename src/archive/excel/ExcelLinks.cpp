/*
 * Builds and edits the list that ties the fields of a target table to sheet columns.
 * FillTargetFields creates the entries unlinked, AddLink and RemoveLink change single links, and
 * MarkPresentColumns recomputes the states against a sheet. Columns and states are matched by
 * index, so code that changes one list must change the other in the same way. Descriptions the
 * caller does not supply are read from the SQL comments of the table's CREATE text.
 */
#include "archive/excel/ExcelLinks.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"

#include <QRegularExpression>

namespace ExcelCopy {

namespace {

// The commas around the name make it match whole: "G3" is not found in ",ND,G32,". The list needs
// its outer commas too, since in "ND,G32" neither name would be found.
bool namedIn(const QString &list, const QString &field)
{
    return list.toUpper().contains(QLatin1Char(',') + field.toUpper() + QLatin1Char(','));
}

QString bareName(QString token)
{
    if (token.size() >= 2 && (token.front() == QLatin1Char('"') || token.front() == QLatin1Char('[')
                              || token.front() == QLatin1Char('`')))
        token = token.mid(1, token.size() - 2);
    return token;
}

// SQLite keeps the CREATE text with its comments, which is what makes descriptions readable from
// the database. The name comparison is case-sensitive, so the table must be spelled as it was
// created.
QString tableSql(Database &db, const QString &table)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"),
                              Recordset::Snapshot, {table});
    if (!rs || !rs->hasCurrent())
        return QString();
    return rs->value(0).toString();
}

// The table's CREATE text in the program's own script of the database (QEN for QEN.db).
QString scriptTableSql(Database &db, const QString &table)
{
    const QString script = SchemaTemplates::scriptFor(db.baseName());
    // The name is escaped to match literally, and must stand unquoted right after CREATE TABLE.
    const QRegularExpression start(QStringLiteral("CREATE TABLE\\s+") + QRegularExpression::escape(table)
                                       + QStringLiteral("\\s*\\("),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = start.match(script);
    if (!m.hasMatch())
        return QString();
    // The definition ends at the first ");" that opens a line, so one inside a line does not cut
    // it short; without such a line the rest of the script is taken.
    const qsizetype end = script.indexOf(QStringLiteral("\n);"), m.capturedEnd());
    return script.mid(m.capturedStart(), end < 0 ? -1 : end - m.capturedStart());
}

// Works line by line, so a column is found only when its definition starts a line: for "[G31]
// TEXT, -- Goods" and the field g31 it gives "Goods". The first line that names the field decides,
// even when it has no comment.
QString commentOf(const QString &sql, const QString &field)
{
    // The Unicode option lets \w match Cyrillic letters in unquoted names.
    static const QRegularExpression firstToken(QStringLiteral("^\\s*(\"[^\"]+\"|\\[[^\\]]+\\]|`[^`]+`|\\w+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &line : sql.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = firstToken.match(line);
        if (!m.hasMatch() || bareName(m.captured(1)).compare(field, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype comment = line.indexOf(QStringLiteral("--"));
        return comment < 0 ? QString() : line.mid(comment + 2).trimmed();
    }
    return QString();
}

} // namespace

QString FieldDescription(Database &db, const QString &table, const QString &field)
{
    const QString own = commentOf(tableSql(db, table), field);
    // An archive made before its columns were described takes the descriptions of the program's script.
    return own.isEmpty() ? commentOf(scriptTableSql(db, table), field) : own;
}

ExcelLinks FillTargetFields(Database &db, const QString &table, const QString &excluded, const QString &included,
                            const std::vector<ExcelFieldDescription> &descriptions)
{
    ExcelLinks links;
    for (const DbTypes::FieldInfo &info : db.columns(table)) {
        if (namedIn(excluded, info.name) && !namedIn(included, info.name))
            continue;
        QString description;
        for (const ExcelFieldDescription &d : descriptions)
            if (d.field.compare(info.name, Qt::CaseInsensitive) == 0)
                description = d.description;
        // An entry passed with an empty description counts as none, so the database is still
        // asked.
        if (description.isEmpty())
            description = FieldDescription(db, table, info.name);
        if (!description.isEmpty())
            links.push_back({info.name, description, {}, {}});
    }
    return links;
}

// False also answers an empty column name. The new state is "1" without a look at any sheet;
// MarkPresentColumns sets it by the real columns.
bool AddLink(ExcelLinkEntry &entry, const QString &column)
{
    if (column.isEmpty() || entry.columns.contains(column))
        return false;
    entry.columns.append(column);
    entry.states.append(QStringLiteral("1"));
    return true;
}

// The first entry with this description decides the result, and both lists lose the same index so
// that they stay parallel.
bool RemoveLink(ExcelLinks &links, const QString &description, const QString &column)
{
    for (ExcelLinkEntry &entry : links) {
        if (entry.description != description)
            continue;
        const qsizetype at = entry.columns.indexOf(column);
        if (at < 0)
            return false;
        entry.columns.removeAt(at);
        entry.states.removeAt(at);
        return true;
    }
    return false;
}

// Names are compared without case: links to "A" and "B" against a sheet with only "a" give "1" and
// "0", anyPresent true and allPresent false. With no links at all the starting values remain, so
// allPresent is true while anyPresent is false.
SchemePresence MarkPresentColumns(ExcelLinks &links, const QStringList &sheetColumns)
{
    SchemePresence presence;
    for (ExcelLinkEntry &entry : links) {
        entry.states.clear();
        for (const QString &column : entry.columns) {
            const bool present = sheetColumns.contains(column, Qt::CaseInsensitive);
            entry.states.append(present ? QStringLiteral("1") : QStringLiteral("0"));
            presence.anyPresent = presence.anyPresent || present;
            presence.allPresent = presence.allPresent && present;
        }
    }
    return presence;
}

} // namespace ExcelCopy
