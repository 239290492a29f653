/*
 * Wraps the opening of databases and recordsets and the running of statements in one pattern: try,
 * let ErrorHandle ask the user about a failure, and try again as long as the answer is Retry. The
 * opening functions return false without clearing the failure themselves, while ExecuteSqlSafe and
 * ExecuteQueryDef clear it once the user declines another try. The value readers build on
 * OpenRecordsetSafe. The rest checkpoints write-ahead logs, points stored queries at other folders
 * and looks up tables, fields, indexes, queries and relations by name.
 */
#include "foundation/db/zavUtilitiesDBEngine.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace zavUtilitiesDB {

namespace {

// Retry runs the step afresh, so the failure it answered is no longer pending.
bool retrying(int answer)
{
    // Any answer but Retry leaves the failure pending, and the caller decides whether to clear it
    // or pass it on.
    if (answer != ErrorHandle::Retry)
        return false;
    PendingError::clear();
    return true;
}

} // namespace

bool OpenRecordsetSafe(Database &db, std::unique_ptr<Recordset> &recordset, const QString &sql,
                       const QString &place, bool abortRetryIgnore, int type, bool noHandler,
                       const QVariantList &values)
{
    for (;;) {
        // The old recordset is released before the new one opens, so it holds nothing the new one
        // may need, and after a failure the caller's pointer is null.
        recordset.reset();
        recordset = Recordset::open(db, sql, type, values);
        if (recordset)
            return true;
        // With noHandler no box is shown and there is no second try; the failure stays pending for
        // the caller to read.
        if (noHandler || !retrying(ErrorHandle::HandleDbError(place, abortRetryIgnore)))
            return false;
    }
}

bool OpenQueryDefSafe(Database &db, const QString &queryName, std::unique_ptr<Recordset> &recordset,
                      const QString &place, bool abortRetryIgnore, int type)
{
    for (;;) {
        recordset.reset();
        // The query is looked up again on each pass, so a Retry finds one that was added or
        // changed meanwhile.
        if (db.queryExists(queryName))
            recordset = Recordset::open(db, db.querySql(queryName), type);
        else
            DbFailure::raise(3265, QStringLiteral("Запрос '%1' не найден.").arg(queryName));
        if (recordset)
            return true;
        if (!retrying(ErrorHandle::HandleDbError(place, abortRetryIgnore)))
            return false;
    }
}

bool OpenDatabaseSafe(std::unique_ptr<Database> &db, const QString &fileName, bool exclusive, bool readOnly,
                      const QString &place, bool abortRetryIgnore)
{
    Database::Options options;
    options.exclusive = exclusive;
    options.readOnly = readOnly;
    for (;;) {
        // A connection the caller still holds is closed first; otherwise it could stand in the way
        // of an exclusive open of the same file.
        db.reset();
        auto opened = std::make_unique<Database>();
        if (opened->open(fileName, options)) {
            // Ownership passes to the caller only after a successful open; a Database that failed
            // to open is destroyed with the local pointer.
            db = std::move(opened);
            return true;
        }
        if (!retrying(ErrorHandle::HandleDbError(place, abortRetryIgnore)))
            return false;
    }
}

bool ExecuteSqlSafe(Database &db, const QString &sql, const QString &place, const QVariantList &values)
{
    // A statement of SQLite runs whole or not at all, as the engine's fail-on-error option asked.
    for (;;) {
        if (db.execute(sql, values))
            return true;
        // Here the failure ends with this function: after any answer but Retry it is cleared, and
        // the caller has only the false result.
        if (!retrying(ErrorHandle::HandleDbError(place, false))) {
            PendingError::clear();
            return false;
        }
    }
}

bool ExecuteQueryDef(Database &db, const QString &queryName, const QString &callerName, const QVariantList &values)
{
    const QString place = QStringLiteral(" in ") + callerName;
    for (;;) {
        if (db.queryExists(queryName)) {
            // Translated only to count the parameters; the stored text itself is what gets
            // executed.
            const JetSql::Translation t = JetSql::translate(db.querySql(queryName));
            // Too few values end the call at once, without raising a failure or showing a box.
            if (t.parameters.size() > values.size())
                return false;
            // Values are matched by position and surplus ones are cut off: with two parameters and
            // three values, the first two are passed.
            if (db.execute(db.querySql(queryName), values.mid(0, t.parameters.size())))
                return true;
        } else {
            DbFailure::raise(3265, QStringLiteral("Запрос '%1' не найден.").arg(queryName));
        }
        if (!retrying(ErrorHandle::HandleDbError(place))) {
            PendingError::clear();
            return false;
        }
    }
}

QVariant SqlSelectValue(Database &db, const QString &sql, bool noHandler)
{
    std::unique_ptr<Recordset> rs;
    if (!OpenRecordsetSafe(db, rs, sql, QStringLiteral("SqlSelectValue ") + sql, false, Recordset::Snapshot, noHandler))
        return DbTypes::null();
    // No row gives the same null as a failed open, so the result alone does not tell the two
    // apart.
    if (rs->isEOF() || rs->fieldCount() == 0)
        return DbTypes::null();
    const QVariant v = rs->value(0);
    // An invalid value stands for a failed read, not for a database null. With noHandler it is
    // returned as it is, so the caller can tell the difference.
    if (!v.isValid() && !noHandler) {
        PendingError::clear();
        return DbTypes::null();
    }
    return v;
}

bool SqlSelectValues(Database &db, const QString &sql, bool throughReader, QVariantList &values)
{
    std::unique_ptr<Recordset> rs;
    if (!OpenRecordsetSafe(db, rs, sql, QStringLiteral("SqlSelectValues ") + sql, false, Recordset::Snapshot))
        return false;
    // No row is a success and leaves the values untouched, so the caller can fill the list with
    // defaults beforehand.
    if (rs->isEOF())
        return true;
    // The caller sizes the list to say how many fields it wants. With three entries and a row of
    // two fields, the first two are filled and the third keeps its value.
    const int n = std::min(int(values.size()), rs->fieldCount());
    for (int i = 0; i < n; ++i) {
        Field field(rs.get(), i);
        const QVariant v = throughReader ? GetFieldValue(field) : field.value();
        if (!v.isValid() && PendingError::isSet()) {
            ErrorHandle::ShowError(QStringLiteral("SqlSelectValues"));
            PendingError::clear();
            // Entries before this one have already been overwritten, so after false the list may
            // be partly new.
            return false;
        }
        values[i] = v;
    }
    return true;
}

void FreeDbLocks()
{
    for (Database *db : Database::openDatabases())
        FreeDbLocks(*db);
}

void FreeDbLocks(Database &db)
{
    // A passive checkpoint moves what it can from the write-ahead log into the database without
    // waiting for readers or writers. The result is ignored, since whatever is left can be moved
    // by a later checkpoint. Inside a transaction it is not attempted.
    if (db.handle() && !db.isReadOnly() && !db.inTransaction())
        sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

Database *FindOpenDatabase(const QString &name)
{
    // The first match wins. The pointer is not owned by the caller and is good only while that
    // database object lives.
    for (Database *db : Database::openDatabases())
        if (db->baseName().compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void RelinkExternalQueries(Database &db, const std::function<QString(const QString &word)> &folderOf)
{
    static const QString prefix = QStringLiteral("fromin_");
    for (const QString &name : db.queryNames()) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The word runs from the prefix to the next underscore, or to the end without one:
        // "fromin_Main_Orders" and "fromin_MAIN" both give "main".
        const qsizetype end = name.indexOf(QLatin1Char('_'), prefix.size());
        const QString word = name.mid(prefix.size(), end < 0 ? -1 : end - prefix.size()).toLower();
        const QString folder = folderOf ? folderOf(word) : QString();
        // No folder for the word, or no folderOf at all, leaves the query as it is.
        if (folder.isEmpty())
            continue;
        QString sql = db.querySql(name);
        // RelinkInClause changes sql in place, and the query is stored again only when it reports
        // success.
        if (zavUtilities::RelinkInClause(sql, folder))
            db.setQuerySql(name, sql);
        PendingError::clear(); // one query's failure never stops the others
    }
}

bool TableExists(const QString &name, Database &db)
{
    return db.tableExists(name);
}

bool FieldExists(const QString &name, Recordset &recordset, Field *field)
{
    const Field found(recordset, name);
    // The caller's field is overwritten even when nothing was found, so it must be judged by the
    // return value.
    if (field)
        *field = found;
    return found.isValid();
}

bool FieldExists(const QString &name, Database &db, const QString &table)
{
    // Names of other lengths differ in any case: a table of some 300 columns is looked over quickly.
    for (const auto &column : db.columns(table))
        if (column.name.size() == name.size() && column.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IndexExists(const QString &name, Database &db, const QString &table)
{
    // Case is ignored, as SQLite does with index names.
    for (const QString &index : db.indexNames(table))
        if (index.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool QueryExists(const QString &name, Database &db)
{
    return db.queryExists(name);
}

bool RelationExists(const QString &name, Database &db)
{
    // An empty name would leave the pattern below without anything to identify the relation.
    if (name.isEmpty() || !db.isOpen())
        return false;
    // For a relation R1 this finds CONSTRAINT "R1" FOREIGN KEY, as well as [R1] and the bare name,
    // but not CONSTRAINT R1 CHECK. The name is escaped so that its special characters are matched
    // literally.
    const QRegularExpression named(QStringLiteral("\\bCONSTRAINT\\s+(?:\"%1\"|\\[%1\\]|%1)\\s+(?:FOREIGN\\s+KEY|REFERENCES)\\b")
                                       .arg(QRegularExpression::escape(name)),
                                   QRegularExpression::CaseInsensitiveOption);
    // SQLite's own list of foreign keys does not give constraint names, so the stored CREATE TABLE
    // texts are searched instead.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL"));
    while (st.step())
        if (named.match(st.value(0).toString()).hasMatch())
            return true;
    return false;
}

Field GetFieldByName(const QString &name, Recordset &recordset)
{
    const Field field(recordset, name);
    // A name that is not found gives a default Field, not one still tied to the recordset.
    return field.isValid() ? field : Field();
}

bool TryGetField(Recordset &recordset, const QString &name, Field &field)
{
    // Replaces the caller's field in either case; after false it holds the empty one.
    field = GetFieldByName(name, recordset);
    return field.isValid();
}

bool IsAutoIncrField(const Field &field)
{
    return field.isAutoIncrement();
}

} // namespace zavUtilitiesDB
