/*
 * Checks how a database's version is read from its Config table, compared with a template or given
 * numbers, and raised by a structure upgrade. Comparison yields one signed code that the upgrade,
 * the warnings and the tests all read through the same helpers. Templates come from a file at the
 * sample path or, when there is none, from a compiled-in script. Each test works in its own
 * temporary folder, and boxes are answered from a script.
 */
#include "foundation/errors/PendingError.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/commands/StructureUpgrade.h"
#include "shell/commands/mdlSpecUtils.h"
#include "foundation/system/AppFolders.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "foundation/errors/MessageSeam.h"
#include "shell/databases/ProgramDatabases.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <tuple>

#include <gtest/gtest.h>

using namespace mdlSpecUtils;

TEST(mdlSpecUtils, ComparesVersionsLexicographically)
{
    struct Case { int db[3]; int ref[3]; int result; };
    // The size of the code adds 2, 4 and 8 for a differing major, minor and revision; the sign
    // comes from the first part that differs, positive when the database is older. 6.84.1 against
    // 6.85.0 differs in minor and revision and is older: 4 + 8 = 12. 7.0.0 against 6.99.99 differs
    // in all three and is newer: -14.
    const Case cases[] = {
        {{6, 85, 0}, {6, 85, 0}, 0},
        {{6, 84, 1}, {6, 85, 0}, 12},
        {{6, 85, 0}, {6, 84, 1}, -12},
        {{7, 0, 0}, {6, 99, 99}, -14},
        {{1, 2, 3}, {1, 2, 4}, 8},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareDatabaseVersion(c.db[0], c.db[1], c.db[2], c.ref[0], c.ref[1], c.ref[2]), c.result);
    // 1 is no sum of those parts. It marks a comparison that could not be made, so all three
    // questions must answer no.
    EXPECT_FALSE(VersionIsCurrent(1) || VersionIsNewer(1) || VersionIsOlder(1));
    // A newer database also counts as current: -12 is both current and newer.
    EXPECT_TRUE(VersionIsCurrent(0) && VersionIsCurrent(-12) && VersionIsNewer(-12) && VersionIsOlder(12));
    // Major times 1000, plus minor, plus revision over 1000: 6000 + 84 + 0.001.
    EXPECT_DOUBLE_EQ(NumericVersion(6, 84, 1), 6084.001);
}

TEST(mdlSpecUtils, ReadsAndWritesTheConfigRow)
{
    TempHome home;
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("x.db")), create));
    // Starting from 9 shows that a failed read sets the parts to 0 and does not just leave them
    // alone.
    qint16 a = 9, b = 9, c = 9;
    EXPECT_FALSE(GetDatabaseVersion(db, a, b, c)); // no Config: no version
    EXPECT_EQ(a + b + c, 0);
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT, Revision SMALLINT, Other VARCHAR(5) DEFAULT 'k')")));
    ASSERT_TRUE(GetDatabaseVersion(db, a, b, c)); // the empty table receives a row
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT Count(*) FROM Config")).toInt(), 1);
    ASSERT_TRUE(SetDatabaseVersion(db, 6, 84, 1));
    ASSERT_TRUE(GetDatabaseVersion(db, a, b, c));
    EXPECT_EQ(QList<int>({a, b, c}), QList<int>({6, 84, 1}));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT Other FROM Config")).toString(), QStringLiteral("k"));
    // The stored 6.84.1 is older than 6.85.0 in minor and revision, hence 4 + 8.
    EXPECT_EQ(CheckBaseVersionByNumber(db, 6, 85, 0), 12);
}

// A part that is Null or has no column reads as 0; the row is read through a read-only connection too.
TEST(mdlSpecUtils, MissingOrNullVersionPartsReadAsZero)
{
    TempHome home;
    const QString file = home.filePath(QStringLiteral("v.db"));
    {
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(file, create));
        ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE Config (major SMALLINT, Minor SMALLINT, Revision SMALLINT);"
                                                    "INSERT INTO Config VALUES (7, 3, NULL)")));
    }
    Database db;
    // Reading must not depend on writing: the row already exists, so nothing has to be added to
    // Config.
    Database::Options readOnly;
    readOnly.readOnly = true;
    ASSERT_TRUE(db.open(file, readOnly));
    qint16 a = 9, b = 9, c = 9;
    ASSERT_TRUE(GetDatabaseVersion(db, a, b, c));
    // Column names are matched by exact case here, although SQLite itself ignores it. The stored 7
    // is therefore not found, 3 is read, and the Null revision gives 0.
    EXPECT_EQ(QList<int>({a, b, c}), QList<int>({0, 3, 0})); // "major" is not "Major"
    // A missing column is an expected case and leaves no error behind for later code to trip over.
    EXPECT_FALSE(PendingError::isSet());
}

TEST(mdlSpecUtils, AnOlderArchiveIsUpgradedAndKeepsItsRows)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("QEN.db"));
    {
        Database old;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(old.open(target, create));
        ASSERT_TRUE(old.executeScript(QStringLiteral(
            "CREATE TABLE Config (Major SMALLINT, Minor SMALLINT, Revision SMALLINT);"
            "INSERT INTO Config VALUES (0, 9, 0);"
            "CREATE TABLE NET_LOCKS (WorkPlace VARCHAR(2) NOT NULL);"
            "INSERT INTO NET_LOCKS VALUES ('07');")));
    }
    const QString sample = home.filePath(QStringLiteral("SMP_QEN.MDB")); // no such file: the compiled-in template
    ASSERT_TRUE(SchemaTemplates::exists(sample));
    // The archive says 0.9.0, which has to be older than the template for the upgrade below to
    // have work to do.
    EXPECT_TRUE(VersionIsOlder(CheckBaseVersionOpen(target, sample, 0, 0, 0)));
    ScriptedAnswerer answers;
    ASSERT_TRUE(RunStructureUpgrade(sample, target, true, QStringLiteral("/AUTO")));
    // The run with /AUTO must finish without a single box.
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(CheckBaseVersionOpen(target, sample, 0, 0, 0), 0);
    Database db;
    ASSERT_TRUE(db.open(target));
    // The row put in before the upgrade is still there, while the column and the index that the
    // old table lacked have been added around it.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT WorkPlace FROM NET_LOCKS")).toString(),
              QStringLiteral("07"));
    EXPECT_TRUE(zavUtilitiesDB::FieldExists(QStringLiteral("ND"), db, QStringLiteral("NET_LOCKS")));
    EXPECT_TRUE(zavUtilitiesDB::IndexExists(QStringLiteral("NET_LOCKS_WorkPlace"), db, QStringLiteral("NET_LOCKS")));
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("QEN_*.bak")}).size(), 1); // the copy made first
    // The test's own connection is closed first, so the second run does not meet it on the same
    // file.
    db.close();
    ASSERT_TRUE(RunStructureUpgrade(sample, target)); // nothing left to do: no second copy
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("QEN_*.bak")}).size(), 1);
}

TEST(mdlSpecUtils, MissingFilesAreReportedAndNothingIsComparedAsCurrent)
{
    TempHome home;
    ScriptedAnswerer answers;
    const QString missing = home.filePath(QStringLiteral("QEN.db"));
    // The template exists as a script, so the box is about the missing archive.
    EXPECT_FALSE(RunStructureUpgrade(QStringLiteral("SMP_QEN.MDB"), missing));
    EXPECT_EQ(answers.texts().value(0), QStringLiteral("Ошибка: не найден файл ") + missing);
    // Now neither file exists, and the box names the template.
    EXPECT_FALSE(RunStructureUpgrade(home.filePath(QStringLiteral("SMP_NONE.MDB")), missing));
    EXPECT_TRUE(answers.texts().value(1).startsWith(QStringLiteral("Ошибка: не найден файл-образец ")));
    // A missing database gives 1, the code that is neither current, newer nor older.
    EXPECT_EQ(CheckBaseVersionOpen(missing, QStringLiteral("SMP_QEN.MDB"), 0, 0, 0), 1);
    QFile junk(missing);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all, just some text that is long enough");
    junk.close();
    // A file that exists but is no database must not pass for an up-to-date one; the exact code is
    // left open.
    EXPECT_FALSE(VersionIsCurrent(CheckBaseVersionOpen(missing, QStringLiteral("SMP_QEN.MDB"), 0, 0, 0)));
}

TEST(SchemaTemplates, FreshDatabasesComeFromTheScripts)
{
    TempHome home;
    for (const char *name : {"QEN", "SYSQEN", "VRK", "NSI", "TRANSP", "STORE"}) {
        const QString target = home.filePath(QLatin1String(name) + QStringLiteral(".db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QLatin1String(name), target)) << name;
        // A database made from a script must carry the same version as its template, so a new one
        // never asks for an upgrade.
        EXPECT_EQ(CheckBaseVersionOpen(target, QStringLiteral("SMP_") + QLatin1String(name) + QStringLiteral(".MDB"), 0, 0, 0), 0)
            << name;
    }
    // No partly built file may stay behind. Names with a leading dot are hidden on Unix, so the
    // listing has to ask for hidden files.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral(".*part*")}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST(SchemaTemplates, AScriptTemplateTellsTheVersionItsScriptWritesWithoutBeingBuilt)
{
    TempHome home;
    for (const char *name : {"QEN", "SYSQEN", "VRK", "NSI", "TRANSP", "STORE"}) {
        const QString sample = home.filePath(QStringLiteral("SMP_") + QLatin1String(name) + QStringLiteral(".MDB"));
        // -1 cannot match a version, so parts left unset would fail the comparison below.
        int major = -1, minor = -1, revision = -1;
        ASSERT_TRUE(SchemaTemplates::scriptVersion(sample, major, minor, revision)) << name;
        Database model; // the template built from its whole script, as it was before
        ASSERT_TRUE(SchemaTemplates::open(sample, model)) << name;
        qint16 a = 0, b = 0, c = 0;
        ASSERT_TRUE(GetDatabaseVersion(model, a, b, c)) << name;
        // The version read straight from the script must equal the one found in Config after
        // running the script. The casts give both tuples the same element type.
        EXPECT_EQ(std::make_tuple(major, minor, revision), std::make_tuple(int(a), int(b), int(c))) << name;
    }
    int major = 0, minor = 0, revision = 0;
    // A name with neither a file nor a script has no version to tell.
    EXPECT_FALSE(SchemaTemplates::scriptVersion(home.filePath(QStringLiteral("SMP_NONE.MDB")), major, minor, revision));

    // A template file at the path is the template: its own version counts, not the script's.
    const QString archive = home.filePath(QStringLiteral("QEN.db"));
    const QString sample = home.filePath(QStringLiteral("SMP_QEN.MDB"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), archive));
    EXPECT_EQ(CheckBaseVersionOpen(archive, sample, 0, 0, 0), 0);
    // From here a real file lies at the sample path. Its version is set to 9.0.0 so that it
    // differs from the script's.
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), sample));
    {
        Database file;
        ASSERT_TRUE(file.open(sample));
        ASSERT_TRUE(SetDatabaseVersion(file, 9, 0, 0));
    }
    EXPECT_FALSE(SchemaTemplates::scriptVersion(sample, major, minor, revision));
    // The same archive compared equal a moment ago; it is older now only because the file took the
    // place of the script.
    EXPECT_TRUE(VersionIsOlder(CheckBaseVersionOpen(archive, sample, 0, 0, 0)));
}

TEST(mdlSpecUtils, AVersionWarningSilencedByTheUserNeverChangesConfig)
{
    TempHome home;
    Utilities::SetDefaultDirectories();
    const QString file = home.filePath(QStringLiteral("VRK.db"));
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(file, create));
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE Config (Major SMALLINT, Minor SMALLINT, Revision SMALLINT); INSERT INTO Config VALUES (0, 5, 0)")));
    // OK closes the warning and No answers the second box, after which the same warning stays
    // away.
    ScriptedAnswerer answers({MessageSeam::OK, MessageSeam::No});
    // 0.5.0 against 1.4.0 differs in major and minor, 2 + 4, and the database is older.
    EXPECT_EQ(CheckVrkBaseVersion(db, QStringLiteral("База Кварнис")), 6); // older than its template 1.4.0
    ASSERT_EQ(answers.shown().size(), 2);
    // The text shows both versions as single numbers with a decimal comma: 0.5.0 becomes 5,000 and
    // 1.4.0 becomes 1004,000.
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("База Кварнис (VRK.db) имеет номер версии, не соответствующий "
                                                    "ожидаемому (5,000, 1004,000).\nЗавершите работу и запустите Тарвил."));
    EXPECT_EQ(answers.shown().at(1).style, 36);
    // Silencing hides the boxes only. The caller still gets 6 and can tell that the version does
    // not fit.
    EXPECT_EQ(CheckVrkBaseVersion(db, QStringLiteral("База Кварнис")), 6); // silenced now
    EXPECT_EQ(answers.shown().size(), 2);
    qint16 a, b, c;
    ASSERT_TRUE(GetDatabaseVersion(db, a, b, c));
    EXPECT_EQ(QList<int>({a, b, c}), QList<int>({0, 5, 0})); // no false version written

    ScriptedAnswerer newer({MessageSeam::OK, MessageSeam::Yes});
    // The database is ahead of the expected 0.4.0 by its minor part alone, hence -4, and the
    // advice changes to updating the program.
    EXPECT_EQ(CheckBaseVersionWithWarning(db, 0, 4, 0, QStringLiteral("Архив")), -4);
    EXPECT_TRUE(newer.texts().at(0).endsWith(QStringLiteral("Рекомендуем Вам обновить версию программы.")));
    EXPECT_EQ(CheckBaseVersionWithWarning(db, 0, 5, 0, QStringLiteral("Архив")), 0);
}

TEST(mdlSpecUtils, ExecuteSqlRunsOnTheFirmsDatabaseUnlessTold)
{
    TempHome home;
    // The data folder has to exist before the databases are prepared and opened in it.
    AppFolders::ensureDir(AppFolders::dataDir());
    Utilities::SetDefaultDirectories();
    Utilities::PrepareDatabases();
    ASSERT_EQ(Utilities::OpenDatabases(false), Utilities::OpenResult::Opened);
    // Without a third argument the statement goes to gVrkDb, as the two checks after it show.
    ASSERT_TRUE(ExecuteSql(QStringLiteral("CREATE TABLE Firms (Name VARCHAR(20))"), QStringLiteral("тест")));
    EXPECT_TRUE(gVrkDb->tableExists(QStringLiteral("Firms")));
    EXPECT_FALSE(gArchiveDb->tableExists(QStringLiteral("Firms")));
    // An explicit database overrides that choice. SQLite has no DELETE * form, so success also
    // shows that ExecuteSql adapts the Access wording before running it.
    ASSERT_TRUE(ExecuteSql(QStringLiteral("DELETE * FROM NET_LOCKS"), QStringLiteral("тест"), gArchiveDb.get()));
    // The open databases are globals that outlive the test, so they are closed before its
    // temporary folder goes.
    Utilities::CloseDatabases();
}
