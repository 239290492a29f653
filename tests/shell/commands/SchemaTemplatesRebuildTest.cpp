#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "shell/commands/SchemaTemplates.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The journal a connection that died left beside a damaged file belongs to that file:
// the file made anew in its place never reads it.
TEST(SchemaTemplatesRebuild, TheOldFilesJournalIsNotReadIntoTheNewFile)
{
    TempHome home;
    const QString file = home.filePath(QStringLiteral("SYSQEN.db"));
    const QString wal = file + QStringLiteral("-wal");
    {
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(file, create));
        ASSERT_TRUE(db.executeScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                                    "CREATE TABLE Stale (A INTEGER); INSERT INTO Stale VALUES (1);")));
        // the journal as a crash leaves it: written, never checkpointed
        ASSERT_TRUE(QFile::exists(wal));
        QFile::remove(wal + QStringLiteral(".kept"));
        ASSERT_TRUE(QFile::copy(wal, wal + QStringLiteral(".kept")));
    }
    QFile::remove(wal);
    ASSERT_TRUE(QFile::rename(wal + QStringLiteral(".kept"), wal));

    ASSERT_TRUE(SchemaTemplates::rebuildFromScript(QStringLiteral("SYSQEN"), file));

    Database db;
    ASSERT_TRUE(db.open(file));
    EXPECT_TRUE(db.tableExists(QStringLiteral("ReportsInfo_Main")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Stale")));
    SqliteStatement check(db.handle(), QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
}

} // namespace
