#include "shell/commands/StructureUpgrade.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "shell/commands/ArchiveDocumentRows.h"
#include "shell/commands/SchemaTemplates.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace StructureUpgrade {

namespace {

struct SchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

QList<SchemaObject> objectsOf(Database &db)
{
    QList<SchemaObject> out;
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END, rowid"));
    while (st.step())
        out << SchemaObject {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString()};
    return out;
}

QSet<QString> namesOf(const QList<SchemaObject> &objects)
{
    QSet<QString> names;
    for (const auto &o : objects)
        names.insert(o.name.toUpper());
    return names;
}

struct Column
{
    QString name;
    QString type;
    QString defaultValue; // the declared default as SQL text, or empty
};

QList<Column> columnsOf(Database &db, const QString &table)
{
    QList<Column> out;
    SqliteStatement st(db.handle(), QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?1)"));
    st.bind(1, table);
    while (st.step())
        out << Column {st.value(0).toString(), st.value(1).toString(),
                       DbTypes::isNull(st.value(2)) ? QString() : st.value(2).toString()};
    return out;
}

bool addMissingColumns(Database &target, Database &model, const QString &table, Result &result)
{
    QSet<QString> present;
    for (const Column &c : columnsOf(target, table))
        present.insert(c.name.toUpper());
    for (const Column &c : columnsOf(model, table)) {
        if (present.contains(c.name.toUpper()))
            continue;
        QString sql = QStringLiteral("ALTER TABLE ") + SqliteStatement::quotedName(table) + QStringLiteral(" ADD COLUMN ") + SqliteStatement::quotedName(c.name)
            + QLatin1Char(' ') + c.type;
        if (!c.defaultValue.isEmpty())
            sql += QStringLiteral(" DEFAULT ") + c.defaultValue;
        if (!target.executeScript(sql))
            return false;
        ++result.columnsAdded;
    }
    return true;
}

bool copyMissingQueries(Database &target, Database &model)
{
    for (const QString &name : model.queryNames())
        if (!target.queryExists(name) && !target.setQuerySql(name, model.querySql(name)))
            return false;
    return true;
}

bool copyVersion(Database &target, Database &model)
{
    if (!model.tableExists(QStringLiteral("Config")))
        return true;
    SqliteStatement st(model.handle(), QStringLiteral("SELECT Major, Minor, Revision FROM Config LIMIT 1"));
    if (!st.step())
        return true;
    const QVariantList version {st.value(0), st.value(1), st.value(2)};
    SqliteStatement count(target.handle(), QStringLiteral("SELECT Count(*) FROM Config"));
    const bool empty = count.step() && count.value(0).toInt() == 0;
    return target.executeScript(empty ? QStringLiteral("INSERT INTO Config (Major, Minor, Revision) VALUES (?1, ?2, ?3)")
                                      : QStringLiteral("UPDATE Config SET Major = ?1, Minor = ?2, Revision = ?3 "
                                                       "WHERE rowid = (SELECT min(rowid) FROM Config)"),
                                version);
}

bool apply(Database &target, Database &model, Result &result)
{
    const QList<SchemaObject> wanted = objectsOf(model);
    const QSet<QString> present = namesOf(objectsOf(target));
    for (const SchemaObject &o : wanted) {
        if (o.name.compare(QLatin1String("StoredQueries"), Qt::CaseInsensitive) == 0 && present.contains(o.name.toUpper()))
            continue;
        if (!present.contains(o.name.toUpper())) {
            if (!target.executeScript(o.sql))
                return false;
            if (o.type == QLatin1String("table"))
                ++result.tablesAdded;
            else if (o.type == QLatin1String("index"))
                ++result.indexesAdded;
        } else if (o.type == QLatin1String("table") && !addMissingColumns(target, model, o.name, result)) {
            return false;
        }
    }
    target.schemaChanged();
    // Rows left under the numbers of documents deleted before their deletion took them along.
    return ArchiveDocumentRows::DeleteOrphanedRows(target) && copyMissingQueries(target, model)
           && copyVersion(target, model);
}

QString versionText(Database &db)
{
    if (!db.tableExists(QStringLiteral("Config")))
        return QString();
    SqliteStatement st(db.handle(), QStringLiteral("SELECT Major, Minor, Revision FROM Config LIMIT 1"));
    return st.step() ? st.value(0).toString() + QLatin1Char('.') + st.value(1).toString() + QLatin1Char('.')
            + st.value(2).toString()
                     : QString();
}

// Whether the template has anything the database lacks.
bool needsChanges(Database &target, Database &model)
{
    const QSet<QString> present = namesOf(objectsOf(target));
    for (const SchemaObject &o : objectsOf(model)) {
        if (!present.contains(o.name.toUpper()))
            return true;
        if (o.type != QLatin1String("table"))
            continue;
        QSet<QString> columns;
        for (const Column &c : columnsOf(target, o.name))
            columns.insert(c.name.toUpper());
        for (const Column &c : columnsOf(model, o.name))
            if (!columns.contains(c.name.toUpper()))
                return true;
    }
    for (const QString &name : model.queryNames())
        if (!target.queryExists(name))
            return true;
    return versionText(target) != versionText(model);
}

// A consistent copy of the whole database, also of what still stands in its WAL file.
bool backUp(Database &target, Result &result)
{
    const QFileInfo info(target.fileName());
    result.backupFile = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
        + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(result.backupFile); ++n)
        result.backupFile = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
            + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + QString::number(n)
            + QStringLiteral(".bak");
    return target.executeScript(QStringLiteral("VACUUM INTO ?1"), {result.backupFile});
}

} // namespace

Result run(const QString &templatePath, const QString &targetPath)
{
    Result result;
    Database model;
    if (!SchemaTemplates::open(templatePath, model))
        return result;
    Database target;
    if (!target.open(targetPath))
        return result;
    if (!needsChanges(target, model)) {
        result.ok = true;
        return result;
    }
    if (!backUp(target, result))
        return result;
    if (!target.beginTrans())
        return result;
    if (apply(target, model, result) && target.commitTrans()) {
        result.ok = true;
        return result;
    }
    const qint32 number = PendingError::number();
    const QString text = PendingError::description();
    target.rollback();
    PendingError::set(number, text);
    return result;
}

} // namespace StructureUpgrade
