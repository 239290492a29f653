/*
 * Drives the link to the external warehouse program with a test executable: detecting the
 * installation, exporting into the exchange folder gSystemDir, and giving up on a program that
 * stays silent or hangs. The fixture makes a temporary home and a system database with the
 * translation list; install then places the program and writes MXR.INI, where Mode selects how it
 * behaves. ScriptedAnswerer collects the messages shown, so a test can also require that there
 * were none. The system folder and database are globals, set in SetUp and reset in TearDown.
 */
#include "foundation/db/Database.h"
#include "foundation/registry/mdlINI.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/ZavIni.h"
#include "transport/links/mdlMxr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kNoConnection = s("Ошибка при подключении к Борхан");

class WarehouseLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSystemDir = home.filePath(s("system"));
        QDir().mkpath(gSystemDir);
        gSystemDb = std::make_unique<Database>();
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(gSystemDb->open(home.filePath(s("SYSQEN.db")), create));
        // OLDSET is listed twice, once for each field, and is the only plain name. The others
        // climb out of the folder, enter a subfolder or are empty, and must not lead to a
        // deletion.
        ASSERT_TRUE(gSystemDb->executeScript(s("CREATE TABLE ARM_TI_Translation (FILENAME VARCHAR(16), FieldName VARCHAR(10));"
                                               "INSERT INTO ARM_TI_Translation VALUES ('OLDSET', 'A'), ('OLDSET', 'B'),"
                                               " ('../outside', 'A'), ('sub/INNER', 'A'), ('', 'A');")));
    }
    void TearDown() override
    {
        // The answerer is static and may hold references to locals of the test that set it, so it
        // must not outlive that test.
        mdlMxr::MxrWaitForm::setAnswerer({});
        // The database is closed here, before the fixture destroys home, whose folder holds its
        // file.
        gSystemDb.reset();
        gSystemDir.clear();
    }

    // The stand-in copied into its own folder with its settings, as the maker's program is installed.
    void install(const QString &mode)
    {
        const QString folder = home.filePath(s("mxr"));
        InstallMakerProgram(s("MXR"), folder);
        // QFile::copy does not overwrite, so a program left by an earlier install is removed
        // first; with none there the remove simply fails.
        QFile::remove(folder + s("/MXR.EXE"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZILMOR_MXR), folder + s("/MXR.EXE")));
        const QString ini = folder + s("/MXR.INI");
        mdlINI::WriteIniString(s("Mode"), mode, s("Export"), ini);
        mdlINI::WriteIniString(s("G071"), s("10210010"), s("Report"), ini);
        mdlINI::WriteIniString(s("G072"), s("20.12.2026"), s("Report"), ini);
        mdlINI::WriteIniString(s("G073"), s("0001234"), s("Report"), ini);
        mdlINI::WriteIniString(s("Count"), s("1"), s("Goods"), ini);
        mdlINI::WriteIniString(s("G33_1"), s("8471300000"), s("Goods"), ini);
    }

    QString inExchange(const char *name) const { return QDir(gSystemDir).filePath(QLatin1String(name)); }

    void touch(const QString &path)
    {
        // The parent folder is made first, since opening a file for writing does not create it;
        // sub/INNER.DBF needs this.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three bytes, which the export test relies on: a DBRHEAD.DBF larger than 3 bytes cannot
        // be this leftover.
        file.write("old");
    }

    TempHome home;
};

TEST_F(WarehouseLink, InstalledIsTheProgramInTheFolderOfItsSetting)
{
    // Three stages: no setting, a setting whose folder lacks the program, and both present. Only
    // the last counts as installed.
    EXPECT_FALSE(mdlMxr::IsMxrInstalled());
    InstallMakerProgram(s("MXR"), home.filePath(s("mxr")));
    EXPECT_FALSE(mdlMxr::IsMxrInstalled()) << "a folder without the program";
    install(s("normal"));
    EXPECT_TRUE(mdlMxr::IsMxrInstalled());
}

// Leftovers named by the translation list go, only as plain names inside the exchange folder; the
// export replaces a configured file left from an earlier one.
TEST_F(WarehouseLink, TheExportReplacesLeftoversAndDeletesOnlyPlainListedNames)
{
    install(s("normal"));
    // OLDSET is in the translation list, sub/INNER is listed but not plain, and KEEP is not
    // listed. DBRHEAD and DBRTECHD are not listed either, so they go as files of an earlier
    // export.
    for (const char *name : {"OLDSET.DBF", "DBRHEAD.DBF", "DBRTECHD.DBF", "sub/INNER.DBF", "KEEP.DBF"})
        touch(inExchange(name));
    touch(home.filePath(s("outside.DBF")));
    ScriptedAnswerer answers;
    ASSERT_TRUE(mdlMxr::ExportFromMxr());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(inExchange("OLDSET.DBF")));
    EXPECT_TRUE(QFile::exists(inExchange("sub/INNER.DBF")));
    EXPECT_TRUE(QFile::exists(inExchange("KEEP.DBF")));
    EXPECT_TRUE(QFile::exists(home.filePath(s("outside.DBF"))));
    EXPECT_FALSE(QFile::exists(inExchange("DBRTECHD.DBF"))) << "a file of the earlier export";
    EXPECT_FALSE(QFile::exists(inExchange("vrkHEAD.DBF")));
    QFile header(inExchange("DBRHEAD.DBF"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_GT(header.size(), 3) << "the new export, not the leftover";
    EXPECT_TRUE(QFile::exists(inExchange("DBRTOVAR.DBF")));
}

// A program that never says its window is up is given up after the wait; nothing is made.
TEST_F(WarehouseLink, AProgramThatNeverComesUpEndsTheWaitWithTheMessage)
{
    install(s("silent"));
    ScriptedAnswerer answers;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(mdlMxr::NewDocFromMXR(s("21.12.2026"), s("10210000"), 300));
    // The bound is far above the 300 passed as the wait, so a slow machine passes while a wait
    // that ignores its limit does not.
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_EQ(answers.texts(), QStringList {kNoConnection});
    EXPECT_FALSE(QFile::exists(inExchange("DBRHEAD.DBF")));
}

// A program that stays after its window came up is stopped by the user's "Отмена".
TEST_F(WarehouseLink, AProgramThatHangsIsStoppedFromTheWaitingWindow)
{
    install(s("hang"));
    int shown = 0;
    // The callback stands for the user: it counts the window and clicks its cancel button, which
    // must end the wait.
    mdlMxr::MxrWaitForm::setAnswerer([&](mdlMxr::MxrWaitForm &form) {
        ++shown;
        EXPECT_TRUE(form.isVisible());
        form.cmdCancel->click();
    });
    ScriptedAnswerer answers;
    EXPECT_FALSE(mdlMxr::ExportFromMxr());
    EXPECT_EQ(shown, 1);
    // Stopping by the user's choice returns false without a message, unlike a program that never
    // came up.
    EXPECT_TRUE(answers.shown().isEmpty());
}

} // namespace
