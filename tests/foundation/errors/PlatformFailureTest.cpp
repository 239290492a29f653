/*
 * Checks that failures of SQLite, errno and QFile become numbered pending errors. The numberFrom
 * functions translate a code and are tested on plain tables; the setFrom functions also store the
 * result in PendingError, where ErrorHandle finds the words for its lock text. That state is
 * shared by the whole process, so the tests that set it clear it at the end.
 */
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/errors/PlatformFailure.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(PlatformFailure, SqliteCodesMapOntoEngineNumbers)
{
    // An extended code with a number of its own is told apart from its primary code:
    // SQLITE_BUSY_RECOVERY gives 3045, while SQLITE_BUSY_TIMEOUT shares 3260 with SQLITE_BUSY.
    // Codes that SQLite does not define, such as 123456 and -7, fall back to the 3000 of
    // SQLITE_ERROR.
    const struct { int code; int number; } cases[] = {
        {SQLITE_BUSY, 3260},
        {SQLITE_BUSY_TIMEOUT, 3260},
        {SQLITE_BUSY_RECOVERY, 3045},
        {SQLITE_LOCKED, 3188},
        {SQLITE_LOCKED_SHAREDCACHE, 3008},
        {SQLITE_CONSTRAINT_UNIQUE, 3022},
        {SQLITE_CONSTRAINT_PRIMARYKEY, 3022},
        {SQLITE_CONSTRAINT_NOTNULL, 3314},
        {SQLITE_CONSTRAINT_CHECK, 3317},
        {SQLITE_CANTOPEN, 3024},
        {SQLITE_CANTOPEN_ISDIR, 3044},
        {SQLITE_CORRUPT, 3343},
        {SQLITE_NOTADB, 3343},
        {SQLITE_READONLY_DBMOVED, 3027},
        {SQLITE_INTERRUPT, 3059},
        {SQLITE_IOERR_WRITE, 3043},
        {SQLITE_ERROR, 3000},
        {123456, 3000},
        {-7, 3000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlatformFailure::numberFromSqlite(c.code), c.number) << c.code;
}

TEST(PlatformFailure, ErrnoAndFileErrorsMapOntoFileNumbers)
{
    // Both 0 and an unknown errno give 75, so a failure reported without a usable code still gets
    // a file number.
    const struct { int code; int number; } errnos[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75}, {EROFS, 70}, {EBUSY, 70},
        {ENOSPC, 61}, {EIO, 57}, {ENXIO, 68}, {ENODEV, 68}, {0, 75}, {99999, 75},
    };
    for (const auto &c : errnos)
        EXPECT_EQ(PlatformFailure::numberFromErrno(c.code), c.number) << c.code;
    EXPECT_EQ(PlatformFailure::numberFromFileError(QFileDevice::NoError), 0);
    EXPECT_EQ(PlatformFailure::numberFromFileError(QFileDevice::ReadError), 57);
    EXPECT_EQ(PlatformFailure::numberFromFileError(QFileDevice::PermissionsError), 70);
    EXPECT_EQ(PlatformFailure::numberFromFileError(QFileDevice::OpenError), 75);
}

TEST(PlatformFailure, LockFailureNamesTheHolderForTheLockText)
{
    // The apostrophe in the user name is dropped, since the lock text puts the name between
    // apostrophes itself. The table is not part of this text but can still be asked for as a word.
    PlatformFailure::setFromSqlite(SQLITE_BUSY, QStringLiteral("database is locked"), QStringLiteral("USERS"),
                                   QStringLiteral("O'Brien"), QStringLiteral("PC-2"));
    QString text;
    ASSERT_TRUE(ErrorHandle::GetLockErrorText(text));
    EXPECT_EQ(text, QStringLiteral("Обновление невозможно; данные заблокированы пользователем 'OBrien' на компьютере 'PC-2'"));
    EXPECT_EQ(ErrorHandle::GetErrorWord(QStringLiteral("table")), QStringLiteral("USERS"));

    // No holder is passed here, so both names stay empty; nothing is carried over from the lock
    // before.
    PlatformFailure::setFromSqlite(SQLITE_LOCKED_SHAREDCACHE, QString(), QStringLiteral("GOODS"));
    ASSERT_TRUE(ErrorHandle::GetLockErrorText(text));
    EXPECT_EQ(text, QStringLiteral("Таблица GOODS заблокирована пользователем '' на компьютере ''"));

    // The description ends with SQLite's own message after a colon. A duplicate key is no lock, so
    // the lock text is refused.
    PlatformFailure::setFromSqlite(SQLITE_CONSTRAINT_UNIQUE, QStringLiteral("UNIQUE constraint failed: T.ND"));
    EXPECT_EQ(PendingError::number(), 3022);
    EXPECT_TRUE(PendingError::description().endsWith(QStringLiteral(": UNIQUE constraint failed: T.ND")));
    EXPECT_FALSE(ErrorHandle::GetLockErrorText(text));
    PendingError::clear();
}

TEST(PlatformFailure, FailedOpenTellsAMissingFileFromAMissingFolder)
{
    TempHome home;
    // OpenError alone does not say what is wrong, so the path decides: a missing file in an
    // existing folder gives 53, a missing folder gives 76, and a file that is there gives 75.
    PlatformFailure::setFromFileError(QFileDevice::OpenError, home.filePath(QStringLiteral("none.txt")));
    EXPECT_EQ(PendingError::number(), 53);
    PlatformFailure::setFromFileError(QFileDevice::OpenError, home.filePath(QStringLiteral("no/none.txt")));
    EXPECT_EQ(PendingError::number(), 76);
    QFile present(home.filePath(QStringLiteral("here.txt")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    PlatformFailure::setFromFileError(QFileDevice::OpenError, present.fileName());
    EXPECT_EQ(PendingError::number(), 75);
    // NoError takes the pending 75 away instead of leaving it for the next report.
    PlatformFailure::setFromFileError(QFileDevice::NoError);
    EXPECT_FALSE(PendingError::isSet());
    PlatformFailure::setFromErrno(ENOSPC);
    EXPECT_EQ(PendingError::number(), 61);
    PendingError::clear();
}
