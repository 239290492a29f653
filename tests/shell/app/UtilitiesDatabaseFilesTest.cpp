/*
 * Takes the start-up of the program's databases through its good and bad paths: a fresh home, a
 * used one, wrong folders, damaged, outdated or missing data, and an unusable print folder.
 * PrepareDatabases runs first and puts the files in place, then OpenDatabases fills the global
 * connections and returns whether to go on, go on without printing, or close. Questions to the
 * user are answered by a scripted list, and the settings dialog by a callback, so no test waits
 * for a person. Folder settings and connections are global, which is why the fixture sets the
 * folders before each test and closes the databases after it.
 */
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/system/AppFolders.h"
#include "shell/app/mdlMain.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/DirectorySettings.h"
#include "support/RecordingStartupSteps.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Utilities;

namespace {

class DatabaseFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home member already exists when SetUp runs, so the data folder and the default
        // directories derived from it fall inside the temporary home.
        AppFolders::ensureDir(AppFolders::dataDir());
        SetDefaultDirectories();
    }
    void TearDown() override
    {
        CloseDatabases();
        // The callbacks set by tests capture local variables by reference, so one left in place
        // would point at a finished test's stack.
        ConfigForm::setAnswerer({});
    }
    TempHome home;
};

} // namespace

TEST_F(DatabaseFilesTest, AFreshHomeGetsEveryDatabaseFromItsTemplate)
{
    ScriptedAnswerer answers;
    PrepareDatabases();
    ASSERT_EQ(OpenDatabases(false), OpenResult::Opened);
    ASSERT_TRUE(gArchiveDb && gSystemDb && gVrkDb && gReferenceDb);
    // The system data is opened read-only; the program only reads it in normal work.
    EXPECT_TRUE(gSystemDb->isReadOnly());
    EXPECT_EQ(AppDatabases::firms(), gVrkDb.get());
    EXPECT_TRUE(gArchiveDb->tableExists(QStringLiteral("NET_LOCKS")));
    EXPECT_TRUE(gSystemDb->tableExists(QStringLiteral("STATUS_LINES_QEN")));
    EXPECT_TRUE(QFileInfo::exists(Database::resolveFile(gSystemDir + QStringLiteral("/sysqnxml.db"))));
    EXPECT_EQ(WorkingArchivePath(), AppFolders::dataDir() + QStringLiteral("/QEN.db"));
    EXPECT_EQ(DatabaseTitle(VrkDatabasePath()), QStringLiteral("База Кварнис"));
    // The title is found by the exact path, so the same path in capitals gives an empty title.
    EXPECT_EQ(DatabaseTitle(VrkDatabasePath().toUpper()), QString());
    EXPECT_TRUE(answers.shown().isEmpty());
}

// The serial the next database opened gets, less one: the openings so far.
quint64 openingsSoFar(const TempHome &home)
{
    Database probe;
    Database::Options create;
    create.create = true;
    // The probe is itself an opening and takes a serial number, which the caller's sum has to
    // allow for.
    EXPECT_TRUE(probe.open(home.filePath(QStringLiteral("probe.db")), create));
    return probe.serial();
}

// A used home: the connection that checked a database's version is the one
// the program goes on with, so each file is opened once (the system data
// is checked through its read-only connection).
TEST_F(DatabaseFilesTest, AUsedHomeOpensEachDatabaseOnce)
{
    ScriptedAnswerer answers;
    // This first round creates the files from the templates and so opens more connections. Only
    // the round after CloseDatabases is counted.
    PrepareDatabases();
    ASSERT_EQ(OpenDatabases(false), OpenResult::Opened);
    CloseDatabases();
    const quint64 before = openingsSoFar(home);
    PrepareDatabases();
    ASSERT_EQ(OpenDatabases(false), OpenResult::Opened);
    // The four databases the program works on, and the check of the customs XML templates.
    EXPECT_EQ(openingsSoFar(home) - before - 1, 5u);
    ASSERT_TRUE(gArchiveDb && gSystemDb && gVrkDb && gReferenceDb);
    EXPECT_TRUE(gSystemDb->isReadOnly());
    EXPECT_FALSE(gArchiveDb->isReadOnly());
    // The condition matches no row, so the statement proves that the connection can write without
    // changing the data.
    EXPECT_TRUE(gArchiveDb->execute(QStringLiteral("DELETE FROM NET_LOCKS WHERE 1 = 0")));
    EXPECT_EQ(AppDatabases::firms(), gVrkDb.get());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(DatabaseFilesTest, WrongFoldersAreListedAndCorrectedInTheSettingsDialog)
{
    PrepareDatabases();
    const QString good = gArchiveDir;
    gArchiveDir = home.filePath(QStringLiteral("nowhere/"));
    gReferenceDir = home.filePath(QStringLiteral("nowhere/"));
    // The first Yes agrees to correct the folders, the second acknowledges the message about
    // starting again.
    ScriptedAnswerer answers({MessageSeam::Yes, MessageSeam::Yes});
    QList<bool> shownTabs;
    // Runs in place of the user while the dialog is open: it notes which tabs are visible, types
    // the folders and confirms. Box 0 holds the archive folder and box 2 the reference folder, as
    // the two globals checked below show.
    ConfigForm::setAnswerer([&](ConfigForm &form) {
        for (int tab = 0; tab < form.ConfigTab->count(); ++tab)
            shownTabs << form.ConfigTab->isTabVisible(tab);
        form.txtPaths[0]->setText(good);
        form.txtPaths[2]->setText(good);
        form.cmdOK_Click();
    });
    EXPECT_EQ(OpenDatabases(false), OpenResult::CloseProgram);
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Неверный путь к базе данных 'Зилмор'.\n"
                                                    "Неверный путь к справочной базе данных.\n\n\nИзменить? "));
    // Corrected folders are kept, and the program closes to start again with them.
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("Запустите программу снова, чтобы работать с учётом внесенных изменений."));
    // Only the first tab may be seen here, so the user can correct the paths but not wander
    // through the other settings.
    EXPECT_EQ(shownTabs, QList<bool>({true, false, false, false, false, false, false, false}));
    EXPECT_EQ(gArchiveDir, good);
    EXPECT_EQ(gReferenceDir, good);
    EXPECT_FALSE(gArchiveDb);

    // Confirmed without a change once the folder is right again: the databases open.
    gArchiveDir = home.filePath(QStringLiteral("nowhere/"));
    ScriptedAnswerer again({MessageSeam::Yes});
    ConfigForm::setAnswerer([&](ConfigForm &form) {
        // The global is put right before the text is typed, so on OK the dialog finds nothing
        // changed. That is why no restart message follows and a single answer is enough.
        gArchiveDir = good;
        form.txtPaths[0]->setText(good);
        form.cmdOK_Click();
    });
    EXPECT_EQ(OpenDatabases(false), OpenResult::Opened);
    EXPECT_EQ(again.shown().size(), 1);
    EXPECT_TRUE(gArchiveDb && gReferenceDb);

    CloseDatabases();
    gArchiveDir = home.filePath(QStringLiteral("nowhere/"));
    ScriptedAnswerer no({MessageSeam::No});
    EXPECT_EQ(OpenDatabases(false), OpenResult::CloseProgram);
    EXPECT_FALSE(gSystemDb); // everything opened is closed again
    // With true the program is started by automation, where nobody can answer a question: the
    // message has style 0, a plain OK, and the program closes.
    ScriptedAnswerer automation({MessageSeam::OK});
    EXPECT_EQ(OpenDatabases(true), OpenResult::CloseProgram);
    EXPECT_EQ(automation.shown().at(0).style, 0);
}

TEST_F(DatabaseFilesTest, ADamagedArchiveIsReportedAndStartUpGoesOn)
{
    PrepareDatabases();
    QFile junk(WorkingArchivePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The prepared archive is truncated and replaced by 4096 letters x, so the file exists at the
    // right path but has no SQLite header.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    ScriptedAnswerer answers;
    EXPECT_EQ(OpenDatabases(false), OpenResult::Opened);
    // Opened is returned although the archive connection is null, so code that uses the archive
    // after start-up must test it first.
    EXPECT_FALSE(gArchiveDb);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("База данных QEN.db повреждена.")));
    EXPECT_TRUE(gVrkDb && gSystemDb);
}

TEST_F(DatabaseFilesTest, RestoreArchiveKeepsACopyAndReopens)
{
    PrepareDatabases();
    ASSERT_EQ(OpenDatabases(false), OpenResult::Opened);
    // A marker row: finding it after the restore shows that the data was carried over and not
    // replaced by an empty template.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES ('01', 3, 'x')")));
    ScriptedAnswerer answers;
    QStringList progress;
    SetStatusSink([&](const QString &text) { progress << text; });
    RestoreArchive();
    // The sink captures the local list by reference and must be cleared before that list goes
    // away.
    SetStatusSink({});
    ASSERT_TRUE(gArchiveDb);
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(*gArchiveDb, QStringLiteral("SELECT ND FROM NET_LOCKS")).toString(),
              QStringLiteral("x"));
    // The previous archive stays beside the new one as a backup, while the temporary file used for
    // the rebuild must be gone. The folder setting ends with a slash, so names are appended
    // directly.
    EXPECT_TRUE(QFile::exists(gArchiveDir + QStringLiteral("_QEN.BAK")));
    EXPECT_FALSE(QFile::exists(gArchiveDir + QStringLiteral("_TMP.db")));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Восстановление архива успешно завершено.")});
    EXPECT_TRUE(progress.contains(QStringLiteral("Восстановление и сжатие базы данных ...")));
}

TEST_F(DatabaseFilesTest, OutdatedTransportDatabaseIsRefusedWithAWarning)
{
    ScriptedAnswerer answers;
    // An empty path is refused silently; no message is due when there is no file to speak of.
    EXPECT_FALSE(CheckTransportDocumentsDb(QString()));
    EXPECT_TRUE(answers.shown().isEmpty());
    const QString path = home.filePath(QStringLiteral("TRANSP.db"));
    // 5.95.8 is the oldest version still accepted and 5.95.7 the newest one refused, so the two
    // turns pin the limit from both sides. The single message counted after the loop belongs to
    // revision 7.
    for (int revision : {7, 8}) {
        QFile::remove(path);
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(path, create));
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE Config (Major SMALLINT, Minor SMALLINT, Revision SMALLINT); INSERT INTO Config VALUES (5, 95, ?1)"),
            {revision}));
        // Closed so that the check opens the file on its own, with the version row fully written.
        db.close();
        EXPECT_EQ(CheckTransportDocumentsDb(path), revision == 8) << revision;
    }
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Устаревшая версия базы данных \"Транспортные документы\"")));
}

// An older system file, or one whose Config lost its row (the check adds it: version 0), is made anew.
TEST_F(DatabaseFilesTest, OlderSystemDataIsMadeAnewWithItsRows)
{
    // The first turn stores an old version; the second leaves Config empty.
    for (const char *config : {"INSERT INTO Config VALUES (1, 0, 0)", ""}) {
        // SQLite keeps unfinished work in the -wal and -shm files. Left beside a newly made
        // database of the same name, they would belong to the wrong file.
        for (const char *end : {"", "-wal", "-shm"})
            QFile::remove(SystemDatabasePath() + QLatin1String(end));
        {
            Database old;
            Database::Options create;
            create.create = true;
            ASSERT_TRUE(old.open(SystemDatabasePath(), create));
            ASSERT_TRUE(old.executeScript(QStringLiteral("CREATE TABLE Config (Major SMALLINT, Minor SMALLINT, Revision SMALLINT);")
                                          + QLatin1String(config)));
        }
        ScriptedAnswerer answers;
        PrepareDatabases();
        ASSERT_EQ(OpenDatabases(false), OpenResult::Opened) << config;
        EXPECT_TRUE(gSystemDb->tableExists(QStringLiteral("STATUS_LINES_QEN"))) << config;
        // Takes the first table with VER in its name, whatever it is called in full. Rows in it
        // show that the template's data was brought in and not only its structure.
        const QString someTable = gSystemDb->tableNames().filter(QStringLiteral("VER"), Qt::CaseInsensitive).value(0);
        ASSERT_FALSE(someTable.isEmpty());
        EXPECT_GT(zavUtilitiesDB::SqlSelectValue(*gSystemDb, QStringLiteral("SELECT Count(*) FROM [") + someTable + QLatin1Char(']')).toInt(), 0);
        EXPECT_TRUE(answers.shown().isEmpty()) << config << answers.texts().join(QLatin1Char('|')).toStdString();
        CloseDatabases();
    }
}

// A print folder that failed its check is one more line of the list; declining to
// correct it leaves printing off and the databases open, while declining with a
// wrong database folder as well closes the program.
TEST_F(DatabaseFilesTest, AWrongPrintFolderOnlySwitchesPrintingOff)
{
    PrepareDatabases();
    RecordingStartupSteps steps;
    // Makes the print folder's check fail without touching the disk; the object stays alive, so
    // the second opening below meets the same failure.
    steps.folderUsable = false;
    // No declines the correction, and OK closes the notice that printing is off.
    ScriptedAnswerer answers({MessageSeam::No, MessageSeam::OK});
    EXPECT_EQ(OpenDatabases(false), OpenResult::PrintingOff);
    EXPECT_EQ(answers.texts(),
              QStringList({QStringLiteral("Неверен путь к каталогу JEP или нарушена структура его подкаталогов. "
                                          "\n\nИзменить? "),
                           QStringLiteral("Путь к каталогу JEP указан неверно. Механизм печати отключен.")}));
    EXPECT_TRUE(gArchiveDb && gSystemDb && gVrkDb && gReferenceDb);

    CloseDatabases();
    gReferenceDir = home.filePath(QStringLiteral("nowhere/"));
    // One answer is enough: both faults stand in a single question, and after No the program
    // closes, so the notice about printing is never shown.
    ScriptedAnswerer both({MessageSeam::No});
    EXPECT_EQ(OpenDatabases(false), OpenResult::CloseProgram);
    EXPECT_EQ(both.texts(), QStringList({QStringLiteral("Неверный путь к справочной базе данных.\n"
                                                        "Неверен путь к каталогу JEP или нарушена структура его "
                                                        "подкаталогов. \n\nИзменить? ")}));
}

// The archive opened again (after a backup or a repair) reloads the report catalogue.
TEST_F(DatabaseFilesTest, ReopeningTheArchiveReloadsTheReportCatalogue)
{
    PrepareDatabases();
    ASSERT_EQ(OpenDatabases(false), OpenResult::Opened);
    int loads = 0;
    RecordingStartupSteps steps;
    // Adds 1 when the archive is already open at the time of the reload and 100 when it is not. A
    // total of 1 therefore proves both a single reload and the right order, reload after opening.
    steps.onReloadReports = [&loads] { loads += gArchiveDb ? 1 : 100; };
    CloseWorkDatabase();
    OpenWorkDatabase();
    EXPECT_EQ(loads, 1);
}
