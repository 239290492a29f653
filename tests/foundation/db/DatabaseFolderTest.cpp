/*
 * Checks that two failures at opening a database are reported through PendingError with their real
 * cause. One test creates a real file, takes the write permission from its folder and opens the
 * file again, expecting error 3051 and the folder's name. The other puts a wrapper around SQLite's
 * default VFS that fails to map the WAL shared memory, and expects error 3026 for a full disk.
 */
#include "foundation/db/Database.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

#include <cerrno>

#include <unistd.h>

namespace {

TEST(DatabaseFolder, AFolderThatCannotBeWrittenIsNamedAsTheCause)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into any folder whatever its mode, so no folder here refuses the journal";
    TempHome home;
    const QString folder = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/QEN.db");
    {
        // The block closes this connection before the folder's mode changes, so the second opening
        // starts afresh.
        Database db;
        ASSERT_TRUE(db.open(file, Database::Options {false, false, true}));
        ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    }
    // The folder can still be entered and the file read, but nothing new can be created beside it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    PendingError::clear();
    Database db;
    const bool opened = db.open(file);
    const qint32 number = PendingError::number();
    const QString text = PendingError::description();
    // Given back before the checks, since files in the folder cannot be deleted without it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(opened);
    EXPECT_EQ(number, 3051);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Нет права записи в папку"))) << text.toStdString();
    PendingError::clear();
}

} // namespace

namespace {

// The local file system whose shared memory of the WAL journal cannot grow:
// the disk is full.
struct FullDiskVfs
{
    // Fails as the system would on a full disk: errno carries the cause, the return code only the
    // place.
    static int shmMap(sqlite3_file *, int, int, int, void volatile **)
    {
        errno = ENOSPC;
        return SQLITE_IOERR_SHMSIZE;
    }

    static int open(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
    {
        auto *self = static_cast<FullDiskVfs *>(vfs->pAppData);
        // The real VFS opens the file and gets itself as the argument, not the wrapper.
        const int rc = self->real->xOpen(self->real, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) {
            // The method table belongs to the real VFS, so a copy is changed and the file pointed
            // at it. Each opening overwrites this one copy.
            self->methods = *file->pMethods;
            self->methods.xShmMap = shmMap;
            file->pMethods = &self->methods;
        }
        return rc;
    }

    FullDiskVfs()
    {
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real VFS's file size, so SQLite allocates enough room for the
        // structure that the real xOpen fills.
        vfs = *real;
        vfs.zName = "zilmor-full-disk";
        vfs.pAppData = this;
        vfs.xOpen = open;
        // Registered as the default, so a database opened without naming a VFS goes through it.
        // SQLite keeps the pointer, so the object must stay in place and outlive its connections.
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FullDiskVfs()
    {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }

    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs {};
    sqlite3_io_methods methods {};
};

// The fake leaves SQLite's lock state of the file's inode behind (a later file with the same
// inode would stay locked for the rest of the process), so the opening runs in a child process.
TEST(DatabaseDisk, AFullDiskAtOpeningIsReportedAsAFullDisk)
{
    // The child exits with 0 only if the opening or the table creation failed and the pending
    // error is 3026 with the expected text. What it prints to stderr serves diagnosis.
    EXPECT_EXIT(
        {
            TempHome home;
            const QString file = home.filePath(QStringLiteral("QEN.db"));
            PendingError::clear();
            bool ok;
            {
                FullDiskVfs full;
                Database db;
                ok = db.open(file, Database::Options {false, false, true})
                     && db.executeScript(QStringLiteral("CREATE TABLE T (A INTEGER)"));
            }
            const bool reported = PendingError::number() == 3026
                                  && PendingError::description().startsWith(QStringLiteral("Недостаточно места на диске"));
            std::fprintf(stderr, "%d %s\n", int(PendingError::number()), qPrintable(PendingError::description()));
            std::exit(!ok && reported ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
