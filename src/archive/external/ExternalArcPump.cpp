/*
 * Carries rows between two SQLite archives through a temporary scratch file. A ScratchSession
 * opens the file, and a ScratchLink attaches it to one archive's connection, first to the source
 * to stage rows, then to the receiver to insert them. The current scratch database is shared
 * through static variables, so there is one at a time. A link has to be gone before the session
 * closes or renews the file under it.
 */
#include "archive/external/ExternalArcPump.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/TempDatabase.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/PendingError.h"

#include <QSet>
#include <QStringList>

namespace mdlExternalArc {
namespace {

Database *&scratchDb()
{
    static Database *db = nullptr;
    return db;
}

// Whether a session here opened the current scratch file (and so deletes it).
bool &scratchOwned()
{
    static bool owned = false;
    return owned;
}

// Fixed schema name of the attached file. A connection can hold just one link at a time, as a
// second ATTACH under the same name fails.
const char *const kAlias = "pump";

// The scratch file is private and thrown away when closed, and its connections
// take turns: no wait for the disk, and no write-ahead log, whose pages would
// all be written into the file once more when it is closed, just before it is
// deleted.
const bool kThrowaway = true;

QStringList scratchColumns(Database &target, const QString &scratch)
{
    QStringList names;
    SqliteStatement st(target.handle(), QStringLiteral("PRAGMA %1.table_info(%2)")
                                            .arg(QLatin1String(kAlias), SqliteStatement::quotedName(scratch)));
    while (st.step())
        names << st.value(1).toString();
    return names;
}

// Names are stored in upper case because SQLite ignores case in column names; look-ups must use
// upper case too.
QSet<QString> targetColumns(Database &target, const QString &table)
{
    QSet<QString> names;
    for (const auto &field : target.columns(table))
        names.insert(field.name.toUpper());
    return names;
}

bool run(Database &db, const QString &sql)
{
    SqliteStatement st(db.handle(), sql);
    if (!st.isValid())
        return false;
    while (st.step()) {
    }
    return !st.failed();
}

} // namespace

ScratchSession::ScratchSession()
{
    // An inner session joins the file already open and does not own it, so its end leaves the
    // outer session's tables alone.
    if (scratchDb())
        return;
    Database *db = nullptr;
    if (TempDatabase::OpenTempDatabase(db, kThrowaway)) {
        scratchDb() = db;
        scratchOwned() = true;
        m_owner = true;
    }
}

ScratchSession::~ScratchSession()
{
    if (!m_owner)
        return;
    TempDatabase::CloseTempDatabase();
    scratchDb() = nullptr;
    scratchOwned() = false;
}

bool ScratchSession::ok() const
{
    return scratchDb() != nullptr;
}

// Replaces the file with an empty one; tables staged before are lost. A session that does not own
// the file leaves it in place.
bool ScratchSession::renew()
{
    if (!m_owner)
        return ok();
    TempDatabase::CloseTempDatabase();
    scratchDb() = nullptr;
    scratchOwned() = false;
    Database *db = nullptr;
    if (!TempDatabase::OpenTempDatabase(db, kThrowaway)) {
        // Ownership is given up so that the destructor does not close the database a second time.
        m_owner = false;
        return false;
    }
    scratchOwned() = true;
    scratchDb() = db;
    return true;
}

Database *ScratchSession::current()
{
    return scratchDb();
}

bool ScratchSession::discardsTables()
{
    return scratchDb() && scratchOwned();
}

// Adds the table's autoincrement columns, which the receiver must number itself. With an
// autoincrement column ID, "Counter" becomes "Counter,ID"; if that column is Counter, the list
// stays as it is.
QString withOwnKeys(Database &db, const QString &table, const QString &leftOut)
{
    QStringList fields = leftOut.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const auto &field : db.columns(table))
        if (field.autoIncrement && !fields.contains(field.name, Qt::CaseInsensitive))
            fields << field.name;
    PendingError::clear();
    return fields.join(QLatin1Char(','));
}

// The SET clause changes the scratch copy, not the source. If it fails, the copy is dropped, so no
// half-prepared table remains.
bool StageTable(Database &source, const QString &table, const QString &where, const QString &dropped,
                const QString &setClause, QString &scratch)
{
    scratch.clear();
    if (!TempDatabase::CopyToTempTable(QStringLiteral("SaveAs_"), scratch, source, table, where, dropped))
        return false;
    if (setClause.isEmpty())
        return true;
    if (TempDatabase::ExecuteTempSql(QStringLiteral("UPDATE ") + zavUtilitiesDB::BracketFieldName(scratch)
                                     + QStringLiteral(" SET ") + setClause))
        return true;
    TempDatabase::DropTempTable(scratch);
    return false;
}

ScratchLink::ScratchLink(Database &target, const QString &scratchFile) : m_target(target)
{
    SqliteStatement st(target.handle(), QStringLiteral("ATTACH DATABASE ?1 AS ") + QLatin1String(kAlias));
    // ATTACH returns no row, so success is a step() of false without a failure.
    m_attached = st.isValid() && st.bind(1, scratchFile) && !st.step() && !st.failed();
}

ScratchLink::~ScratchLink()
{
    if (m_attached)
        run(m_target, QStringLiteral("DETACH DATABASE ") + QLatin1String(kAlias));
    PendingError::clear();
}

// Call before a transaction begins: SQLite does not change these settings inside one. Only the
// scratch schema is affected, and with its journal in memory a rollback still works.
void ScratchLink::relax()
{
    if (!m_attached)
        return;
    run(m_target, QStringLiteral("PRAGMA %1.journal_mode = MEMORY").arg(QLatin1String(kAlias)));
    run(m_target, QStringLiteral("PRAGMA %1.synchronous = OFF").arg(QLatin1String(kAlias)));
    PendingError::clear();
}

bool ScratchLink::stage(const QString &table, const QString &where, const QString &scratch)
{
    if (!m_attached)
        return false;
    // The link's connection is here the source archive, its main schema. CREATE TABLE AS keeps
    // column names and values but no keys or autoincrement. The condition is pasted in as SQL, so
    // the caller must quote its values.
    return run(m_target, QStringLiteral("CREATE TABLE %1.%2 AS SELECT * FROM main.%3 WHERE %4")
                             .arg(QLatin1String(kAlias), SqliteStatement::quotedName(scratch),
                                  SqliteStatement::quotedName(table), where));
}

int ScratchLink::store(const QString &scratch, const QString &table, const QString &storedWhere)
{
    return insert(scratch, table, storedWhere, QString(), QString(), QString(), {});
}

int ScratchLink::storeRenumbered(const QString &scratch, const QString &table, const QString &map, const QString &key,
                                 const QString &externalKey, const QStringList &leftOut)
{
    return insert(scratch, table, QString(), map, key, externalKey, leftOut);
}

// Returns 0 on success, else an error code. With key ND, external key ExternalND and the pair 5 to
// 12 in the map, a row with ND 5 is stored with ND 12 and ExternalND 5.
int ScratchLink::insert(const QString &scratch, const QString &table, const QString &storedWhere, const QString &map,
                        const QString &key, const QString &externalKey, const QStringList &leftOut)
{
    if (!m_attached) {
        PendingError::clear();
        return 3044;
    }
    const QStringList columns = scratchColumns(m_target, scratch);
    const QSet<QString> known = targetColumns(m_target, table);
    const QString rows = QLatin1String(kAlias) + QLatin1Char('.') + SqliteStatement::quotedName(scratch);
    QStringList targets;
    QStringList values;
    for (const QString &column : columns) {
        // Tested before the look-up in the receiver, so a left-out column may be missing there.
        if (leftOut.contains(column, Qt::CaseInsensitive))
            continue; // made anew by the receiving table
        if (!known.contains(column.toUpper())) {
            PendingError::clear();
            return 3127; // a column the receiving table does not have
        }
        const QString name = SqliteStatement::quotedName(column);
        targets << name;
        if (!map.isEmpty() && column.compare(key, Qt::CaseInsensitive) == 0)
            values << QStringLiteral("m.NewND");
        else if (!externalKey.isEmpty() && column.compare(externalKey, Qt::CaseInsensitive) == 0)
            values << QStringLiteral("s.") + SqliteStatement::quotedName(key);
        else
            values << QStringLiteral("s.") + name;
    }
    if (targets.isEmpty()) {
        PendingError::clear();
        return 3078; // no such table in the receiving archive, or no scratch rows at all
    }
    QString from = rows + QStringLiteral(" AS s");
    // An inner join: rows whose number is not in the map are not stored. OldND is the map's
    // primary key, so no row is doubled.
    if (!map.isEmpty())
        from += QStringLiteral(" JOIN %1.%2 AS m ON m.OldND = s.%3")
                    .arg(QLatin1String(kAlias), SqliteStatement::quotedName(map), SqliteStatement::quotedName(key));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5")
                            .arg(SqliteStatement::quotedName(table), targets.join(QLatin1Char(',')),
                                 values.join(QLatin1Char(',')), from,
                                 storedWhere.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + storedWhere);
    if (run(m_target, sql))
        return 0;
    // The number is read before it is cleared. If none was recorded, 3000 stands in, because 0
    // would tell the caller that the rows were stored.
    const int number = PendingError::number();
    PendingError::clear();
    return number != 0 ? number : 3000;
}

} // namespace mdlExternalArc
