/*
 * Moves documents between SQLite databases, either straight from one to another or through a
 * package, an archive that carries the single database QEN.db. Writing starts in runTask, which
 * learns from a task file what to copy and goes on to copyDirect or fillPackage; reading goes
 * through readPackages, one package after another. The work is done by plain functions over
 * Connection, and each run opens its own, so the same code serves a direct call and a worker
 * thread. Databases are joined with ATTACH, and rows enter a destination in one transaction per
 * task or package.
 */
#include "platform/pkx/PkxEngine.h"

#include "foundation/db/SqliteStatement.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/JetSqlTranslator.h"
#include "platform/zip/mdlZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

const QString PkxEngine::kPackageEntry = QStringLiteral("QEN.db");

namespace {

const QString kProgId = QStringLiteral("PKX2005.clsPKX");

// One connection of the bare SQLite interface, private to one run (and one thread).
class Connection
{
public:
    // SQLite refuses to close a connection with open statements, so exec and rows finalize what
    // they prepare before they return.
    ~Connection()
    {
        if (m_db)
            sqlite3_close(m_db);
    }

    bool open(const QString &file, bool create)
    {
        // Without the create flag a missing file is an error instead of a new empty database.
        // Files attached later follow the same rule.
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = QStringLiteral("не удалось открыть БД ") + QDir::toNativeSeparators(file);
            return false;
        }
        // Another program may hold the file: a statement that meets its lock waits up to 15
        // seconds before it fails.
        sqlite3_busy_timeout(m_db, 15000);
        sqlite3_extended_result_codes(m_db, 1);
        // A collation belongs to one connection, so every opened one registers it anew, before its
        // first statement.
        JetFunctions::registerTextCollation(m_db);
        return true;
    }

    bool exec(const QString &sql, const QVariantList &values = {})
    {
        sqlite3_stmt *st = prepare(sql, values);
        if (!st)
            return false;
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
        const bool ok = rc == SQLITE_DONE;
        if (!ok)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        return ok;
    }

    // Rows of a query; an empty list when it failed (error() tells).
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {}, bool *ok = nullptr)
    {
        QList<QVariantList> result;
        sqlite3_stmt *st = prepare(sql, values);
        bool good = st != nullptr;
        int rc = good ? sqlite3_step(st) : SQLITE_ERROR;
        while (good && rc == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << columnValue(st, i);
            result << row;
            rc = sqlite3_step(st);
        }
        // Ending on anything but SQLITE_DONE is a failure, for example a lock met midway. The ok
        // flag tells it apart from a query that found nothing.
        if (good && rc != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            good = false;
        }
        if (st)
            sqlite3_finalize(st);
        if (ok)
            *ok = good;
        return result;
    }

    // The text of the last failure. A later success does not clear it and a later failure replaces
    // it, so read it right after the failed call.
    QString error() const { return m_error; }

private:
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &values)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return nullptr;
        }
        // SQLite counts parameters from 1, the list from 0.
        for (int i = 0; i < values.size(); ++i)
            bind(st, i + 1, values.at(i));
        return st;
    }

    // Whole numbers and booleans are bound as integers, everything else as its text.
    static void bind(sqlite3_stmt *st, int index, const QVariant &value)
    {
        if (value.isNull())
            sqlite3_bind_null(st, index);
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
                 || value.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(st, index, value.toLongLong());
        else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy: the buffer is gone when this block
            // ends, before the statement is stepped.
            sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }

    static QVariant columnValue(sqlite3_stmt *st, int i)
    {
        // The value keeps its stored type, so a whole number read here is bound as an integer
        // again when it is passed on. Blobs fall under the default and are read as text.
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
        }
    }

    sqlite3 *m_db = nullptr;
    QString m_error;
};

struct Column
{
    QString name;
    bool counter = false; // the table's INTEGER PRIMARY KEY, given by the receiving table
};

QList<Column> columnsOf(Connection &c, const QString &schema, const QString &table)
{
    QList<Column> list;
    // table_info gives the name in column 1, the declared type in column 2 and the place in the
    // primary key in column 5. Names cannot be bound as parameters, so they are put into the text,
    // the table's name quoted. An unknown table gives an empty list.
    for (const QVariantList &row : c.rows(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, SqliteStatement::quotedName(table)))) {
        Column col;
        col.name = row.value(1).toString();
        // Being the key is not enough: a TEXT key also has place 1, but SQLite does not number it,
        // so it has to be copied like other columns.
        col.counter = row.value(5).toInt() == 1 && row.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        list << col;
    }
    return list;
}

bool hasColumn(const QList<Column> &columns, const QString &name)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The table's name as the schema spells it; empty when it has no such table.
QString tableIn(Connection &c, const QString &schema, const QString &table)
{
    const auto rows = c.rows(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE").arg(schema),
                             {table});
    return rows.isEmpty() ? QString() : rows.first().value(0).toString();
}

QStringList tablesIn(Connection &c, const QString &schema)
{
    QStringList names;
    for (const QVariantList &row : c.rows(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite%' ORDER BY rowid").arg(schema)))
        names << row.value(0).toString();
    return names;
}

// The columns the two tables share, without the receiving table's counter.
QStringList sharedColumns(Connection &c, const QString &from, const QString &to, const QString &table)
{
    const QList<Column> target = columnsOf(c, to, table);
    const QList<Column> source = columnsOf(c, from, table);
    QStringList names;
    // Copied counter values could meet rows the receiving table already has, so it assigns its
    // own. One list serves both sides of INSERT ... SELECT, so the tables may order their columns
    // differently. With Id (counter), ND and Brutto in the target and ND, Id and Extra in the
    // source, only ND is copied.
    for (const Column &col : target)
        if (!col.counter && hasColumn(source, col.name))
            names << SqliteStatement::quotedName(col.name);
    return names;
}

// How many tables stand above the table through its foreign keys (headers 0, goods 1, goods rows 2).
int depthOf(Connection &c, const QString &schema, const QString &table, int guard = 0)
{
    int depth = 0;
    // Tables that refer to each other in a ring would recurse without end, so the walk gives up
    // after nine levels.
    if (guard > 8)
        return depth;
    for (const QVariantList &row : c.rows(QStringLiteral("PRAGMA %1.foreign_key_list(%2)").arg(schema, SqliteStatement::quotedName(table)))) {
        // foreign_key_list names the parent in column 2. The longest chain counts: a table under
        // both a header (0) and a goods table (1) gets max(1, 2) = 2. A reference to the table
        // itself adds no level.
        const QString parent = row.value(2).toString();
        if (parent.compare(table, Qt::CaseInsensitive) != 0)
            depth = std::max(depth, 1 + depthOf(c, schema, parent, guard + 1));
    }
    return depth;
}

// Puts parents before children, so that a row's foreign key finds its parent already inserted. The
// depths are worked out beforehand to keep queries out of the comparison, and the stable sort
// leaves tables of equal depth in the order given.
QStringList inCopyOrder(Connection &c, const QString &schema, QStringList tables)
{
    QHash<QString, int> depth;
    for (const QString &t : tables)
        depth.insert(t, depthOf(c, schema, t));
    std::stable_sort(tables.begin(), tables.end(), [&](const QString &a, const QString &b) { return depth[a] < depth[b]; });
    return tables;
}

// A Jet row condition over one table, as SQLite text: "SELECT * FROM T WHERE ...".
bool selectUnder(const QString &table, const QString &criteria, QString &sql, QString &error)
{
    QString jet = QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']');
    if (!criteria.trimmed().isEmpty())
        jet += QStringLiteral(" WHERE ") + criteria;
    const JetSql::Translation t = JetSql::translate(jet);
    // The translated text is later built into larger statements that bind no values, so a
    // condition with parameters is refused, as is one that reaches into another database file. A
    // blank condition selects the whole table.
    if (!t.ok || !t.externalFiles.isEmpty() || !t.parameters.isEmpty()) {
        error = QStringLiteral("Недопустимое условие отбора для таблицы ") + table + QStringLiteral(": ") + criteria;
        return false;
    }
    sql = t.sql;
    return true;
}

QString databaseFile(const QString &folder, const QString &name)
{
    return Database::resolveFile(QDir(folder).filePath(name));
}

struct TableTask
{
    QString table;
    QString criteria;
};

// What one task file asks for. dstFile stays empty when the task names no destination folder; that
// matters only to copyDirect, which then fails.
struct Task
{
    QString srcFile;
    QString dstFile;
    bool throughPackage = false;
    QList<TableTask> tables;
};

bool readTask(const QString &taskFile, Task &task, QString &error)
{
    Connection c;
    if (!QFileInfo::exists(taskFile) || !c.open(taskFile, false)) {
        error = QStringLiteral("Не найден файл задания ") + QDir::toNativeSeparators(taskFile);
        return false;
    }
    bool ok = false;
    // Of several active rows the one with the highest rowid counts. Its SrcInfId picks the SRC_INF
    // rows that list the tables and their conditions.
    const auto global = c.rows(QStringLiteral("SELECT SrcPath, SrcName, DstPath, DstName, SrcInfId, ThroughPackage "
                                              "FROM GLOBAL_INF WHERE Active <> 0 ORDER BY rowid DESC LIMIT 1"),
                               {}, &ok);
    if (!ok || global.isEmpty()) {
        error = QStringLiteral("В файле задания нет описания задания (GLOBAL_INF)");
        return false;
    }
    const QVariantList &g = global.first();
    task.srcFile = databaseFile(g.value(0).toString(), g.value(1).toString());
    task.dstFile = g.value(2).toString().isEmpty() ? QString() : databaseFile(g.value(2).toString(), g.value(3).toString());
    task.throughPackage = g.value(5).toInt() != 0;
    const auto rows = c.rows(QStringLiteral("SELECT TABLE_NAME, CRITERIA FROM SRC_INF WHERE SRC_INF_ID = ?1 AND INCLUDED <> 0 "
                                            "ORDER BY rowid"),
                             {g.value(4)}, &ok);
    if (!ok) {
        error = c.error();
        return false;
    }
    // A task without included tables still counts as read here; sourceTables turns it down.
    for (const QVariantList &row : rows)
        task.tables << TableTask {row.value(0).toString(), row.value(1).toString()};
    return true;
}

// The included tables that the source has, under the names it spells them.
bool sourceTables(Connection &src, Task &task, QString &error)
{
    QList<TableTask> present;
    for (const TableTask &t : task.tables) {
        // The source's own spelling is kept because fillPackage compares tbl_name exactly, while a
        // task may write the name in another case. Tables the source lacks are left out silently,
        // and only an empty result is an error.
        const QString name = tableIn(src, QStringLiteral("main"), t.table);
        if (!name.isEmpty())
            present << TableTask {name, t.criteria};
    }
    task.tables = present;
    if (present.isEmpty()) {
        error = QStringLiteral("В источнике нет ни одной из копируемых таблиц");
        return false;
    }
    return true;
}

// The path is bound as a value, but the alias becomes part of the text, so callers pass fixed
// names. An attached database cannot be detached while a transaction holds it, which is why
// callers commit or roll back before DETACH.
bool attach(Connection &c, const QString &file, const QString &alias)
{
    return c.exec(QStringLiteral("ATTACH DATABASE ?1 AS ") + alias, {file});
}

// The package's database: the included tables as the source declares them, filled under their conditions.
bool fillPackage(Connection &src, const Task &task, const QString &packageDb, QString &error)
{
    {
        // The inner block closes this connection before src attaches the same file. The file must
        // exist by then, as src was opened without the create flag.
        Connection pkg;
        if (!pkg.open(packageDb, true)) {
            error = pkg.error();
            return false;
        }
        for (const TableTask &t : task.tables) {
            // The table with its indexes: the unique keys carry the cascades that renumber a package's documents.
            const auto ddl = src.rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL "
                                                     "AND type IN ('table', 'index') ORDER BY type = 'index', rowid"),
                                      {t.table});
            // Tables come first because type = 'index' sorts as 0 before 1. Indexes without SQL
            // text are those SQLite makes itself for keys, and they come along with their table.
            for (const QVariantList &statement : ddl)
                if (!pkg.exec(statement.value(0).toString())) {
                    error = pkg.error();
                    return false;
                }
        }
    }
    if (!attach(src, packageDb, QStringLiteral("pkg")))
        return error = src.error(), false;
    bool ok = src.exec(QStringLiteral("BEGIN"));
    for (const TableTask &t : task.tables) {
        QString select;
        if (!ok || !selectUnder(t.table, t.criteria, select, error))
            return src.exec(QStringLiteral("ROLLBACK")), src.exec(QStringLiteral("DETACH pkg")), false;
        // SELECT * may match by position, since the package's table was made from the source's own
        // definition. The inner table name carries no schema and is therefore found in main, the
        // source, before pkg.
        ok = src.exec(QStringLiteral("INSERT INTO pkg.%1 SELECT * FROM (%2)").arg(SqliteStatement::quotedName(t.table), select));
    }
    ok = ok && src.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        error = src.error();
        src.exec(QStringLiteral("ROLLBACK"));
    }
    src.exec(QStringLiteral("DETACH pkg"));
    return ok;
}

// The key column of a header table, or "" for any other table.
QString headerKey(const QList<Column> &columns)
{
    // A header is recognised by its key together with the matching external-number column. A table
    // with ND but no ExternalND is not one, so its rows are never deleted or renumbered directly.
    if (hasColumn(columns, QStringLiteral("ExternalIE015ID")) && hasColumn(columns, QStringLiteral("IE015ID")))
        return QStringLiteral("IE015ID");
    if (hasColumn(columns, QStringLiteral("ExternalND")) && hasColumn(columns, QStringLiteral("ND")))
        return QStringLiteral("ND");
    return QString();
}

// Rows of the source replace the destination's documents of the same numbers, in one transaction.
bool copyDirect(Connection &src, const Task &task, QString &error)
{
    if (task.dstFile.isEmpty() || !QFileInfo::exists(task.dstFile)) {
        error = QStringLiteral("Не найдена БД назначения ") + QDir::toNativeSeparators(task.dstFile);
        return false;
    }
    if (!attach(src, task.dstFile, QStringLiteral("dst")))
        return error = src.error(), false;
    QHash<QString, QString> criteria;
    QStringList tables;
    for (const TableTask &t : task.tables) {
        // Tables the destination lacks are skipped. The conditions are kept under the
        // destination's spelling, which is the name used from here on.
        const QString name = tableIn(src, QStringLiteral("dst"), t.table);
        if (!name.isEmpty()) {
            tables << name;
            criteria.insert(name, t.criteria);
        }
    }
    // foreign_keys has no effect inside a transaction, so it is set before BEGIN. IMMEDIATE takes
    // the write lock at once, so a wait for another writer happens here and not halfway through
    // the copy.
    bool ok = src.exec(QStringLiteral("PRAGMA foreign_keys = ON")) && src.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const QStringList ordered = inCopyOrder(src, QStringLiteral("dst"), tables);
    // All deletions run before the first insertion; otherwise a later cascade could take away rows
    // just copied.
    for (const QString &t : ordered) {
        QString select;
        ok = ok && selectUnder(t, criteria.value(t), select, error);
        const QString key = headerKey(columnsOf(src, QStringLiteral("dst"), t));
        // Rows depending on a deleted header go with it where the schema cascades. The inner query
        // reads the source, as a bare table name means main before dst. If the source selects
        // documents 5 and 7 and the destination holds 5 and 6, the old 5 is deleted, 6 stays, and
        // 5 and 7 are then inserted.
        if (ok && !key.isEmpty())
            ok = src.exec(QStringLiteral("DELETE FROM dst.%1 WHERE %2 IN (SELECT %2 FROM (%3))").arg(SqliteStatement::quotedName(t), key, select));
    }
    for (const QString &t : ordered) {
        QString select;
        ok = ok && selectUnder(t, criteria.value(t), select, error);
        const QString cols = sharedColumns(src, QStringLiteral("main"), QStringLiteral("dst"), t).join(QLatin1Char(','));
        ok = ok && src.exec(QStringLiteral("INSERT INTO dst.%1 (%2) SELECT %2 FROM (%3)").arg(SqliteStatement::quotedName(t), cols, select));
    }
    ok = ok && src.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        // A refused condition has left its own message, a failed statement has not. The text is
        // taken before ROLLBACK, which could replace it.
        if (error.isEmpty())
            error = src.error();
        src.exec(QStringLiteral("ROLLBACK"));
    }
    src.exec(QStringLiteral("DETACH dst"));
    return ok;
}

bool runTask(const QString &taskFile, const QString &packagePath, const QString &packageFileName, bool deleteTask,
             QString &error)
{
    Task task;
    const bool read = readTask(taskFile, task, error);
    // The task file goes whether or not it could be read. readTask has closed its connection by
    // now, so the file is no longer held open.
    if (deleteTask)
        QFile::remove(taskFile);
    if (!read)
        return false;
    Connection src;
    if (!QFileInfo::exists(task.srcFile) || !src.open(task.srcFile, false)) {
        error = QStringLiteral("Не найдена БД источника ") + QDir::toNativeSeparators(task.srcFile);
        return false;
    }
    if (!sourceTables(src, task, error))
        return false;
    if (!task.throughPackage)
        return copyDirect(src, task, error);
    if (packageFileName.isEmpty() || !QFileInfo(packagePath).isDir()) {
        error = QStringLiteral("Не задана папка или имя файла пакета");
        return false;
    }
    // The package's database is built in a folder that disappears with this object. It carries the
    // name kPackageEntry, which is what the reading side looks for.
    QTemporaryDir work;
    const QString packageDb = work.filePath(PkxEngine::kPackageEntry);
    if (!work.isValid() || !fillPackage(src, task, packageDb, error))
        return false;
    const QString package = QDir(packagePath).filePath(packageFileName);
    if (mdlZip::ZipFiles(package, {packageDb}, false) != mdlZip::Success) {
        // A partly written archive must not stay where it could be picked up as a package.
        QFile::remove(package);
        error = QStringLiteral("Не удалось записать файл пакета ") + QDir::toNativeSeparators(package);
        return false;
    }
    return true;
}

// --- reading ---

// The next archive number of a header table: the sender's number with its last five digits
// replaced by the receiving archive's counter of that journal (Config.Last_<table>), past every number in use.
class Numbering
{
public:
    explicit Numbering(Connection &c) : m_c(c) { }

    QString next(const QString &table, const QString &key, const QString &senderNd)
    {
        // The sender's "UA-1234567" keeps "UA-12"; with the counter at 41 the new number is
        // "UA-1200042". A number of five characters or fewer leaves no prefix.
        const QString prefix = senderNd.size() > 5 ? senderNd.left(senderNd.size() - 5) : QString();
        qint64 &counter = m_counters[table];
        // Zero means the counter has not been read for this table yet. The loop raises it at once,
        // so Config is asked once per table.
        if (counter == 0)
            counter = stored(table);
        for (;;) {
            ++counter;
            const QString nd = prefix + QStringLiteral("%1").arg(counter, 5, 10, QLatin1Char('0'));
            // Numbers given out earlier in this run are still only in the package, so a look into
            // main would not show them; m_given does, ignoring case.
            if (!m_given.contains(nd.toUpper())
                && m_c.rows(QStringLiteral("SELECT 1 FROM main.%1 WHERE %2 = ?1").arg(SqliteStatement::quotedName(table), key), {nd}).isEmpty()) {
                m_given.insert(nd.toUpper());
                return nd;
            }
        }
    }

    // Stores the last counters given out.
    bool save()
    {
        for (auto it = m_counters.begin(); it != m_counters.end(); ++it) {
            const QString col = counterColumn(it.key());
            // Only the last five digits are kept: 100000 is stored as 0, and the next run tries 1
            // again, passing over numbers in use.
            if (!col.isEmpty() && !m_c.exec(QStringLiteral("UPDATE main.Config SET %1 = ?1").arg(col), {it.value() % 100000}))
                return false;
        }
        return true;
    }

private:
    QString counterColumn(const QString &table)
    {
        QString name = table;
        // A leading j is dropped, so a table jIE015 looks for Last_IE015. Without Config or that
        // column, counting starts from 0 and the result is not stored.
        if (name.startsWith(QLatin1Char('j'), Qt::CaseInsensitive))
            name = name.mid(1);
        const QString col = QStringLiteral("Last_") + name;
        const bool known = tableIn(m_c, QStringLiteral("main"), QStringLiteral("Config")).size() > 0
                           && hasColumn(columnsOf(m_c, QStringLiteral("main"), QStringLiteral("Config")), col);
        return known ? col : QString();
    }

    qint64 stored(const QString &table)
    {
        const QString col = counterColumn(table);
        if (col.isEmpty())
            return 0;
        const auto rows = m_c.rows(QStringLiteral("SELECT %1 FROM main.Config LIMIT 1").arg(col));
        return rows.isEmpty() ? 0 : std::max<qint64>(0, rows.first().value(0).toLongLong());
    }

    Connection &m_c;
    QHash<QString, qint64> m_counters;
    QSet<QString> m_given;
};

// Gives the package's documents their new numbers inside the package (the cascades carry the goods),
// the sending numbers going into the external-number column.
bool renumber(Connection &c, const QString &table, const QString &key, Numbering &numbers)
{
    const QString external = key == QLatin1String("ND") ? QStringLiteral("ExternalND") : QStringLiteral("ExternalIE015ID");
    // The old numbers are read in full before the first update, because the updates change the
    // very column being read.
    const auto rows = c.rows(QStringLiteral("SELECT %1 FROM pkg.%2 ORDER BY rowid").arg(key, SqliteStatement::quotedName(table)));
    QStringList olds;
    for (const QVariantList &row : rows)
        olds << row.value(0).toString();
    // Through provisional numbers first, so that no new number meets an old one of the package.
    for (int i = 0; i < olds.size(); ++i)
        if (!c.exec(QStringLiteral("UPDATE pkg.%1 SET %2 = ?1, %3 = ?2 WHERE %2 = ?2").arg(SqliteStatement::quotedName(table), key, external),
                    {QStringLiteral("#pkx#%1").arg(i), olds.at(i)}))
            return false;
    // Take a package with A00001 and A00002 and the counter at 1. The first becomes A00002, a
    // number the second would still bear without the first pass; from #pkx#0 and #pkx#1 they end
    // as A00002 and A00003. The external number was set in the first pass and is left alone here.
    for (int i = 0; i < olds.size(); ++i)
        if (!c.exec(QStringLiteral("UPDATE pkg.%1 SET %2 = ?1 WHERE %2 = ?2").arg(SqliteStatement::quotedName(table), key),
                    {numbers.next(table, key, olds.at(i)), QStringLiteral("#pkx#%1").arg(i)}))
            return false;
    return true;
}

bool readOnePackage(const QString &file, const QString &dstFile, IEventsHandler *handler, QString &error)
{
    const QString shown = QDir::toNativeSeparators(file);
    // Declared before the connections, the folder is destroyed after them, when its files are no
    // longer open.
    QTemporaryDir work;
    QString reason;
    mdlZip::UnzipRules rules;
    rules.names = {PkxEngine::kPackageEntry};
    rules.maxEntrySize = PkxEngine::kMaxPackageEntry;
    if (!work.isValid() || mdlZip::UnzipArchive(file, work.path(), false, rules, &reason) != mdlZip::Success) {
        error = QStringLiteral("Файл ") + shown + QStringLiteral(" не является пакетом: ") + reason;
        return false;
    }
    const QString packageDb = work.filePath(PkxEngine::kPackageEntry);
    Connection check;
    bool ok = QFileInfo::exists(packageDb) && check.open(packageDb, false);
    // integrity_check answers with the single row "ok" for a sound database and with a list of
    // troubles otherwise. It runs on its own connection before the destination is opened.
    const auto verdict = ok ? check.rows(QStringLiteral("PRAGMA integrity_check"), {}, &ok) : QList<QVariantList>();
    if (!ok || verdict.size() != 1 || verdict.first().value(0).toString() != QLatin1String("ok")) {
        error = QStringLiteral("Файл ") + shown + QStringLiteral(" поврежден: база данных пакета не прошла проверку");
        return false;
    }
    Connection c;
    if (!c.open(dstFile, false) || !attach(c, packageDb, QStringLiteral("pkg"))) {
        error = c.error();
        return false;
    }
    QStringList tables;
    for (const QString &t : tablesIn(c, QStringLiteral("pkg"))) {
        const QString name = tableIn(c, QStringLiteral("main"), t);
        // A table is read when the destination has it too and the handler, if there is one, lets
        // it in.
        if (!name.isEmpty() && (!handler || handler->ConvEnabled(t, name)))
            tables << name;
    }
    // Foreign keys must be on before the transaction starts, for renumber relies on cascades to
    // carry a header's new number to its goods.
    ok = c.exec(QStringLiteral("PRAGMA foreign_keys = ON")) && c.exec(QStringLiteral("BEGIN IMMEDIATE"));
    Numbering numbers(c);
    // Numbers are settled inside the package before any row is copied, so the goods arrive already
    // bearing their header's new number. A header table whose key the package lacks is not
    // renumbered.
    for (const QString &t : tables) {
        const QString key = headerKey(columnsOf(c, QStringLiteral("main"), t));
        if (ok && !key.isEmpty() && hasColumn(columnsOf(c, QStringLiteral("pkg"), t), key))
            ok = renumber(c, t, key, numbers);
    }
    if (ok && tables.contains(QStringLiteral("PKX_REPORT"), Qt::CaseInsensitive))
        ok = c.exec(QStringLiteral("UPDATE pkg.PKX_REPORT SET SESSION_ID = ?1"), {QFileInfo(file).fileName()});
    // Parents go in first, since the destination's foreign keys are being checked.
    for (const QString &t : inCopyOrder(c, QStringLiteral("main"), tables)) {
        const QString cols = sharedColumns(c, QStringLiteral("pkg"), QStringLiteral("main"), t).join(QLatin1Char(','));
        ok = ok && c.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM pkg.%1").arg(SqliteStatement::quotedName(t), cols));
    }
    // The counters are stored in the same transaction as the rows, so a failed read uses up no
    // numbers.
    ok = ok && numbers.save() && c.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        error = QStringLiteral("Ошибка при чтении пакета ") + shown + QStringLiteral(": ") + c.error();
        c.exec(QStringLiteral("ROLLBACK"));
    }
    c.exec(QStringLiteral("DETACH pkg"));
    return ok;
}

bool readPackages(const QString &folder, const QString &mask, const QString &dstDir, bool deleteRead,
                  IEventsHandler *handler, QString &error)
{
    const QString dstFile = databaseFile(dstDir, QStringLiteral("QEN.MDB"));
    if (!QFileInfo::exists(dstFile)) {
        error = QStringLiteral("Не найдена БД назначения ") + QDir::toNativeSeparators(dstFile);
        return false;
    }
    const QDir dir(folder);
    const QString pattern = mask.isEmpty() ? QStringLiteral("*") : mask;
    QStringList files;
    // Sorting by name fixes the order in which packages are read and thus the order in which their
    // documents are numbered.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name))
        if (QDir::match(pattern, info.fileName()))
            files << info.absoluteFilePath();
    if (files.isEmpty()) {
        error = QStringLiteral("Не найдены файлы пакетов ") + QDir::toNativeSeparators(dir.filePath(mask));
        return false;
    }
    // Each package commits on its own. The first failure ends the run, but packages read before it
    // stay in the destination and, with deleteRead, their files are already gone.
    for (const QString &file : files) {
        if (!readOnePackage(file, dstFile, handler, error))
            return false;
        if (deleteRead)
            QFile::remove(file);
    }
    return true;
}

} // namespace

PkxEngine::PkxEngine() = default;

PkxEngine::~PkxEngine() = default;

std::unique_ptr<PkxEngine> PkxEngine::create(const QString &progId)
{
    // Any other identifier gives nullptr, which the caller has to check for; letter case does not
    // matter.
    if (progId.compare(kProgId, Qt::CaseInsensitive) != 0)
        return nullptr;
    return std::make_unique<PkxEngine>();
}

void PkxEngine::ExecuteTask(const QString &sTaskFile, const QString &sPackagePath, const QString &sPackageFileName,
                            bool bDeleteTaskAfterExec, bool, bool bPKXRunAsync, QWidget *, int, QString &sErrorText,
                            bool &bResult)
{
    sErrorText.clear();
    if (!bPKXRunAsync) {
        bResult = runTask(sTaskFile, sPackagePath, sPackageFileName, bDeleteTaskAfterExec, sErrorText);
        return;
    }
    // The worker writes the outcome before it ends and the finished block reads it afterwards, so
    // no lock is needed. The arguments are captured by copy because this call returns before the
    // work is done.
    auto outcome = std::make_shared<std::pair<bool, QString>>();
    QThread *thread = QThread::create([=] {
        outcome->first = runTask(sTaskFile, sPackagePath, sPackageFileName, bDeleteTaskAfterExec, outcome->second);
    });
    ++m_running;
    // With this as context and a queued connection, the block runs on the engine's thread, so the
    // worker touches neither m_running nor the handler.
    connect(thread, &QThread::finished, this, [=, this] {
        --m_running;
        thread->deleteLater();
        if (m_handler)
            m_handler->ExecuteTaskCompleted(outcome->first, sPackagePath, sPackageFileName, outcome->second);
    }, Qt::QueuedConnection);
    thread->start();
    // True means only that the work has started; its outcome goes to ExecuteTaskCompleted when a
    // handler is set.
    bResult = true;
}

void PkxEngine::ReadPackages(const QString &sPackagesPath, const QString &sPackagesFileMask,
                             const QString &sDstDatabaseDir, bool bDeleteReadPackages, bool, bool bPKXRunAsync,
                             QWidget *, int, QString &sErrorText, bool &bResult)
{
    sErrorText.clear();
    if (!bPKXRunAsync) {
        // This read runs on the calling thread, so the handler can be asked about each table.
        bResult = readPackages(sPackagesPath, sPackagesFileMask, sDstDatabaseDir, bDeleteReadPackages, m_handler, sErrorText);
        return;
    }
    auto outcome = std::make_shared<std::pair<bool, QString>>();
    QThread *thread = QThread::create([=] {
        // The handler lives on the starting thread: no table is refused during an asynchronous read.
        outcome->first = readPackages(sPackagesPath, sPackagesFileMask, sDstDatabaseDir, bDeleteReadPackages, nullptr,
                                      outcome->second);
    });
    ++m_running;
    // As in ExecuteTask, the completion is handled on the engine's thread once the worker has
    // ended.
    connect(thread, &QThread::finished, this, [=, this] {
        --m_running;
        thread->deleteLater();
        if (m_handler)
            m_handler->ReadPackagesCompleted(outcome->first, sDstDatabaseDir, outcome->second);
    }, Qt::QueuedConnection);
    thread->start();
    // The caller learns here only of the start; the result and the error text go to
    // ReadPackagesCompleted.
    bResult = true;
}
