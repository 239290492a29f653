/*
 * Checks how the folder in gTranspDir becomes an open transport documents database, how the firms
 * database stands in when none can be opened, and how the overwrite mode produces its caption. The
 * fixture registers a firms database from a temporary home; each test then fills or spoils a
 * subfolder, points the setting at it and opens through Ensure or Reopen. ScriptedAnswerer records
 * the message boxes and supplies the replies. The setting, the open database and the mode outlive
 * a single test, so each is put back at the end.
 */
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace QENDeclarations;

namespace {

// Compared whole with the text of the warning box, so a change of wording there has to be made
// here too.
const QString wrongFolderText = QStringLiteral(
    "Неверно указан каталог базы транспортных документов (не найден файл TRANSP.MDB, или VRK.MDB).");

class QENDeclarationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(firms.open(home.filePath(QStringLiteral("data/VRK.db")), create));
        AppDatabases::setFirms(&firms);
        QDir(home.path()).mkpath(QStringLiteral("transp"));
    }
    void TearDown() override
    {
        CloseTranspDatabase();
        // AppDatabases was given the address of a fixture member, which dies with the fixture; the
        // pointer must not outlast it.
        AppDatabases::setFirms(nullptr);
        gTranspDir.clear();
    }

    QString folder() const { return home.filePath(QStringLiteral("transp")); }
    void useFolder(const QString &dir)
    {
        gTranspDir = dir;
    }
    void makeDatabase(const QString &name)
    {
        // The handle is local, so it is gone before the code under test opens the file. A failed
        // ASSERT here leaves only this helper, not the calling test.
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(folder() + QLatin1Char('/') + name, create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Config (Major SMALLINT)")));
    }

    // Declared before the database, so it is destroyed after it and the folder outlives the open
    // file.
    TempHome home;
    Database firms;
};

} // namespace

TEST_F(QENDeclarationsTest, TheFolderGivesTranspBeforeVrkWhateverTheCase)
{
    struct Case { QStringList files; const char *opened; };
    const Case cases[] = {
        {{"TRANSP.db", "VRK.db"}, "TRANSP.db"},
        {{"vrk.db"}, "vrk.db"},
        {{"Transp.DB", "VRK.db"}, "Transp.DB"},
    };
    for (const Case &c : cases) {
        // Start from an empty folder each round: a TRANSP.db left by the first case would win over
        // the lone vrk.db of the second.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (const QString &file : c.files)
            makeDatabase(file);
        useFolder(folder() + QLatin1Char('\\')); // an old setting's trailing backslash
        ScriptedAnswerer answers;
        EXPECT_TRUE(ReopenTranspDatabase(true)) << c.opened;
        ASSERT_NE(GetTranspDatabase(), nullptr);
        // The name is compared with its exact case, so the file must be reported as it is spelled
        // on disk.
        EXPECT_EQ(QFileInfo(GetTranspDatabase()->fileName()).fileName(), QLatin1String(c.opened));
        EXPECT_TRUE(GetTranspDatabase()->isReadOnly());
        EXPECT_FALSE(UsesVrkDatabase());
        EXPECT_TRUE(answers.shown().isEmpty());
    }
    CloseTranspDatabase();
    // With nothing open the getter returns the firms database rather than null.
    EXPECT_EQ(GetTranspDatabase(), &firms);
    EXPECT_TRUE(UsesVrkDatabase());
}

TEST_F(QENDeclarationsTest, WithoutAUsableFolderTheFirmsDatabaseStandsIn)
{
    struct Case { QString folder; int warnings; };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("   "), 0},
        {QStringLiteral("/no/such/folder"), 1},
        {QStringLiteral("transp"), 1}, // a folder holding neither file
    };
    for (const Case &c : cases) {
        // The table cannot hold the temporary path, so "transp" is a marker replaced here by the
        // fixture's real, empty folder.
        useFolder(c.folder == QLatin1String("transp") ? folder() : c.folder);
        ScriptedAnswerer answers;
        EXPECT_FALSE(EnsureTranspDatabase()) << c.folder.toStdString();
        EXPECT_FALSE(ReopenTranspDatabase(false));
        EXPECT_EQ(GetTranspDatabase(), &firms);
        EXPECT_TRUE(UsesVrkDatabase());
        // Ensure and Reopen each make one attempt: a wrong folder gives 2 * 1 = 2 boxes, an empty
        // or blank setting 2 * 0 = 0.
        ASSERT_EQ(answers.shown().size(), 2 * c.warnings) << c.folder.toStdString(); // once per attempt
        for (const auto &box : answers.shown()) {
            EXPECT_EQ(box.text, wrongFolderText);
            EXPECT_EQ(box.style, int(MessageSeam::Exclamation));
        }
    }
    EXPECT_EQ(FindTranspDatabaseFile(QString()), QString());
}

TEST_F(QENDeclarationsTest, EnsureOpensOnceAndADamagedFileFallsBackAfterTheRetryBox)
{
    makeDatabase(QStringLiteral("TRANSP.db"));
    useFolder(folder());
    ScriptedAnswerer answers;
    EXPECT_TRUE(EnsureTranspDatabase());
    Database *opened = GetTranspDatabase();
    EXPECT_NE(opened, &firms);
    EXPECT_FALSE(opened->isReadOnly());
    // False here means that nothing was newly opened, whereas without a usable folder it means
    // that nothing could be; the result alone does not tell the two apart.
    EXPECT_FALSE(EnsureTranspDatabase()); // already open: nothing happens
    EXPECT_EQ(GetTranspDatabase(), opened);
    EXPECT_TRUE(answers.shown().isEmpty());

    CloseTranspDatabase();
    QFile damaged(folder() + QStringLiteral("/TRANSP.db"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file keeps its name, so the folder lookup still succeeds and it is the opening that
    // fails: these bytes lack the SQLite header.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    // Retry leads to a second failed attempt and a second box, which Cancel ends; hence two texts
    // below.
    answers.push(MessageSeam::Retry);
    answers.push(MessageSeam::Cancel);
    EXPECT_FALSE(ReopenTranspDatabase(false));
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при открытии базы трансп. документов")));
    EXPECT_EQ(GetTranspDatabase(), &firms);
    // Giving up must leave no error pending for the code that runs next.
    EXPECT_FALSE(PendingError::isSet());
}

TEST(QENDeclarationsMode, TheModeReachesTheStatusBarLabel)
{
    QString caption = QStringLiteral("?");
    setInsOwrCaptionHook([&](const QString &text) { caption = text; });

    SetOverwriteMode(true);
    EXPECT_TRUE(IsOverwriteMode());
    EXPECT_EQ(caption, QStringLiteral("ЗАМ"));
    EXPECT_EQ(GetInsOwrCaption(), QStringLiteral("ЗАМ"));
    SetOverwriteMode(!IsOverwriteMode()); // a click on the label
    EXPECT_FALSE(IsOverwriteMode());
    EXPECT_EQ(GetInsOwrCaption(), QStringLiteral("ВСТ"));

    // The hook captures a local by reference, so it has to be removed before the test returns.
    setInsOwrCaptionHook({});
    SetOverwriteMode(true); // no label yet: the mode and its caption are still kept
    EXPECT_TRUE(IsOverwriteMode());
    EXPECT_EQ(GetInsOwrCaption(), QStringLiteral("ЗАМ"));
    EXPECT_EQ(caption, QStringLiteral("ВСТ"));
    // The mode is global; leave it at insert for whatever test runs next.
    SetOverwriteMode(false);
}
