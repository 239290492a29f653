/*
 * Carries rows from an archive database to a scratch database and back, and checks names, types,
 * row counts, message boxes and the files on disk. CopyToTempTable makes a table and gives back
 * its name; AppendToTempTable and ExecuteTempSql add to it or change it; AppendFromTempTable or
 * CopyFromTempTable brings the rows home. A ScriptedAnswerer answers the boxes and records them,
 * so an empty list means that nothing was reported. The scratch database, gWorkPlace, the busy
 * timeout and the answerer are shared state, which the fixture sets up and puts back around each
 * test.
 */
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/TempDatabase.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace TempDatabase;

namespace {

// Counts from midnight in steps of 10 ms: 347 gives 00:00:03.470. The last value within the day is
// 8639999.
QDateTime atHundredths(int hundredths)
{
    return QDateTime(QDate(2026, 12, 21), QTime(0, 0).addMSecs(hundredths * 10));
}

// Reads a single value, so the query should be a COUNT(*).
int rowCount(Database &db, const QString &sql)
{
    return zavUtilitiesDB::SqlSelectValue(db, sql).toInt();
}

class TempDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::setBusyTimeoutMs(50);
        // Becomes part of each table name, as in SaveAs_01_0347, so it is set before any table is
        // made.
        gWorkPlace = QStringLiteral("01");
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(archive.execute(QStringLiteral(
            "CREATE TABLE Goods (Counter INTEGER PRIMARY KEY, ND VARCHAR(20), G32 SMALLINT, Day DATETIME, "
            "Flag BOOLEAN, Note TEXT)")));
        // ND = 'A' and G32 = 1 each pick two rows, but not the same two, so a wrong filter shows
        // in the counts. The dates are written month first.
        ASSERT_TRUE(archive.execute(QStringLiteral(
            "INSERT INTO Goods (ND, G32, Day, Flag, Note) VALUES ('A', 1, #12/31/2025#, TRUE, 'first'), "
            "('A', 2, #01/02/2026#, FALSE, 'second'), ('C', 1, #01/03/2026#, TRUE, 'other')")));
        // Fills in the pointer. The fixture does not delete the object, and tests go on using the
        // pointer after the scratch database is closed.
        ASSERT_TRUE(OpenTempDatabase(scratch));
        ASSERT_NE(scratch, nullptr);
    }
    void TearDown() override
    {
        CloseTempDatabase();
        MessageSeam::setAnswerer({});
        // The test outside this fixture expects names made with no workplace set.
        gWorkPlace.clear();
        Database::setBusyTimeoutMs(2000);
    }

    TempHome home;
    Database archive;
    Database *scratch = nullptr;
};

} // namespace

TEST_F(TempDatabaseTest, RowsGoOutChangeAndComeBackUnderANewNumber)
{
    ScriptedAnswerer answers;
    home.setNow(atHundredths(347));
    QString table;
    // The last argument names the columns to leave out. Without Counter in the copy, the archive
    // gives the rows new numbers when they return.
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("SaveAs_"), table, archive, QStringLiteral("Goods"),
                                QStringLiteral("ND='A'"), QStringLiteral("Counter")));
    // Prefix, gWorkPlace, then the clock's 347 hundredths padded to four digits.
    EXPECT_EQ(table, QStringLiteral("SaveAs_01_0347"));
    EXPECT_EQ(rowCount(*scratch, QStringLiteral("SELECT COUNT(*) FROM ") + table), 2);

    // the copy keeps the source's column types
    auto rs = Recordset::open(*scratch, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY G32"),
                              Recordset::Snapshot);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->hasField(QStringLiteral("Counter")));
    EXPECT_EQ(rs->value(QStringLiteral("Day")), QVariant(QDateTime(QDate(2025, 12, 31), QTime(0, 0))));
    EXPECT_EQ(rs->value(QStringLiteral("Flag")), QVariant(true));
    // SQLite can refuse to drop a table that a statement on the same connection is still reading,
    // so the recordset goes first.
    rs.reset();

    ASSERT_TRUE(ExecuteTempSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ND = 'B'")));
    // The target lists its columns because the copy lacks Counter; they stand in the order the
    // copy has them.
    ASSERT_TRUE(AppendFromTempTable(table, archive, QStringLiteral("Goods (ND, G32, Day, Flag, Note)")));
    EXPECT_EQ(rowCount(archive, QStringLiteral("SELECT COUNT(*) FROM Goods WHERE ND='B' AND Note='second'")), 1);
    // The change to 'B' was made in the scratch table alone and the rows were appended, so the two
    // originals are still there.
    EXPECT_EQ(rowCount(archive, QStringLiteral("SELECT COUNT(*) FROM Goods WHERE ND='A'")), 2);

    DropTempTable(table);
    EXPECT_FALSE(scratch->tableExists(table));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QStringLiteral("|")).toStdString();
}

TEST_F(TempDatabaseTest, AnEmptyWhereCopiesTheColumnsOnlyAndAppendsAddRows)
{
    ScriptedAnswerer answers;
    QString table;
    // A condition of blanks counts as none, and then the columns are copied without rows. Blanks
    // around the names to leave out, and the comma at the end, do no harm: " Note , Flag," drops
    // two columns.
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("Buf_"), table, archive, QStringLiteral("Goods"), QStringLiteral("  "),
                                QStringLiteral(" Note , Flag,")));
    ASSERT_TRUE(scratch->tableExists(table));
    QStringList names;
    for (const auto &column : scratch->columns(table))
        names << column.name;
    EXPECT_EQ(names, QStringList({"Counter", "ND", "G32", "Day"}));
    EXPECT_EQ(rowCount(*scratch, QStringLiteral("SELECT COUNT(*) FROM ") + table), 0);

    // the same counter may come from several sources: the copy has no key of its own
    QString full;
    // G32=1 brings two rows and each append two more, six in all. The first 'A' row is then there
    // three times with the same Counter, which a primary key would refuse.
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("Buf_"), full, archive, QStringLiteral("Goods"), QStringLiteral("G32=1")));
    ASSERT_TRUE(AppendToTempTable(full, archive, QStringLiteral("Goods"), QStringLiteral(" ND='A' ")));
    ASSERT_TRUE(AppendToTempTable(full, archive, QStringLiteral("Goods"), QStringLiteral("ND='A'")));
    EXPECT_EQ(rowCount(*scratch, QStringLiteral("SELECT COUNT(*) FROM ") + full), 6);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QStringLiteral("|")).toStdString();
}

TEST_F(TempDatabaseTest, NamesSkipTablesThatExistAndWrapAfter9999)
{
    // These two tables take the numbers 0347 and 9999 for the prefix SaveAs_, so a search that
    // starts there has to move on.
    ASSERT_TRUE(ExecuteTempSql(QStringLiteral("CREATE TABLE SaveAs_01_0347 (X INTEGER)")));
    ASSERT_TRUE(ExecuteTempSql(QStringLiteral("CREATE TABLE SaveAs_01_9999 (X INTEGER)")));
    struct Case { int start; const char *prefix; const char *expected; };
    // The clock's hundredths modulo 10000 give the first number to try. 347 is taken, so 0348
    // follows; 9999 is taken, so the count wraps to 0000. 8639999 % 10000 is 9999 and wraps the
    // same way. Other_ keeps 0347, because a number is taken only together with its prefix.
    const Case cases[] = {
        {347, "SaveAs_", "SaveAs_01_0348"},
        {346, "SaveAs_", "SaveAs_01_0346"},
        {10347, "SaveAs_", "SaveAs_01_0348"},   // counted modulo 10000
        {9999, "SaveAs_", "SaveAs_01_0000"},
        {347, "Other_", "Other_01_0347"},
        {8639999, "SaveAs_", "SaveAs_01_0000"}, // the last hundredth of the day
    };
    for (const Case &c : cases) {
        home.setNow(atHundredths(c.start));
        EXPECT_EQ(MakeTempTableName(QLatin1String(c.prefix)), QLatin1String(c.expected)) << c.start;
    }
    // a name handed out but not made into a table is handed out again
    home.setNow(atHundredths(5));
    // The clock stands still, so both calls start from 0005 and find it free.
    EXPECT_EQ(MakeTempTableName(QStringLiteral("SaveAs_")), MakeTempTableName(QStringLiteral("SaveAs_")));
}

TEST_F(TempDatabaseTest, ClosingDropsTablesAndDeletesTheFileAndADamagedFileIsReplaced)
{
    ScriptedAnswerer answers;
    QString table;
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("T_"), table, archive, QStringLiteral("Goods"), QStringLiteral("ND='A'")));
    const QString path = scratch->fileName();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("BUF_QEN.db"));
    // The mask covers Qt's permission bits for group and others: read, write and execute.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x0077, 0); // the folder is the owner's only

    CloseTempDatabase();
    EXPECT_FALSE(scratch->isOpen());
    // The empty suffix is the database file itself; the others are the files SQLite keeps beside
    // it for the write-ahead log, its shared index and the rollback journal.
    for (const char *name : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(name))) << name;

    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A file of x has no SQLite header. Opening must put a new database at the same path instead
    // of failing, and the CREATE TABLE below shows that it can be written to.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    ASSERT_TRUE(OpenTempDatabase(scratch));
    EXPECT_EQ(scratch->fileName(), path);
    EXPECT_FALSE(scratch->tableExists(table));
    EXPECT_TRUE(ExecuteTempSql(QStringLiteral("CREATE TABLE Fresh (X INTEGER)")));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QStringLiteral("|")).toStdString();
}

TEST_F(TempDatabaseTest, DroppingAGoneOrUnknownTableIsSilent)
{
    ScriptedAnswerer answers;
    QString table;
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("T_"), table, archive, QStringLiteral("Goods"), QStringLiteral("")));
    // The first call drops the table; the next three meet a table already gone, an empty name and
    // a name never used. None may show a box or leave an error pending.
    DropTempTable(table);
    DropTempTable(table);
    DropTempTable(QString());
    DropTempTable(QStringLiteral("NeverMade"));
    CloseTempDatabase(); // the dropped table is no longer listed
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QStringLiteral("|")).toStdString();
    EXPECT_FALSE(PendingError::isSet());
}

TEST_F(TempDatabaseTest, FailuresGoThroughTheRetryContract)
{
    struct Case { int button; bool result; };
    // The statement fails in both cases and the button decides the result. After Ignore the caller
    // gets true, so true does not prove that the statement ran.
    const Case cases[] = {{MessageSeam::Abort, false}, {MessageSeam::Ignore, true}};
    for (const Case &c : cases) {
        ScriptedAnswerer answers({c.button});
        EXPECT_EQ(ExecuteTempSql(QStringLiteral("UPDATE Missing SET X = 1")), c.result) << c.button;
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при выполнении запроса в базе ")
                                                     + scratch->fileName()));
        // The low three bits hold the set of buttons; the rest of the style, such as the icon, is
        // left out of the comparison.
        EXPECT_EQ(answers.shown().first().style & 7, int(MessageSeam::AbortRetryIgnore));
        EXPECT_FALSE(PendingError::isSet());
    }

    // One Abort for each of the three calls below, each of which must ask once and name its own
    // step and table in the text.
    ScriptedAnswerer answers({MessageSeam::Abort, MessageSeam::Abort, MessageSeam::Abort});
    // Not empty beforehand, to show that a failed copy clears the name and the caller cannot go on
    // with an older table.
    QString table = QStringLiteral("stale");
    EXPECT_FALSE(CopyToTempTable(QStringLiteral("T_"), table, archive, QStringLiteral("Nope"), QStringLiteral("X=1")));
    EXPECT_TRUE(table.isEmpty());
    EXPECT_FALSE(AppendToTempTable(QStringLiteral("T_01_0000"), archive, QStringLiteral("Nope")));
    EXPECT_FALSE(AppendFromTempTable(QStringLiteral("Gone"), archive, QStringLiteral("Goods")));
    ASSERT_EQ(answers.texts().size(), 3);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("при создании копии таблицы Nope во временной базе")));
    EXPECT_TRUE(answers.texts().at(1).contains(QStringLiteral("при копировании таблицы Nope во временную базу")));
    EXPECT_TRUE(answers.texts().at(2).contains(
        QStringLiteral("при копировании данных из временной базы в таблицу Goods")));
    // The failed copy must not leave a half-made table behind.
    EXPECT_EQ(scratch->tableNames(), QStringList());
}

TEST_F(TempDatabaseTest, CopyBackIntoALockedTableAsksRetryOrCancel)
{
    QString table;
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("T_"), table, archive, QStringLiteral("Goods"), QStringLiteral("ND='C'"),
                                QStringLiteral("Counter")));
    const QString target = QStringLiteral("Goods (ND, G32, Day, Flag, Note)");
    Database other;
    ASSERT_TRUE(other.open(archive.fileName()));
    // The transaction is held by a second connection to the same file, so the copy back fails on
    // the lock once the 50 ms are over.
    ASSERT_TRUE(other.beginTrans()); // another workstation holds the table

    {
        ScriptedAnswerer answers({MessageSeam::Cancel});
        // -1 means that the user gave up; the error has been dealt with and is not left pending.
        EXPECT_EQ(CopyFromTempTable(table, archive, target), -1);
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_EQ(answers.shown().first().style, MessageSeam::RetryCancel + MessageSeam::Exclamation);
        EXPECT_FALSE(PendingError::isSet());
    }
    {
        int boxes = 0;
        // Commits from inside the box and then answers Retry, so the next attempt finds the table
        // free. A count of one box shows that the first retry went through.
        MessageSeam::setAnswerer([&](const MessageSeam::Request &) {
            ++boxes;
            other.commitTrans(); // the other workstation lets go while the box is up
            return MessageSeam::Answer {MessageSeam::Retry, false};
        });
        EXPECT_EQ(CopyFromTempTable(table, archive, target), 0);
        EXPECT_EQ(boxes, 1);
        // The lambda refers to boxes, which ends with this block, so it is taken out before then.
        MessageSeam::setAnswerer({});
    }
    // The fixture's row and one copy: the cancelled attempt added nothing and the retried one
    // added its row once.
    EXPECT_EQ(rowCount(archive, QStringLiteral("SELECT COUNT(*) FROM Goods WHERE ND='C'")), 2);

    // a failure that is no lock failure is handed back unshown
    ScriptedAnswerer answers;
    // The third outcome beside 0 for done and -1 for cancelled: a positive error number. No box
    // was shown and nothing is pending, so the return value is all the caller has to report from.
    const int number = CopyFromTempTable(QStringLiteral("Gone"), archive, QStringLiteral("Goods"));
    EXPECT_GT(number, 0);
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_FALSE(PendingError::isSet());
}

TEST(TempDatabaseClosed, OperationsOnAClosedScratchDatabaseFailWithoutHarm)
{
    TempHome home;
    ScriptedAnswerer answers({MessageSeam::Abort, MessageSeam::Cancel});
    // Makes sure the scratch database is closed, whatever ran before; this test has no fixture to
    // do it.
    CloseTempDatabase();
    EXPECT_FALSE(ExecuteTempSql(QStringLiteral("CREATE TABLE X (A INTEGER)")));
    Database target;
    // Comes back with a number at once. The one box counted at the end belongs to ExecuteTempSql,
    // and the Cancel in the script stays unused.
    EXPECT_EQ(CopyFromTempTable(QStringLiteral("T"), target, QStringLiteral("Goods")), 3420);
    DropTempTable(QStringLiteral("T"));
    // 10:30:00 is 3780000 hundredths, and modulo 10000 that is 0. An empty gWorkPlace gives 00.
    EXPECT_EQ(MakeTempTableName(QStringLiteral("P_")), QStringLiteral("P_00_0000")); // 10:30:00 on the fixed clock
    // The condition is trimmed and put in brackets; a blank one gives no clause at all.
    EXPECT_EQ(MakeTempWhereClause(QStringLiteral("  A=1 ")), QStringLiteral(" WHERE (A=1)"));
    EXPECT_EQ(MakeTempWhereClause(QStringLiteral("   ")), QString());
    EXPECT_EQ(answers.texts().size(), 1);
}

TEST_F(TempDatabaseTest, AFileStillInUseIsNotDeletedAndTheFailureIsShown)
{
    const QString path = scratch->fileName();
    // An empty file with the journal's name is enough to make the database count as in use.
    // Closing must then leave both files alone and say so once.
    QFile journal(path + QStringLiteral("-journal")); // another connection is writing to it
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    ScriptedAnswerer answers;
    CloseTempDatabase();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при удалении файла временной базы ") + path));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(journal.exists());
    EXPECT_FALSE(PendingError::isSet());
    // Closing kept both files, so the test removes them itself.
    journal.remove();
    QFile::remove(path);
}

// A scratch step writes back the log of the database it wrote, and leaves the
// logs of the other open databases to their own checkpoints.
TEST_F(TempDatabaseTest, AScratchStepWritesBackOnlyTheDatabaseItWrote)
{
    Database other;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(other.open(home.filePath(QStringLiteral("OTHER.db")), create));
    // With automatic checkpoints off, committed pages stay in the -wal file while the connection
    // is open. The main file then grows only when something writes the log back, which is what the
    // sizes below measure.
    for (Database *db : {&archive, &other})
        ASSERT_TRUE(db->executeScript(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    ASSERT_TRUE(other.execute(QStringLiteral("CREATE TABLE Notes (Note TEXT)")));
    // 40000 characters fill several pages, so writing them back could not pass unseen in the file
    // size.
    ASSERT_TRUE(other.executeScript(QStringLiteral("INSERT INTO Notes VALUES (?1)"), {QString(40000, QLatin1Char('x'))}));
    // Looks at the main file alone; the log beside it is not counted.
    const auto size = [](const Database &db) { return QFileInfo(db.fileName()).size(); };
    const qint64 otherBefore = size(other);

    QString table;
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("T_"), table, archive, QStringLiteral("Goods"), QStringLiteral("ND='A'"),
                                QStringLiteral("Counter")));
    ASSERT_TRUE(ExecuteTempSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Note = '") + QString(40000, QLatin1Char('y'))
                               + QLatin1Char('\'')));
    // Dropping a table that is not there is a scratch step too, and must leave the other log alone
    // as well.
    DropTempTable(QStringLiteral("Gone"));
    EXPECT_EQ(size(other), otherBefore);

    // rows appended to the archive are written back into its file
    ASSERT_TRUE(CopyToTempTable(QStringLiteral("T_"), table, archive, QStringLiteral("Goods"), QStringLiteral("ND='A'"),
                                QStringLiteral("Counter")));
    ASSERT_TRUE(ExecuteTempSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Note = '") + QString(40000, QLatin1Char('z'))
                               + QLatin1Char('\'')));
    // Taken after the copy out and the update, so that growth can come only from the append. Two
    // rows of 40000 characters each are on their way back.
    const qint64 archiveBefore = size(archive);
    ASSERT_TRUE(AppendFromTempTable(table, archive, QStringLiteral("Goods (ND, G32, Day, Flag, Note)")));
    EXPECT_GT(size(archive), archiveBefore);
    EXPECT_EQ(size(other), otherBefore);
}
