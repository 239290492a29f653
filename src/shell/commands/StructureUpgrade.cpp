/*
 * Compares a database with a template database and applies the differences. run opens both,
 * returns early when needsChanges finds nothing, and otherwise backs the target up, switches two
 * settings and calls apply inside a transaction. apply first rebuilds tables whose collations or
 * keys differ, then walks the template's objects, creating the absent ones and adding columns to
 * existing tables, and finishes with orphaned rows, stored queries and the version row. Names are
 * matched in upper case throughout. Helpers report failure by returning false, which run turns
 * into a rollback; the counters gather in the Result passed down by reference.
 */
#include "shell/commands/StructureUpgrade.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"
#include "shell/commands/ArchiveDocumentRows.h"
#include "shell/commands/SchemaTemplates.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

namespace StructureUpgrade {

namespace {

// A row of sqlite_master. For an index or trigger, table is the table it belongs to; for a table
// it equals name. The sql text is what recreates the object in another database.
struct SchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

// Tables come first, then indexes, then views and triggers, each group by rowid, so running the
// statements in list order never makes an index before its table. Indexes SQLite makes itself for
// UNIQUE or PRIMARY KEY have no sql and are left out, since creating the table brings them back.
// The escaped underscore keeps LIKE from treating it as a wildcard.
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

// SQLite compares object names without case, so the set holds them in upper case; every lookup in
// it must upper-case its name too.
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

// Adds the template's columns one ALTER TABLE at a time, at the end of the table and in the
// template's order. The default is already SQL text (a quoted literal, for instance), so it is
// appended as it stands. A failure midway leaves earlier columns added until run rolls back.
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

// The collation a column compares its texts by ("BINARY" unless declared).
QString collationOf(Database &db, const QString &table, const QString &column)
{
    const char *collation = nullptr;
    // The byte arrays are named variables because the call takes raw pointers into them, which
    // must stay valid until it returns.
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    if (sqlite3_table_column_metadata(db.handle(), "main", t.constData(), c.constData(), nullptr, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK || !collation)
        return QStringLiteral("BINARY");
    return QString::fromUtf8(collation).toUpper();
}

// Whether a column the database shares with the template compares its texts
// otherwise: a file made before the text columns ignored case.
bool comparesOtherwise(Database &target, Database &model, const QString &table)
{
    QSet<QString> present;
    for (const Column &c : columnsOf(target, table))
        present.insert(c.name.toUpper());
    for (const Column &c : columnsOf(model, table))
        if (present.contains(c.name.toUpper()) && collationOf(model, table, c.name) != collationOf(target, table, c.name))
            return true;
    return false;
}

// The columns of the table's primary key, in the key's order (upper case).
QStringList keyOf(Database &db, const QString &table)
{
    QStringList key;
    SqliteStatement st(db.handle(), QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"));
    st.bind(1, table);
    while (st.step())
        key << st.value(0).toString().toUpper();
    return key;
}

// Whether the table is made anew from the template: its texts compare otherwise, or it is keyed
// otherwise (an invoice keyed by its number alone, before its parts had their own rows).
bool needsRebuild(Database &target, Database &model, const QString &table)
{
    // The key lists are compared in order and length: a key of (A) against (A, B), or (A, B)
    // against (B, A), means a rebuild. ALTER TABLE can change neither a key nor a collation, hence
    // the new table.
    return comparesOtherwise(target, model, table) || keyOf(target, table) != keyOf(model, table);
}

QList<SchemaObject> objectsOfTable(const QList<SchemaObject> &objects, const QString &table, const QString &type)
{
    QList<SchemaObject> out;
    for (const SchemaObject &o : objects)
        if (o.type == type && o.table.compare(table, Qt::CaseInsensitive) == 0)
            out << o;
    return out;
}

// One working name serves every rebuild, because tables are rebuilt one after another and the
// final rename frees the name again.
const QString rebuiltName = QStringLiteral("zilmor_rebuilt_table");

// The template's table under the name of the table being rebuilt, with the
// columns of the database that the template lacks added at its end.
bool createRebuilt(Database &target, Database &model, const SchemaObject &wanted)
{
    // Captures the table name in any of three spellings: double-quoted with doubled inner quotes,
    // in square brackets, or bare up to a space or parenthesis. In CREATE TABLE [Goods Items]
    // (...) group 1 is [Goods Items], brackets included, so the replacement below swaps the whole
    // token.
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|[^\\s(]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(wanted.sql);
    if (!m.hasMatch())
        return false;
    QString sql = wanted.sql;
    // Just the captured name is replaced, not every occurrence: a reference of the table to itself
    // further on must keep the real name, which becomes right again after the rename.
    sql.replace(m.capturedStart(1), m.capturedLength(1), SqliteStatement::quotedName(rebuiltName));
    if (!target.executeScript(sql))
        return false;
    QSet<QString> modelColumns;
    for (const Column &c : columnsOf(model, wanted.name))
        modelColumns.insert(c.name.toUpper());
    for (const Column &c : columnsOf(target, wanted.name)) {
        if (modelColumns.contains(c.name.toUpper()))
            continue;
        QString add = QStringLiteral("ALTER TABLE ") + SqliteStatement::quotedName(rebuiltName) + QStringLiteral(" ADD COLUMN ")
            + SqliteStatement::quotedName(c.name) + QLatin1Char(' ') + c.type;
        // The extra column keeps the collation it had in the database; BINARY is SQLite's default
        // and needs no clause. Without this the copied column would compare its texts differently
        // from before.
        const QString collation = collationOf(target, wanted.name, c.name);
        if (collation != QLatin1String("BINARY"))
            add += QStringLiteral(" COLLATE ") + collation;
        if (!c.defaultValue.isEmpty())
            add += QStringLiteral(" DEFAULT ") + c.defaultValue;
        if (!target.executeScript(add))
            return false;
    }
    return true;
}

// Makes the table anew from the template and copies every row into it; its
// indexes are made again (the template's where it has them), so that they
// order the texts as the columns now compare them.
bool rebuildTable(Database &target, Database &model, const SchemaObject &wanted, const QList<SchemaObject> &before)
{
    const QList<SchemaObject> modelIndexes = objectsOfTable(objectsOf(model), wanted.name, QStringLiteral("index"));
    QStringList names;
    // The list holds the database's own columns, including those the template lacks. Columns that
    // exist just in the template are not named in the INSERT and so take their defaults.
    for (const Column &c : columnsOf(target, wanted.name))
        names << SqliteStatement::quotedName(c.name);
    const QString columns = names.join(QStringLiteral(", "));
    const QString table = SqliteStatement::quotedName(wanted.name);
    // The order matters: the old table must be read before it is dropped, and dropped before its
    // name can be taken by the new one. Columns are named on both sides because their positions
    // may differ. If a key column now ignores case, rows whose keys differ by case alone collide
    // and the INSERT fails, which ends the whole upgrade.
    if (!createRebuilt(target, model, wanted)
        || !target.executeScript(QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(rebuiltName) + QStringLiteral(" (")
                                 + columns + QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM ") + table)
        || !target.executeScript(QStringLiteral("DROP TABLE ") + table)
        || !target.executeScript(QStringLiteral("ALTER TABLE ") + SqliteStatement::quotedName(rebuiltName)
                                 + QStringLiteral(" RENAME TO ") + table))
        return false;
    // DROP TABLE took the table's indexes and triggers with it, so they are recreated from the
    // list made beforehand. An index the template also has takes the template's text; the others
    // keep their own. Indexes the template alone has are added later by apply.
    for (const QString &type : {QStringLiteral("index"), QStringLiteral("trigger")}) {
        for (const SchemaObject &o : objectsOfTable(before, wanted.name, type)) {
            QString sql = o.sql;
            for (const SchemaObject &m : modelIndexes)
                if (m.name.compare(o.name, Qt::CaseInsensitive) == 0)
                    sql = m.sql;
            if (!target.executeScript(sql))
                return false;
        }
    }
    return true;
}

bool rebuildWhereNeeded(Database &target, Database &model)
{
    // Must be read before the first rebuild, while the indexes and triggers still exist. One list
    // serves all tables, since rebuilding a table drops the indexes and triggers of that table
    // alone.
    const QList<SchemaObject> before = objectsOf(target);
    const QSet<QString> present = namesOf(before);
    for (const SchemaObject &o : objectsOf(model)) {
        if (o.type != QLatin1String("table") || !present.contains(o.name.toUpper())
            || !needsRebuild(target, model, o.name))
            continue;
        if (!rebuildTable(target, model, o, before))
            return false;
        target.schemaChanged();
    }
    return true;
}

// Queries are matched by name: one the database already has keeps its text even where the
// template's differs.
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
    // An empty Config gets a new row; otherwise the row with the lowest rowid is overwritten and
    // any further rows stay as they are. A template without Config, or with no row in it, leaves
    // the version alone and counts as success.
    const bool empty = count.step() && count.value(0).toInt() == 0;
    return target.executeScript(empty ? QStringLiteral("INSERT INTO Config (Major, Minor, Revision) VALUES (?1, ?2, ?3)")
                                      : QStringLiteral("UPDATE Config SET Major = ?1, Minor = ?2, Revision = ?3 "
                                                       "WHERE rowid = (SELECT min(rowid) FROM Config)"),
                                version);
}

// A table the database gets from its template gets the template's rows too (the classifiers and
// default lists a reference database ships with); the tables of an archive's template have none.
bool copyTemplateRows(Database &target, Database &model, const QString &table)
{
    SqliteStatement rows(model.handle(), QStringLiteral("SELECT * FROM ") + SqliteStatement::quotedName(table));
    if (!rows.isValid())
        return false;
    QStringList columns;
    QStringList marks;
    // Builds matching lists of names and numbered parameters: for three columns the statement ends
    // in VALUES (?1, ?2, ?3), and values are bound in the same order.
    for (int c = 0; c < rows.columnCount(); ++c) {
        columns << SqliteStatement::quotedName(rows.columnName(c));
        marks << QStringLiteral("?%1").arg(c + 1);
    }
    const QString insert = QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(table) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
        + QLatin1Char(')');
    while (rows.step()) {
        QVariantList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values << rows.value(c);
        if (!target.executeScript(insert, values))
            return false;
    }
    // step returns false at the end of the rows and also on an error; this check tells them apart,
    // so a partly read table isn't taken as fully copied.
    return !rows.failed();
}

bool apply(Database &target, Database &model, Result &result)
{
    // Rebuilding comes first because it may create template columns and drops indexes; the list of
    // present names below is read afterwards and so describes the rebuilt database.
    if (!rebuildWhereNeeded(target, model))
        return false;
    const QList<SchemaObject> wanted = objectsOf(model);
    const QSet<QString> present = namesOf(objectsOf(target));
    for (const SchemaObject &o : wanted) {
        if (o.name.compare(QLatin1String("StoredQueries"), Qt::CaseInsensitive) == 0 && present.contains(o.name.toUpper()))
            continue;
        // Absent objects are created in the order objectsOf gives. Template rows go in right after
        // their table, before its indexes and triggers exist, so no trigger fires for them. Of the
        // objects already present, just tables are changed; an index, view or trigger of the same
        // name keeps its text.
        if (!present.contains(o.name.toUpper())) {
            if (!target.executeScript(o.sql))
                return false;
            if (o.type == QLatin1String("table")) {
                ++result.tablesAdded;
                if (!copyTemplateRows(target, model, o.name))
                    return false;
            }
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
    // Decides whether run does anything at all, so any new kind of change made in apply needs a
    // matching test here, or it would be skipped for databases that differ in nothing else.
    // Objects, columns and queries that the database has beyond the template do not count as
    // differences.
    const QSet<QString> present = namesOf(objectsOf(target));
    for (const SchemaObject &o : objectsOf(model)) {
        if (!present.contains(o.name.toUpper()))
            return true;
        if (o.type != QLatin1String("table"))
            continue;
        if (needsRebuild(target, model, o.name))
            return true;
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
    // Versions are compared as text, such as 4.12.7 against 4.12.5, so a database newer than its
    // template also counts as different.
    return versionText(target) != versionText(model);
}

// A consistent copy of the whole database, also of what still stands in its WAL file.
bool backUp(Database &target, Result &result)
{
    const QFileInfo info(target.fileName());
    result.backupFile = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
        + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".bak");
    // VACUUM INTO refuses a target file that already has content, so a taken name gets -2, -3 and
    // so on. For archive.db the names run archive_yyyyMMdd-HHmmss.bak, then the same with -2
    // before the extension.
    for (int n = 2; QFileInfo::exists(result.backupFile); ++n)
        result.backupFile = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
            + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + QString::number(n)
            + QStringLiteral(".bak");
    if (!target.executeScript(QStringLiteral("VACUUM INTO ?1"), {result.backupFile}))
        return false;
    AppFolders::keepPrivate(result.backupFile);
    return true;
}

} // namespace

// On return, ok decides: the counters and backupFile may be filled even when the upgrade failed,
// because the rollback undoes the database but not the Result.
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
    // The backup has to come before beginTrans, as SQLite refuses VACUUM inside a transaction.
    // Without a backup nothing is changed.
    if (!backUp(target, result))
        return result;
    // Rebuilding a table drops it: with the foreign keys on, that would delete
    // the rows of every table referring to it. Both settings hold only outside
    // a transaction.
    if (!target.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON")))
        return result;
    if (!target.beginTrans())
        return result;
    if (apply(target, model, result) && target.commitTrans()) {
        result.ok = true;
        return result;
    }
    // The error is saved and set again around the rollback, which could otherwise replace it; the
    // caller shows this pending error as the reason.
    const qint32 number = PendingError::number();
    const QString text = PendingError::description();
    target.rollback();
    PendingError::set(number, text);
    return result;
}

} // namespace StructureUpgrade
