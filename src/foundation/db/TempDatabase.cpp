/*
 * Runs a scratch SQLite file into which rows are copied, changed and written back.
 * OpenTempDatabase has to come first: it fills the shared record behind state(), that is the
 * connection, the file's path and the list of scratch tables, and the other functions read it.
 * Statements that move rows run on the source's or target's connection and reach the scratch file
 * through an IN clause built from that path. Failures of most steps pass through runStep, where
 * the user's answer decides between another try, going on and giving up. CloseTempDatabase drops
 * the listed tables, closes the connection and then deletes the file.
 */
#include "foundation/db/TempDatabase.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/errors/PlatformFailure.h"
#include "foundation/system/Clock.h"
#include "foundation/text/mdlDirAndFileUtilities.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <functional>

namespace TempDatabase {

namespace {

const int DamagedDatabase = 3049;
const int UnrecognisedFormat = 3343;
// Keeps the name counter between 0 and 9999, so it fits the four digits MakeTempTableName pads it
// to.
const int NameCount = 10000;

struct State
{
    // Made once and never destroyed, so a recordset of the scratch database
    // never holds a dangling database; closing only closes its connection.
    Database *db = nullptr;
    // Set only after a successful open; inScratch() quotes it into statements and
    // CloseTempDatabase deletes the file by it.
    QString path;
    QStringList tables; // the scratch tables made since the database was opened
    // Set once the exit routine is registered, so that opening again does not register it twice.
    bool closesAtExit = false;
};

State &state()
{
    static State s;
    return s;
}

Database &tempDb()
{
    // The object is made on first use and is not open yet; callers that need a connection check
    // isOpen() first.
    if (!state().db)
        state().db = new Database;
    return *state().db;
}

bool isOpen()
{
    return state().db && state().db->isOpen();
}

bool raiseNotOpen()
{
    // Returns false so that a step can hand it straight back to runStep as its own failure.
    DbFailure::raise(3420, QStringLiteral("Временная база данных не открыта."));
    return false;
}

void closeAtExit()
{
    if (state().db)
        state().db->close();
}

// Skipped means the step failed but the user chose to go on. copyRows, appendRows and
// ExecuteTempSql stop only at GaveUp, while CopyToTempTable insists on Done for the table name, as
// nothing can follow without one.
enum class Outcome { Done, Skipped, GaveUp };

// Runs one step inside the retry loop of the error reporter: Retry runs it
// again, Ignore goes on with the next step, Abort and Cancel give up.
Outcome runStep(const std::function<bool()> &step, const QString &place)
{
    for (;;) {
        if (step())
            return Outcome::Done;
        const int answer = ErrorHandle::HandleDbError(place, true);
        if (answer == ErrorHandle::Retry)
            continue;
        // The user has answered the failure, so it must not stay pending; the caller learns of it
        // from the outcome alone.
        PendingError::clear();
        return answer == ErrorHandle::Skip ? Outcome::Skipped : Outcome::GaveUp;
    }
}

QString scratchPath()
{
    // The file name is joined without a separator, so the folder has to end in one. No folder
    // gives an empty path, which openFile turns into a failure.
    const QString folder = mdlDirAndFileUtilities::TempDirectory();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("BUF_QEN.db");
}

// The SQLite files beside a database exist only while a connection uses it.
bool inUse(const QString &path)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    return false;
}

bool removeDatabaseFile(const QString &path)
{
    // Checked before removing, because some systems let an open file be deleted under a live
    // connection.
    if (inUse(path)) {
        PlatformFailure::setFromErrno(EBUSY);
        return false;
    }
    QFile file(path);
    // A file that does not exist counts as removed.
    if (!file.exists() || file.remove())
        return true;
    PlatformFailure::setFromFileError(file.error(), path);
    return false;
}

bool openFile(const QString &path, bool throwaway)
{
    // An empty path comes from scratchPath() finding no folder; it is refused before the
    // connection is touched.
    if (path.isEmpty()) {
        DbFailure::raise(3044, QStringLiteral("Недопустимый путь к базе данных: нет временной папки программы."));
        return false;
    }
    Database::Options options;
    options.create = true;
    options.throwaway = throwaway;
    return tempDb().open(path, options);
}

bool isDamageFailure()
{
    // Only these two failures let OpenTempDatabase delete the file and start afresh; others go to
    // the user.
    return PendingError::number() == DamagedDatabase || PendingError::number() == UnrecognisedFormat;
}

QString inScratch()
{
    return QStringLiteral(" IN ") + zavUtilitiesDB::QuoteSqlText(state().path);
}

QString scratchTable(const QString &name)
{
    return zavUtilitiesDB::BracketFieldName(name);
}

bool executeOn(Database &db, const QString &sql)
{
    // The check is on the scratch database, not on db: even a statement run by another connection
    // names the scratch file in its IN clause.
    return isOpen() ? db.execute(sql) : raiseNotOpen();
}

// The columns of the source with their declared types, so that the copy reads
// back as the source does; empty when the source cannot be read this way.
QString copiedStructure(Database &source, const QString &sourceTable, const QString &name)
{
    // An empty result is no failure here: copyRows then lets SELECT INTO create the table and
    // report what is wrong.
    if (!source.isOpen())
        return QString();
    const JetSql::Translation t = JetSql::translate(QStringLiteral("SELECT * FROM ") + sourceTable
                                                    + QStringLiteral(" WHERE 1=0"));
    if (!t.ok || !t.externalFiles.isEmpty())
        return QString();
    // The statement is prepared but never stepped; the column names and declared types are known
    // without reading a row.
    SqliteStatement st(source.handle(), t.sql);
    if (!st.isValid() || st.columnCount() == 0) {
        PendingError::clear(); // the copy statement itself reports what is wrong
        return QString();
    }
    QStringList columns;
    for (int i = 0; i < st.columnCount(); ++i) {
        const QString type = DbTypes::withTextCollation(st.declaredType(i));
        // A column with no declared type, such as a computed one, is written by its name alone.
        columns << SqliteStatement::quotedName(st.columnName(i)) + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
    }
    return QStringLiteral("CREATE TABLE ") + SqliteStatement::quotedName(name) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool runRaw(Database &db, const QString &sql)
{
    // The CREATE TABLE text is already in SQLite's own form, so it goes to the connection directly
    // instead of through Database::execute.
    SqliteStatement st(db.handle(), sql);
    if (!st.isValid())
        return false;
    while (st.step()) {
    }
    db.schemaChanged();
    return !st.failed();
}

void dropQuietly(const QString &name)
{
    // Used when a copy is being abandoned: a missing table is passed over, and a failed drop is
    // cleared so it does not cover the answer already given.
    if (isOpen() && tempDb().tableExists(name))
        tempDb().execute(QStringLiteral("DROP TABLE ") + scratchTable(name));
    PendingError::clear();
}

void dropFields(const QString &name, const QString &fields)
{
    // Blank pieces are skipped: "ID, ,Note" drops ID and Note.
    for (const QString &field : fields.split(QLatin1Char(','))) {
        if (field.trimmed().isEmpty())
            continue;
        tempDb().execute(QStringLiteral("ALTER TABLE ") + scratchTable(name) + QStringLiteral(" DROP COLUMN ")
                         + zavUtilitiesDB::BracketFieldName(field.trimmed()));
        // A column that cannot be dropped stays in the copy, and the loop goes on with the next
        // one.
        PendingError::clear();
    }
}

bool copyRows(const QString &name, Database &sourceDb, const QString &sourceTable, const QString &where,
              const QString &place)
{
    // A blank condition means no rows here, so only the structure is copied. MakeTempWhereClause
    // does the opposite and takes all rows, so the two cannot be exchanged.
    const QString whereClause = where.trimmed().isEmpty() ? QStringLiteral(" WHERE 1=0")
                                                : QStringLiteral(" WHERE (") + where + QLatin1Char(')');
    bool made = false;
    const Outcome structure = runStep([&] {
        if (!isOpen())
            return raiseNotOpen();
        const QString create = copiedStructure(sourceDb, sourceTable, name);
        // No structure text still counts as a finished step; made stays false and selects the
        // other way of filling below.
        made = !create.isEmpty() && runRaw(tempDb(), create);
        return made || create.isEmpty();
    }, place);
    if (structure == Outcome::GaveUp)
        return false;
    // With the table already made, the rows are inserted into it and the declared types survive.
    // Otherwise SELECT INTO has to create the table itself.
    const QString fill = made
        ? QStringLiteral("INSERT INTO ") + scratchTable(name) + inScratch() + QStringLiteral(" SELECT * FROM ")
            + sourceTable + whereClause
        : QStringLiteral("SELECT * INTO ") + scratchTable(name) + inScratch() + QStringLiteral(" FROM ") + sourceTable
            + whereClause;
    if (runStep([&] { return executeOn(sourceDb, fill); }, place) == Outcome::GaveUp) {
        // The name is not yet in state().tables, so CloseTempDatabase would not drop this table;
        // it has to go here.
        dropQuietly(name);
        return false;
    }
    return true;
}

// written: the database the rows went into.
bool appendRows(Database &db, Database &written, const QString &sql, const QString &place)
{
    if (runStep([&] { return executeOn(db, sql); }, place) == Outcome::GaveUp)
        return false;
    // The checkpoint is for the database that received the rows, which for AppendToTempTable is
    // not the one that ran the statement.
    zavUtilitiesDB::FreeDbLocks(written);
    return true;
}

QString appendFromSql(const QString &tempTable, const QString &targetTable, const QString &where)
{
    return QStringLiteral("INSERT INTO ") + targetTable + QStringLiteral(" SELECT * FROM ") + scratchTable(tempTable)
        + inScratch() + MakeTempWhereClause(where);
}

QString appendFromPlace(const QString &targetTable)
{
    return QStringLiteral("при копировании данных из временной базы в таблицу ") + targetTable;
}

void forget(const QString &name)
{
    QStringList &tables = state().tables;
    // Runs backwards so that removing an entry does not shift those still to be looked at. Case is
    // ignored, as SQLite does with table names.
    for (qsizetype i = tables.size() - 1; i >= 0; --i)
        if (tables.at(i).compare(name, Qt::CaseInsensitive) == 0)
            tables.removeAt(i);
}

} // namespace

bool OpenTempDatabase(Database *&db, bool throwaway)
{
    // The caller's pointer stays null unless the open succeeds. Tables of an earlier use are
    // forgotten without being dropped one by one.
    db = nullptr;
    tempDb().close();
    state().tables.clear();
    state().path.clear();
    // Allows one silent replacement per call; damage met a second time is shown to the user, so
    // the loop cannot go on deleting files.
    bool damageReplaced = false;
    for (;;) {
        // Worked out again on each pass, so a Retry notices a temporary folder that has appeared
        // since.
        const QString path = scratchPath();
        if (openFile(path, throwaway))
            break;
        if (!damageReplaced && isDamageFailure()) {
            // A file left damaged by an earlier use is replaced by a fresh one, silently.
            damageReplaced = true;
            PendingError::clear();
            // If the damaged file cannot be removed, control falls through to the error box below.
            if (removeDatabaseFile(path))
                continue;
        }
        const int answer = ErrorHandle::HandleDbError(QStringLiteral("при открытии базы ") + path, true);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false; // a database that did not open cannot be skipped
    }
    state().path = tempDb().fileName();
    // Qt runs the routine when the application object is destroyed. Without such an object the
    // registration is left to a later open.
    if (!state().closesAtExit && QCoreApplication::instance()) {
        qAddPostRoutine(closeAtExit);
        state().closesAtExit = true;
    }
    zavUtilitiesDB::FreeDbLocks(tempDb());
    db = &tempDb();
    return true;
}

void CloseTempDatabase()
{
    if (!isOpen())
        return;
    zavUtilitiesDB::FreeDbLocks(tempDb());
    // A copy is walked, because DropTempTable takes names out of the shared list through forget().
    const QStringList tables = state().tables;
    for (const QString &name : tables)
        DropTempTable(name);
    state().tables.clear();
    // Saved before the state is cleared. The file is removed only after closing, since the side
    // files of a live connection would make removeDatabaseFile refuse.
    const QString path = state().path;
    tempDb().close();
    state().path.clear();
    if (!removeDatabaseFile(path)) {
        ErrorHandle::ShowError(QStringLiteral("при удалении файла временной базы ") + path);
        PendingError::clear();
    }
}

QString MakeTempTableName(const QString &prefix)
{
    // With the scratch database closed there is nothing to compare with, so the first name is
    // returned unchecked. A name is not reserved by being returned.
    Database *db = isOpen() ? &tempDb() : nullptr;
    if (db)
        db->schemaChanged();
    // The count starts from the time of day in hundredths of a second, rounded: 12:00:00.127 is
    // 43200127 ms, giving 4320013, and the remainder by 10000 is 13, so the name ends in 0013.
    const qint64 hundredths = (Clock::now().time().msecsSinceStartOfDay() + 5) / 10;
    int counter = int(hundredths % NameCount);
    const QString head = prefix + AppDatabases::workPlace() + QLatin1Char('_');
    for (int tries = 0; tries < NameCount; ++tries) {
        const QString name = head + QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0'));
        if (!db || !db->tableExists(name))
            return name;
        // Wraps from 9999 to 0, so the loop tries each number once before giving up with an empty
        // name.
        counter = (counter + 1) % NameCount;
    }
    return QString();
}

bool CopyToTempTable(const QString &prefix, QString &tableName, Database &sourceDb, const QString &sourceTable,
                     const QString &where, const QString &dropFieldList)
{
    const QString place = QStringLiteral("при создании копии таблицы ") + sourceTable + QStringLiteral(" во временной базе");
    // Cleared first, so that after a failure the caller does not hold the name of an earlier
    // table.
    tableName.clear();
    QString name;
    const Outcome named = runStep([&] {
        name = MakeTempTableName(prefix);
        if (!name.isEmpty())
            return true;
        DbFailure::raise(3010, QStringLiteral("Все имена временных таблиц '%1' заняты.").arg(prefix));
        return false;
    }, place);
    if (named != Outcome::Done || !copyRows(name, sourceDb, sourceTable, where, place))
        return false;
    // The rows, and sometimes the table itself, were written by the source's connection, so the
    // scratch connection must be told before columns are dropped.
    tempDb().schemaChanged();
    if (!dropFieldList.trimmed().isEmpty())
        dropFields(name, dropFieldList);
    zavUtilitiesDB::FreeDbLocks(tempDb());
    // Listed only once the copy is complete; from then on CloseTempDatabase will drop it.
    state().tables << name;
    tableName = name;
    return true;
}

bool AppendToTempTable(const QString &tempTable, Database &sourceDb, const QString &sourceTable, const QString &where)
{
    // The source's connection runs the statement and writes into the scratch file. An empty
    // condition appends every row, unlike in CopyToTempTable.
    return appendRows(sourceDb, tempDb(),
                      QStringLiteral("INSERT INTO ") + scratchTable(tempTable) + inScratch()
                          + QStringLiteral(" SELECT * FROM ") + sourceTable + MakeTempWhereClause(where),
                      QStringLiteral("при копировании таблицы ") + sourceTable + QStringLiteral(" во временную базу"));
}

bool AppendFromTempTable(const QString &tempTable, Database &targetDb, const QString &targetTable, const QString &where)
{
    return appendRows(targetDb, targetDb, appendFromSql(tempTable, targetTable, where), appendFromPlace(targetTable));
}

int CopyFromTempTable(const QString &tempTable, Database &targetDb, const QString &targetTable, const QString &where)
{
    const QString sql = appendFromSql(tempTable, targetTable, where);
    for (;;) {
        if (executeOn(targetDb, sql)) {
            zavUtilitiesDB::FreeDbLocks(targetDb);
            return 0;
        }
        const int answer = ErrorHandle::HandleLockError(appendFromPlace(targetTable));
        if (answer == ErrorHandle::Retry)
            continue;
        // The number is read before the pending failure is cleared on the next line; afterwards it
        // would be lost.
        const int number = answer == ErrorHandle::GiveUp ? -1 : PendingError::number();
        PendingError::clear();
        return number != 0 ? number : 3000; // a failure is never handed back as success
    }
}

bool ExecuteTempSql(const QString &sql)
{
    const QString place = QStringLiteral("при выполнении запроса в базе ") + state().path;
    // A step the user chose to skip also returns true; false means the user gave up.
    if (runStep([&] { return executeOn(tempDb(), sql); }, place) == Outcome::GaveUp)
        return false;
    zavUtilitiesDB::FreeDbLocks(tempDb());
    return true;
}

void DropTempTable(const QString &tableName)
{
    if (tableName.isEmpty())
        return;
    // A table that is already gone, or was never listed, is no failure.
    if (isOpen() && tempDb().tableExists(tableName)
        && !tempDb().execute(QStringLiteral("DROP TABLE ") + scratchTable(tableName))) {
        // The failure is shown without offering a retry, and the name is forgotten below all the
        // same, so closing does not try this table again.
        ErrorHandle::ShowError();
        PendingError::clear();
    }
    zavUtilitiesDB::FreeDbLocks(tempDb());
    forget(tableName);
}

QString MakeTempWhereClause(const QString &where)
{
    const QString trimmed = where.trimmed();
    return trimmed.isEmpty() ? QString() : QStringLiteral(" WHERE (") + trimmed + QLatin1Char(')');
}

} // namespace TempDatabase
