/*
 * Opens an SQLite file through a Qt connection of its own, takes the raw sqlite3 handle from it
 * and works on that handle. Jet SQL enters by execute, which translates it, attaches the external
 * files it names and hands the result to runStatements; executeScript hands SQLite text there
 * directly. Schema look-ups and change marks use leased statements, and columns and key lists are
 * cached; schemaChanged drops these caches together. A successful open has to come before the
 * rest, and close ends the statements before it releases the connection.
 */
#include "foundation/db/Database.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/RecordsetReaders.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/AppFolders.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <atomic>

namespace {

// Holds the open databases: open adds the object as its last step and close takes it out, so an
// open that failed is not listed.
QList<Database *> &registry()
{
    static QList<Database *> list;
    return list;
}

bool &sharedFlag()
{
    static bool shared = false;
    return shared;
}

int &busyTimeout()
{
    static int ms = 2000;
    return ms;
}

// The counter gives each opening a name of its own, because addDatabase with a name already in use
// would replace that other connection.
QString newConnectionName()
{
    static std::atomic<int> counter {0};
    return QStringLiteral("zilmor-db-%1").arg(++counter);
}

const QString storedQueriesTable = QStringLiteral("StoredQueries");

bool isSchemaStatement(const QString &sql)
{
    const QStringView head = QStringView(sql).left(8);
    for (const char *word : {"CREATE", "ALTER", "DROP"})
        if (head.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// A double-quoted name that names nothing is an error, as in Jet, never a text
// constant that makes [NOSUCH] = 'NOSUCH' true on every row.
bool refuseQuotedStrings(sqlite3 *db)
{
    // SQLite has separate switches for queries and changes (DML) and for schema statements (DDL).
    // A library that knows neither returns an error, and open then fails.
    return sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) == SQLITE_OK
        && sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr) == SQLITE_OK;
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    close();
}

QString Database::baseName() const
{
    return QFileInfo(m_fileName).completeBaseName();
}

bool Database::open(const QString &fileName, const Options &options)
{
    // Lets one object be opened again, and leaves m_db null, which is how the failure check
    // further down recognises a connection that was not prepared.
    close();
    const QFileInfo info(fileName);
    // Asked before Qt opens the file, since opening creates a missing one and the answer would
    // then be true every time.
    const bool existed = info.exists();
    if (!options.create && !existed) {
        DbFailure::raise(3024, QStringLiteral("Не найден файл '%1'.").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    m_connection = newConnectionName();
    {
        // The QSqlDatabase copy lives in this inner block so that it is gone before
        // removeDatabase, which must not run while a copy of the connection is still held.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(fileName);
        QStringList connectOptions {QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout())};
        if (options.readOnly)
            connectOptions << QStringLiteral("QSQLITE_OPEN_READONLY");
        db.setConnectOptions(connectOptions.join(QLatin1Char(';')));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            const int code = e.nativeErrorCode().toInt();
            // Sets the error number from SQLite's code, or from SQLITE_CANTOPEN when the driver
            // gave none; the next statement keeps that number and replaces the text with the
            // driver's words and the file name.
            DbFailure::raise(nullptr, code ? code : SQLITE_CANTOPEN);
            PendingError::set(PendingError::number(),
                              e.text() + QStringLiteral(" '") + QDir::toNativeSeparators(fileName) + QLatin1Char('\''));
            // When the folder exists but refuses a new file, the failure is reported as the
            // folder's; a missing folder keeps the first error.
            if (PendingError::number() == 3024 && !options.readOnly && info.absoluteDir().exists()
                && !folderTakesNewFiles(info.absolutePath()))
                raiseFolderNotWritable(info.absolutePath(), info.fileName());
        } else {
            // The driver hands its handle over inside a QVariant, so the type name is checked
            // before the cast. m_db receives the pointer only when the functions and the quoting
            // rule are in place as well.
            const QVariant h = db.driver()->handle();
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 && JetFunctions::registerOn(db)
                && refuseQuotedStrings(*static_cast<sqlite3 *const *>(h.constData())))
                m_db = *static_cast<sqlite3 *const *>(h.constData());
            else
                DbFailure::raise(3000, QStringLiteral("Не удалось подготовить соединение с базой данных."));
        }
    }
    if (!m_db) {
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
        return false;
    }
    // Kept absolute, so attach finds files beside this one even after the working directory has
    // changed.
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    m_options = options;
    // A database made here is its user's alone; its journals, made from now on, take its modes.
    if (!existed)
        AppFolders::keepPrivate(m_fileName);
    // SQLite reads a file only when a statement needs it, so a file that is no database may pass
    // the opening above and fail here.
    if (!applyPragmas()) {
        qint32 number = PendingError::number();
        QString text = PendingError::description();
        if ((number == 3024 || number == 3027) && !options.readOnly && !folderTakesNewFiles(info.absolutePath())) {
            raiseFolderNotWritable(info.absolutePath(), info.fileName());
            number = PendingError::number();
            text = PendingError::description();
        }
        // Number and text were saved before this call and are set again after it, so the caller
        // gets the reason for the failed open whatever close does to the pending error.
        close();
        PendingError::set(number, text);
        return false;
    }
    static quint64 openings = 0;
    // Tells this opening from an earlier one of an object at the same address; ifStillOpen
    // compares it.
    m_serial = ++openings;
    registry().append(this);
    return true;
}

bool Database::applyPragmas()
{
    // Both settings belong to the connection, not the file, so they are made at each opening. A
    // negative cache_size counts KiB: -32768 is 32 MiB.
    QStringList pragmas {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA cache_size = -32768")};
    // WAL needs memory shared by all processes using the file, which a network folder cannot give,
    // so a shared file gets a rollback journal with full syncing. A throwaway file gives up
    // surviving a crash for speed. A read-only one keeps its journal mode, as changing it may
    // write to the file.
    if (!m_options.readOnly) {
        if (m_options.throwaway)
            pragmas << QStringLiteral("PRAGMA journal_mode = MEMORY") << QStringLiteral("PRAGMA synchronous = OFF");
        else if (sharedOnNetwork())
            pragmas << QStringLiteral("PRAGMA journal_mode = DELETE") << QStringLiteral("PRAGMA synchronous = FULL");
        else
            pragmas << QStringLiteral("PRAGMA journal_mode = WAL") << QStringLiteral("PRAGMA synchronous = NORMAL");
    }
    if (m_options.exclusive)
        pragmas << QStringLiteral("PRAGMA locking_mode = EXCLUSIVE");
    for (const QString &p : pragmas) {
        SqliteStatement st(m_db, p);
        if (!st.isValid())
            return false;
        while (st.step()) {
        }
        if (st.failed())
            return false;
    }
    return true;
}

void Database::close()
{
    if (!m_connection.isEmpty()) {
        // The order matters: the object leaves the registry first, the recordsets are told while
        // the handle still works, and the kept statements go before the connection, because SQLite
        // does not fully close one that still has prepared statements.
        registry().removeAll(this);
        RecordsetReaders::closing(m_db); // recordsets keep their rows when the file closes
        m_columns.clear();
        m_statements.clear();
        m_keptKeys.clear();
        m_db = nullptr;
        {
            // The false keeps Qt from opening the connection again just to hand it out.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
    }
    m_transactionDepth = 0;
    m_attached = 0;
}

bool Database::execute(const QString &jetSql, const QVariantList &values)
{
    m_affected = 0;
    if (!m_db) {
        DbFailure::raise(3420, QStringLiteral("База данных не открыта."));
        return false;
    }
    // A statement run again and again (in a loop of inserts) skips even the translator's cache.
    if (m_lastJetSql.isNull() || jetSql != m_lastJetSql) {
        // A null QString equals an empty one, so without the isNull test an empty first statement
        // would take the unfilled m_lastTranslation for its own.
        m_lastTranslation = JetSql::translate(jetSql);
        m_lastJetSql = jetSql;
    }
    const JetSql::Translation t = m_lastTranslation;
    if (!t.ok) {
        DbFailure::raise(3075, QStringLiteral("Синтаксическая ошибка в выражении запроса '%1': %2").arg(jetSql, t.error));
        return false;
    }
    if (!t.externalFiles.isEmpty() && !attach(t.externalFiles))
        return false;
    // A statement that names external files is not kept: detachAll removes its aliases right
    // after, and the next statement may attach other files under the same ones.
    const bool ok = runStatements(t.sql, values, t.externalFiles.isEmpty());
    if (!t.externalFiles.isEmpty())
        detachAll();
    return ok;
}

bool Database::executeScript(const QString &sqliteSql, const QVariantList &values)
{
    m_affected = 0;
    if (!m_db) {
        DbFailure::raise(3420, QStringLiteral("База данных не открыта."));
        return false;
    }
    return runStatements(sqliteSql, values);
}

// SELECT ... INTO makes its table with the declared types of the columns it copies,
// which SQLite's own CREATE TABLE ... AS would lose; its texts compare as every text does.
bool Database::createTableAs(const QString &target, const QString &select, const QVariantList &values)
{
    QStringList columns;
    {
        // Only prepared, never stepped: the column names and declared types are known without
        // reading a row. The block ends the statement before CREATE TABLE changes the schema.
        SqliteStatement st(m_db, select);
        if (!st.isValid())
            return false;
        for (int c = 0; c < st.columnCount(); ++c) {
            columns << SqliteStatement::quotedName(st.columnName(c)) + QLatin1Char(' ')
                    + DbTypes::withTextCollation(st.declaredType(c));
        }
    }
    // target is used as it stands, because the pattern in runStatements captures it with its
    // quotes and any schema prefix.
    return runStatements(QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                             + QLatin1Char(')'), {})
        && runStatements(QStringLiteral("INSERT INTO ") + target + QLatin1Char(' ') + select, values);
}

bool Database::runStatements(const QString &sql, const QVariantList &values, bool kept)
{
    // The first capture is the table name, plain or quoted, with an optional schema before a dot;
    // the second is the whole SELECT. From CREATE TABLE "My list" AS SELECT Name FROM Firms come
    // "My list" with its quotes and SELECT Name FROM Firms.
    static const QRegularExpression selectInto(QStringLiteral(
        "^CREATE TABLE ((?:\"(?:[^\"]|\"\")*\"|[^\\s\"(]+)(?:\\.(?:\"(?:[^\"]|\"\")*\"|[^\\s\"(]+))?) AS (SELECT\\b.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    // Only a text that begins so can match: the others are spared the match.
    if (sql.startsWith(QLatin1String("CREATE TABLE "))) {
        // A semicolon anywhere in the SELECT, even inside a text constant, sends the statement to
        // the loop below, since another statement may follow it. The comma expression drops the
        // caches after a success and yields true.
        if (const auto m = selectInto.match(sql); m.hasMatch() && !m.captured(2).contains(QLatin1Char(';')))
            return createTableAs(m.captured(1), m.captured(2), values) && (schemaChanged(), true);
    }
    QString rest = sql;
    bool schema = false;
    while (!rest.isEmpty()) {
        // Each pass compiles the first statement of rest, and tail gives what follows it.
        // Statements that ran before a failing one stay done unless the caller has begun a
        // transaction.
        StatementCache::Lease st(m_statements, m_db, rest, kept);
        if (!st->isValid() && !st->failed())
            break; // only blanks or comments were left
        if (!st->isValid())
            return false;
        if (!values.isEmpty()) {
            // The same values go to each statement of the text, not the next part of the list. The
            // count is the highest parameter number in this statement: 2 for one that uses ?1 and
            // ?2.
            const int wanted = sqlite3_bind_parameter_count(st->handle());
            if (!st->bindAll(values, wanted))
                return false;
        }
        schema = schema || isSchemaStatement(rest);
        while (st->step()) {
        }
        if (st->failed())
            return false;
        m_affected += sqlite3_changes(m_db);
        rest = st->tail();
    }
    // Done after the loop, when its leases have been given back, because schemaChanged clears the
    // cache they come from.
    if (schema)
        schemaChanged();
    return true;
}

bool Database::beginTrans()
{
    // IMMEDIATE takes the write lock at once, so a file busy with another writer fails here and
    // not at the first change. Inner levels are savepoints named after the depth before the
    // increase: the second beginTrans makes level1 and leaves the depth at 2.
    if (m_transactionDepth == 0 && !runStatements(QStringLiteral("BEGIN IMMEDIATE"), {}))
        return false;
    if (m_transactionDepth > 0 && !runStatements(QStringLiteral("SAVEPOINT level%1").arg(m_transactionDepth), {}))
        return false;
    ++m_transactionDepth;
    return true;
}

bool Database::commitTrans()
{
    if (m_transactionDepth == 0)
        return false;
    // At depth 2 this releases level1, which merges the inner work into the outer transaction;
    // only the COMMIT at depth 1 makes it lasting.
    const bool ok = m_transactionDepth == 1 ? runStatements(QStringLiteral("COMMIT"), {})
                                            : runStatements(QStringLiteral("RELEASE level%1").arg(m_transactionDepth - 1), {});
    // A COMMIT refused because the file is busy leaves the transaction open, so the depth stays
    // and the caller can commit again or roll back.
    if (ok)
        --m_transactionDepth;
    return ok;
}

bool Database::rollback()
{
    if (m_transactionDepth == 0)
        return false;
    // Lowered first, so that it equals the number in the savepoint's name: from depth 2 it becomes
    // 1 and level1 is undone.
    --m_transactionDepth;
    if (m_transactionDepth == 0)
        return runStatements(QStringLiteral("ROLLBACK"), {});
    // ROLLBACK TO undoes the work but leaves the savepoint standing; RELEASE removes it.
    return runStatements(QStringLiteral("ROLLBACK TO level%1").arg(m_transactionDepth), {})
        && runStatements(QStringLiteral("RELEASE level%1").arg(m_transactionDepth), {});
}

Database::ChangeMark Database::changeMark() const
{
    if (!m_db)
        return {};
    // A query, so no recordset still reading has to end for it; the pragma
    // itself, which costs a quarter of its table-valued form.
    StatementCache::Lease st(m_statements, m_db, QStringLiteral("PRAGMA data_version"));
    const qint64 version = st->step() ? sqlite3_column_int64(st->handle(), 0) : -1;
    return {qint64(sqlite3_total_changes64(m_db)), version};
}

Database::KeyMark Database::keyMark() const
{
    // The schema version is added because CREATE, ALTER and DROP do not count as row changes of
    // this connection. m_db is not tested here; the callers do that.
    StatementCache::Lease st(m_statements, m_db, QStringLiteral("PRAGMA schema_version"));
    const qint64 schema = st->step() ? sqlite3_column_int64(st->handle(), 0) : -1;
    return {changeMark(), schema};
}

bool Database::keptKeys(const QString &sql, const QVariantList &values, QVector<qint64> &keys) const
{
    const auto it = m_keptKeys.constFind(sql);
    if (!m_db || it == m_keptKeys.constEnd() || it->values != values)
        return false;
    const KeyMark mark = keyMark();
    // Marks holding -1 are refused before the comparison, since two unreadable marks would be
    // equal and prove nothing.
    if (mark.change.version < 0 || mark.schema < 0 || !(it->mark == mark)) {
        m_keptKeys.remove(sql);
        return false;
    }
    keys = it->keys;
    return true;
}

void Database::keepKeys(const QString &sql, const QVariantList &values, const QVector<qint64> &keys) const
{
    if (!m_db || keys.size() < kKeptKeysFrom)
        return;
    // The mark is taken now, not when the keys were read, so the caller has to hand them over
    // before anything else writes to the file; a change in between would count as already seen.
    const KeyMark mark = keyMark();
    if (mark.change.version < 0 || mark.schema < 0)
        return;
    constexpr int kLists = 4;
    // At most four query texts are kept. The one that gives way is the first in the container's
    // own order, not necessarily the oldest; new values for a known text replace its entry.
    if (!m_keptKeys.contains(sql) && m_keptKeys.size() >= kLists)
        m_keptKeys.erase(m_keptKeys.begin());
    m_keptKeys.insert(sql, {values, mark, keys});
}

QStringList Database::tableNames() const
{
    QStringList names;
    // The underscore is escaped because LIKE takes it for any character: unescaped, the pattern
    // would also hide a table named sqlite1.
    SqliteStatement st(m_db, QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (st.step())
        names << st.value(0).toString();
    return names;
}

// A table of the file found by SQLite's own look-up in the schema it holds, after a kept statement that
// reads nothing has brought that schema up to the file (another connection may have changed it): no
// scan of sqlite_master. Views, and the schema tables under their own names, are left to the scan.
bool Database::schemaHoldsTable(const QString &table) const
{
    if (table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    StatementCache::Lease current(m_statements, m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE 0"));
    if (!current->isValid() || sqlite3_step(current->handle()) != SQLITE_DONE)
        return false; // the scan tells, and reports what went wrong
    const QByteArray utf8 = table.toUtf8();
    // With a null column name SQLite only tells whether the table exists, and gives an error for a
    // view. "main" keeps tables of attached files out.
    return sqlite3_table_column_metadata(m_db, "main", utf8.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

// Found in the schema SQLite holds, else by the scan (a kept statement, with the name as ?1): a view,
// or a table whose schema could not be brought up to the file.
bool Database::inSchema(const QString &table, const QString &scan) const
{
    if (!m_db || table.isEmpty())
        return false;
    if (schemaHoldsTable(table))
        return true;
    // A name that does not exist comes here too, so a negative answer costs both look-ups.
    StatementCache::Lease st(m_statements, m_db, scan);
    st->bind(1, table);
    return st->step();
}

bool Database::tableExists(const QString &table) const
{
    // Asked before every archive number that is given out.
    return inSchema(table, QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE"));
}

// Unlike tableExists, this answers false for a view.
bool Database::isTable(const QString &table) const
{
    // Asked at every open of an updatable recordset.
    return inSchema(table, QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
}

const QList<DbTypes::FieldInfo> Database::columns(const QString &table) const
{
    // SQLite ignores the case of table names, so Firms and FIRMS share one entry.
    const QString key = table.toUpper();
    if (const auto it = m_columns.constFind(key); it != m_columns.constEnd())
        return *it;
    QList<DbTypes::FieldInfo> out;
    // The empty answer is not cached, so a table that another connection creates later is still
    // found.
    if (!tableExists(table))
        return out;
    SqliteStatement st(m_db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)"));
    st.bind(1, table);
    int keys = 0;
    while (st.step()) {
        DbTypes::FieldInfo f = DbTypes::fromDeclaredType(st.value(0).toString(), st.value(1).toString());
        f.required = st.value(2).toInt() != 0;
        const QVariant def = st.value(3);
        if (!DbTypes::isNull(def))
            f.defaultValue = def;
        f.table = table;
        // pk is the column's place in the primary key, counted from 1, or 0 outside it. SQLite
        // numbers new rows itself only for a single key column declared exactly INTEGER; INT does
        // not count.
        if (st.value(4).toInt() > 0) {
            ++keys;
            f.autoIncrement = st.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
        out << f;
    }
    // With PRIMARY KEY (A, B) on two INTEGER columns, both were marked in the loop and both are
    // cleared here.
    if (keys > 1)
        for (auto &f : out)
            f.autoIncrement = false;
    m_columns.insert(key, out);
    return out;
}

QStringList Database::indexNames(const QString &table) const
{
    QStringList names;
    // The list includes the indexes SQLite makes by itself for UNIQUE and PRIMARY KEY constraints.
    SqliteStatement st(m_db, QStringLiteral("SELECT name FROM pragma_index_list(?1)"));
    st.bind(1, table);
    while (st.step())
        names << st.value(0).toString();
    return names;
}

void Database::schemaChanged()
{
    // Without this, columns would go on describing a table as it was before an ALTER.
    m_columns.clear();
    m_statements.clear();
    m_keptKeys.clear();
}

bool Database::queryExists(const QString &name) const
{
    // A file without stored queries is an ordinary case; without this test the SELECT below could
    // not be prepared.
    if (!tableExists(storedQueriesTable))
        return false;
    // Asked for every query of the report catalogue at start-up: the statement is kept.
    StatementCache::Lease st(m_statements, m_db, QStringLiteral("SELECT 1 FROM StoredQueries WHERE Name = ?1 COLLATE NOCASE"));
    st->bind(1, name);
    return st->step();
}

QString Database::querySql(const QString &name) const
{
    if (!tableExists(storedQueriesTable))
        return QString();
    StatementCache::Lease st(m_statements, m_db, QStringLiteral("SELECT SQL FROM StoredQueries WHERE Name = ?1 COLLATE NOCASE"));
    st->bind(1, name);
    return st->step() ? st->value(0).toString() : QString();
}

bool Database::setQuerySql(const QString &name, const QString &jetSql)
{
    // The text begins with CREATE, so each call drops the caches, even when the table already
    // exists.
    if (!runStatements(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS StoredQueries (Name VARCHAR(64) PRIMARY KEY COLLATE NOCASE, SQL TEXT)"), {}))
        return false;
    // Names differing only in case are one query: saving qryA over QRYA replaces the SQL and keeps
    // the spelling QRYA.
    return runStatements(QStringLiteral("INSERT INTO StoredQueries (Name, SQL) VALUES (?1, ?2) "
                                        "ON CONFLICT(Name) DO UPDATE SET SQL = excluded.SQL"),
                         {name, jetSql});
}

QStringList Database::queryNames() const
{
    QStringList names;
    if (!tableExists(storedQueriesTable))
        return names;
    SqliteStatement st(m_db, QStringLiteral("SELECT Name FROM StoredQueries ORDER BY Name"));
    while (st.step())
        names << st.value(0).toString();
    return names;
}

bool Database::folderTakesNewFiles(const QString &folder)
{
    // Tries a real file instead of reading permission flags; the temporary file is deleted when
    // probe goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.zilmor-probe-XXXXXX"));
    return probe.open();
}

void Database::raiseFolderNotWritable(const QString &folder, const QString &fileName)
{
    DbFailure::raise(3051, QStringLiteral("Нет права записи в папку '%1': база данных '%2' не может работать без "
                                          "файлов журнала рядом с собой. Разрешите запись в эту папку или укажите другую.")
                               .arg(QDir::toNativeSeparators(folder), fileName));
}

QString Database::resolveFile(const QString &path, const QString &relativeTo)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The drive is cut off and the rest is kept: C:\Data\Firms.mdb becomes /Data/Firms.mdb.
    if (p.size() > 2 && p.at(1) == QLatin1Char(':')) // a drive letter of an old setting
        p = p.mid(2);
    QFileInfo info(p);
    if (info.isRelative() && !relativeTo.isEmpty())
        info = QFileInfo(QDir(relativeTo), p);
    if (info.exists())
        return info.absoluteFilePath();
    const QDir folder = info.absoluteDir();
    const QString base = info.completeBaseName();
    // Names are compared without case, first the file's own, then its base with .db: for Firms.mdb
    // a present FIRMS.MDB wins over firms.db. If neither is there, the path comes back although no
    // such file exists.
    const QStringList wanted {info.fileName(), base + QStringLiteral(".db")};
    const QStringList present = folder.entryList(QDir::Files);
    for (const QString &w : wanted)
        for (const QString &name : present)
            if (name.compare(w, Qt::CaseInsensitive) == 0)
                return folder.absoluteFilePath(name);
    return info.absoluteFilePath();
}

bool Database::attach(const QStringList &files)
{
    detachAll();
    const QString here = QFileInfo(m_fileName).absolutePath();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = resolveFile(files.at(i), here);
        // Tested beforehand because ATTACH can create a missing file as an empty database instead
        // of failing.
        if (!QFileInfo::exists(file)) {
            DbFailure::raise(3024, QStringLiteral("Не найден файл '%1'.").arg(QDir::toNativeSeparators(file)));
            detachAll();
            return false;
        }
        if (!runStatements(QStringLiteral("ATTACH DATABASE ?1 AS ") + JetSql::externalAlias(i + 1), {file}, false)) {
            detachAll();
            return false;
        }
        // Counted after each success, so detachAll removes exactly the aliases that were made,
        // numbered from 1.
        m_attached = i + 1;
    }
    return true;
}

void Database::detachAll()
{
    for (int i = m_attached; i >= 1; --i) {
        SqliteStatement st(m_db, QStringLiteral("DETACH DATABASE ") + JetSql::externalAlias(i));
        st.step();
    }
    m_attached = 0;
}

Database *Database::ifStillOpen(Database *db, quint64 serial)
{
    // db may point to an object already deleted: contains compares addresses only, and the serial
    // is read after the registry has confirmed the object. A different serial means it was opened
    // anew since the caller noted it.
    return db && registry().contains(db) && db->m_serial == serial ? db : nullptr;
}

QList<Database *> Database::openDatabases()
{
    // Returned as a copy, so a caller can close databases while going through the list.
    return registry();
}

void Database::setSharedOnNetwork(bool shared)
{
    // Read by applyPragmas during open, so it has to be set before; a database already open keeps
    // its journal mode.
    sharedFlag() = shared;
}

bool Database::sharedOnNetwork()
{
    return sharedFlag();
}

void Database::setBusyTimeoutMs(int ms)
{
    // Used for connections opened from now on; those already open keep the timeout they were
    // given.
    busyTimeout() = ms;
}
