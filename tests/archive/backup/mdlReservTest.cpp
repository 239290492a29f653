#include "archive/backup/BackupFiles.h"
#include "archive/backup/mdlReserv.h"

#include "foundation/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// The rows of table T of a database file, read through a connection of its own.
int rows(const QString &file)
{
    Database db;
    if (!db.open(file))
        return -1;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT COUNT(*) FROM T", -1, &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
}

void makeDatabase(const QString &file, int count)
{
    Database db;
    Database::Options options;
    options.create = true;
    ASSERT_TRUE(db.open(file, options));
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE T (N INTEGER)")));
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO T VALUES (?1)"), {i}));
}

// An archive of 3 rows and a restored copy of 7 in TMP01 beside it.
struct ArchiveAndCopy
{
    ArchiveAndCopy()
    {
        makeDatabase(archive, 3);
        QDir().mkpath(dir.filePath(QStringLiteral("TMP01")));
        makeDatabase(restored, 7);
    }
    QTemporaryDir dir;
    QString archive = dir.filePath(QStringLiteral("QEN.db"));
    QString restored = dir.filePath(QStringLiteral("TMP01/QEN.db"));
};

} // namespace

TEST(mdlReserv, ABackupIsDueAfterItsIntervalOrWithoutAStoredDay)
{
    struct Case
    {
        const char *stored;
        int days;
        QDate today;
        bool due;
    };
    const QList<Case> cases = {
        {"01.12.26", 30, QDate(2026, 12, 30), false},
        {"01.12.26", 30, QDate(2026, 12, 31), true},
        {"01.12.26", 0, QDate(2026, 12, 2), true},
        {"", 30, QDate(2026, 12, 2), true},
        {"31.02.26", 30, QDate(2026, 12, 2), true},
        {"вчера", 30, QDate(2026, 12, 2), true},
        {"01.12.2026", 30, QDate(2026, 12, 30), false},
        // written on 31 December 1999, read in 2000: not a day of 2099
        {"31.12.99", 30, QDate(2000, 1, 5), false},
        {"31.12.99", 30, QDate(2000, 1, 30), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlReserv::IsBackupDue(QString::fromUtf8(c.stored), c.days, c.today), c.due)
            << c.stored << " " << c.days << " " << c.today.toString().toStdString();
}

TEST(mdlReserv, ATwoDigitYearIsTheLatestNotAfterToday)
{
    const QDate today(2026, 12, 19);
    EXPECT_EQ(mdlReserv::ReadBackupDate(QStringLiteral("19.12.26"), today), QDate(2026, 12, 19));
    EXPECT_EQ(mdlReserv::ReadBackupDate(QStringLiteral("20.12.26"), today), QDate(1926, 12, 20));
    EXPECT_EQ(mdlReserv::ReadBackupDate(QStringLiteral("05.03.98"), today), QDate(1998, 3, 5));
    EXPECT_EQ(mdlReserv::ReadBackupDate(QStringLiteral("29.02.24"), today), QDate(2024, 2, 29));
    EXPECT_FALSE(mdlReserv::ReadBackupDate(QStringLiteral("1.1.26"), today).isValid());
}

TEST(mdlReserv, TheBackupArchiveIsNamedAfterTheDatabaseFile)
{
    EXPECT_EQ(mdlReserv::BackupArchiveName(QStringLiteral("/data/QEN.db")), QStringLiteral("qen_db.zip"));
    EXPECT_EQ(mdlReserv::BackupArchiveName(QStringLiteral("/data/VNESH/Arc.2.db")), QStringLiteral("arc_2_db.zip"));
}

// The copy holds what was committed, while another connection holds an open
// write transaction, and is one file of its own.
TEST(BackupFiles, TheCopyIsConsistentWhileAnotherConnectionWrites)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("QEN.db"));
    makeDatabase(source, 10);
    Database writer;
    ASSERT_TRUE(writer.open(source));
    ASSERT_TRUE(writer.beginTrans());
    ASSERT_TRUE(writer.executeScript(QStringLiteral("INSERT INTO T VALUES (99)")));
    const QString copy = dir.filePath(QStringLiteral("copy/QEN.db"));
    QString error;
    EXPECT_EQ(BackupFiles::onlineCopy(source, copy, nullptr, error), 253);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Ошибка при копировании: не найден каталог ")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("copy"))));
    ASSERT_EQ(BackupFiles::onlineCopy(source, copy, nullptr, error), 0) << error.toStdString();
    ASSERT_TRUE(writer.commitTrans());
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
    EXPECT_EQ(rows(copy), 10);
    EXPECT_TRUE(BackupFiles::passesIntegrityCheck(copy));
    EXPECT_EQ(BackupFiles::onlineCopy(dir.filePath(QStringLiteral("none.db")), copy, nullptr, error), 254);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Ошибка при копировании: не найден исходный файл ")));
}

// The archive goes to _QEN.BAK and the restored copy takes its place; when the
// restored copy cannot be had, the archive stays as it was.
TEST(BackupFiles, TheArchiveIsReplacedOnlyAfterItWasKept)
{
    ArchiveAndCopy files;
    const QTemporaryDir &dir = files.dir;
    const QString &archive = files.archive;
    const QString &restored = files.restored;
    QString error;
    EXPECT_FALSE(BackupFiles::replaceArchive(archive, dir.filePath(QStringLiteral("TMP01/none.db")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rows(archive), 3);
    ASSERT_TRUE(BackupFiles::replaceArchive(archive, restored, error)) << error.toStdString();
    EXPECT_EQ(rows(archive), 7);
    EXPECT_EQ(rows(dir.filePath(QStringLiteral("_QEN.BAK"))), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList {QStringLiteral("_QEN.BAK"), QStringLiteral("QEN.db")}));
}

// Rows that still stand in a write-ahead log come along: the archive's into
// _QEN.BAK, the restored copy's into the archive.
TEST(BackupFiles, RowsStillInAJournalAreNotLostByTheReplacement)
{
    ArchiveAndCopy files;
    const QTemporaryDir &dir = files.dir;
    const QString &archive = files.archive;
    const QString &restored = files.restored;
    // two writers that keep their last rows in the log
    const auto addRows = [](Database &db, const QString &file, int count) {
        ASSERT_TRUE(db.open(file));
        ASSERT_EQ(sqlite3_exec(db.handle(), "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO T VALUES (?1)"), {100 + i}));
        ASSERT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
    };
    Database archiveWriter;
    Database restoredWriter;
    addRows(archiveWriter, archive, 2);
    addRows(restoredWriter, restored, 1);
    QString error;
    ASSERT_TRUE(BackupFiles::replaceArchive(archive, restored, error)) << error.toStdString();
    archiveWriter.close();
    restoredWriter.close();
    EXPECT_EQ(rows(archive), 8);
    EXPECT_EQ(rows(dir.filePath(QStringLiteral("_QEN.BAK"))), 5);
    EXPECT_TRUE(BackupFiles::passesIntegrityCheck(archive));
}

TEST(BackupFiles, AFileThatIsNoDatabaseFailsTheIntegrityCheck)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QEN.db"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
    out.close();
    EXPECT_FALSE(BackupFiles::passesIntegrityCheck(file));
    EXPECT_FALSE(BackupFiles::passesIntegrityCheck(dir.filePath(QStringLiteral("none.db"))));
}

// An archive in a folder shared by its owner (outside the program's own folders) keeps the
// modes it was given across a restore, and so does the copy kept of it.
TEST(BackupFiles, ASharedArchiveKeepsItsModes)
{
    ArchiveAndCopy files;
    const QTemporaryDir &dir = files.dir;
    const QString &archive = files.archive;
    const QString &restored = files.restored;
    ASSERT_EQ(::chmod(QFile::encodeName(archive).constData(), 0664), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(restored).constData(), 0600), 0);
    QString error;
    ASSERT_TRUE(BackupFiles::replaceArchive(archive, restored, error)) << error.toStdString();
    for (const QString &file : {archive, dir.filePath(QStringLiteral("_QEN.BAK"))}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u) << file.toStdString();
    }
}
