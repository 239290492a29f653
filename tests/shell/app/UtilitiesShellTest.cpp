/*
 * Exercises the small helpers that the main window and start-up lean on: version comparison,
 * distribution and development folders, reported registry writes, missing records, free temporary
 * file names, lock files and the questions after a database update. Most tests work on real files
 * in a temporary home and on a registry store that the fixture reloads before and after each of
 * them. Failures are expected to reach the user as one message each, which a scripted answerer
 * records, and to leave no pending error. Where a test changes a global of the program, it puts
 * the old value back at the end.
 */
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/errors/PendingError.h"
#include "platform/kvarnis/KvarnisProgram.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/app/VrkStartProgress.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Utilities;

namespace {

// Creates an empty file; an existing one is emptied.
void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

class ShellUtilitiesTest : public ::testing::Test
{
protected:
    void SetUp() override { RegistryStore::instance().reload(); }
    void TearDown() override
    {
        RegistryStore::instance().reload();
        // The program folder is global, so a test's choice must not leak into the next test.
        AppFolders::setProgramDir(QString());
    }
    // Makes the folder with its parents and returns it with a trailing slash, the form in which
    // the folder settings are held.
    QString folder(const QString &name) const
    {
        const QString path = home.filePath(name) + QLatin1Char('/');
        QDir().mkpath(path);
        return path;
    }
    TempHome home;
};

} // namespace

TEST(ShellVersionTest, VersionsCompareAsText)
{
    // The comparison goes character by character, not by value. "46" passes because 6 is above 5
    // in the second place, and "1000" fails because 1 is below 4 in the first. "45" fails as a
    // mere beginning of "450", and letters come after digits, so "abc" passes.
    const struct
    {
        const char *version;
        bool atLeast;
    } cases[] = {{"46", true}, {"1000", false}, {"450", true}, {"449", false}, {"4501", true},
                 {"45", false}, {"5", true},    {"", false},    {"abc", true}};
    for (const auto &c : cases)
        EXPECT_EQ(IsVersionAtLeast450(QString::fromLatin1(c.version)), c.atLeast) << c.version;
}

TEST_F(ShellUtilitiesTest, WithoutAVersionTheActiveDbfFormatVersionCounts)
{
    // Moving the global out leaves it null, so the first expectation covers a program with no
    // version object at all: the answer is false, not a crash.
    auto kept = std::move(gCustVerDost);
    EXPECT_FALSE(IsVersionAtLeast450());
    const struct
    {
        const char *active;
        bool atLeast;
    } cases[] = {{"460", true}, {"400", false}, {"46", true}, {"1000", false}};
    for (const auto &c : cases) {
        // A fresh object for each case, so no active version carries over from the one before.
        gCustVerDost = std::make_unique<clsCustProgVer>();
        gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QString::fromLatin1(c.active),
                                 QStringLiteral("DostTest"));
        ASSERT_EQ(gCustVerDost->ActiveVersion(), QString::fromLatin1(c.active));
        EXPECT_EQ(IsVersionAtLeast450(), c.atLeast) << c.active;
    }
    gCustVerDost = std::move(kept);
}

TEST_F(ShellUtilitiesTest, DistributionFolderIsGivenOnlyWhenItExists)
{
    ScriptedAnswerer answers;
    AppFolders::setProgramDir(folder(QStringLiteral("prog")));
    // The program folder exists but has no DISTR in it yet. The same call gives the path as soon
    // as the folder is made.
    EXPECT_EQ(DistributionDirectory(), QString());
    const QString distr = folder(QStringLiteral("prog/DISTR"));
    EXPECT_EQ(DistributionDirectory(), distr);

    // From the development folder ZAV.INI names it; an empty value or a missing
    // folder falls back to the program folder's own.
    AppFolders::setProgramDir(folder(QStringLiteral("src/PRG_32")));
    EXPECT_EQ(DistributionDirectory(), QString());
    const QString shared = folder(QStringLiteral("shared distr"));
    QDir().mkpath(AppFolders::configDir());
    QFile ini(AppFolders::configDir() + QStringLiteral("/ZAV.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The path is written without its trailing slash, yet the result must equal the path with it:
    // the function adds the slash itself.
    ini.write("[QEN]\r\nDISTR=" + shared.chopped(1).toLocal8Bit() + "\r\n");
    ini.close();
    EXPECT_EQ(DistributionDirectory(), shared);
    // With the named folder gone, the program folder's own DISTR is tried, and as there is none
    // here the result is empty.
    QDir(shared).removeRecursively();
    EXPECT_EQ(DistributionDirectory(), QString());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(ShellUtilitiesTest, TheDevelopmentFolderIsKnownByItsNameOrByTheProgramsProjectFile)
{
    // The project file must bear the name of the running program, so it is taken from the test
    // executable and not written out.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    struct Case
    {
        const char *folder;
        const char *file; // made in the folder, or none
        bool development;
    };
    // The second case finds the name in a parent folder and in small letters, while another test
    // uses capitals, so case does not matter. The third is recognised by its project file alone,
    // and the last shows that another file of the same name is not enough.
    const Case cases[] = {
        {"installed/share", nullptr, false},
        {"src/prg_32/bin", nullptr, true},
        {"work", ".pro", true},
        {"other", ".txt", false},
    };
    for (const Case &c : cases) {
        const QString dir = folder(QString::fromLatin1(c.folder));
        if (c.file)
            touch(dir + program + QString::fromLatin1(c.file));
        AppFolders::setProgramDir(dir);
        EXPECT_EQ(QENAndVRKUtils::IsDevelopmentRun(), c.development) << c.folder;
    }
}

TEST_F(ShellUtilitiesTest, RegistryWritesReportTheirFailureWithThePlace)
{
    ScriptedAnswerer answers;
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR"));
    EXPECT_TRUE(PutRegistryStringReported(HKEY_CURRENT_USER, key, QStringLiteral("QENBase"), QStringLiteral("/a/")));
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("QENBase"), QString()),
              QStringLiteral("/a/"));
    EXPECT_TRUE(answers.shown().isEmpty());

    // Nothing can be written under this key, which gives the failure the test needs, while
    // MAIN\DIR above accepts its value.
    const QString missing = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\NONE"));
    EXPECT_FALSE(PutRegistryStringReported(HKEY_CURRENT_USER, missing, QStringLiteral("Base"), QStringLiteral("/b/"),
                                           false));
    EXPECT_FALSE(PutRegistryStringReported(HKEY_CURRENT_USER, missing, QStringLiteral("Item6"),
                                           QStringLiteral("hash-text"), false));
    ASSERT_EQ(answers.shown().size(), 2);
    // 2147483649 is 0x80000001, the number of HKEY_CURRENT_USER, so the message names root, key,
    // value name and value, in that order.
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("при сохранении настроек (2147483649, ") + missing
                                               + QStringLiteral(", Base, /b/):")));
    // The value of Item6 is masked in the message. The check below makes sure that its text
    // appears nowhere else in it either.
    EXPECT_TRUE(answers.texts().at(1).contains(QStringLiteral(", Item6, ***):")));
    EXPECT_FALSE(answers.texts().at(1).contains(QStringLiteral("hash-text")));
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::Critical);
}

TEST_F(ShellUtilitiesTest, CurrentKeyWritesReportNameAndValue)
{
    ScriptedAnswerer answers;
    // The writes below name no key; they go to the one made current here, which stays open until
    // CloseCurrentKey.
    ASSERT_TRUE(Registry().CreateCurrentKey(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR"))));
    EXPECT_TRUE(PutCurrentRegistryStringReported(QStringLiteral("Base"), QStringLiteral("/v/")));
    EXPECT_FALSE(PutCurrentRegistryStringReported(QStringLiteral("Other"), QStringLiteral("/w/"), false));
    Registry().CloseCurrentKey();
    ASSERT_EQ(answers.shown().size(), 1);
    // Unlike the message for a write with a full path, this one gives only the name and the value.
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("при сохранении настроек (Other, /w/):")));
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR")),
                                          QStringLiteral("Base"), QString()),
              QStringLiteral("/v/"));
}

TEST_F(ShellUtilitiesTest, ARecordIsMissingWithoutACurrentOrWithADeletedRow)
{
    ScriptedAnswerer answers;
    Database db;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("t.db")), Database::Options {false, false, true}));
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER, NAME TEXT); INSERT INTO T VALUES (1, 'a');"
                                                "INSERT INTO T VALUES (2, 'b');")));
    auto rs = Recordset::open(db, QStringLiteral("T"));
    ASSERT_TRUE(rs && rs->moveFirst());
    EXPECT_FALSE(IsRecordMissing(rs.get()));
    // Deleting does not move the recordset on: it still stands on the removed row, and that state
    // must count as missing.
    ASSERT_TRUE(rs->deleteRecord());
    EXPECT_TRUE(IsRecordMissing(rs.get()));
    rs->moveLast();
    // A step beyond the last row leaves no current record, the second way for a record to be
    // missing.
    rs->moveNext();
    EXPECT_TRUE(IsRecordMissing(rs.get())); // past the end
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_FALSE(PendingError::isSet());

    // Error 91 is Visual Basic's "object variable not set". A null recordset is thus a fault to
    // report and not a missing record, so the answer is false and the error is cleared once shown.
    EXPECT_FALSE(IsRecordMissing(nullptr)); // any other failure is reported
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 91 :")));
    EXPECT_FALSE(PendingError::isSet());
}

TEST_F(ShellUtilitiesTest, FreeNumberedFileNameTakesTheFirstFreeNumber)
{
    ScriptedAnswerer answers;
    const QString dir = folder(QStringLiteral("tmp"));
    EXPECT_EQ(FreeNumberedFileName(dir, QStringLiteral("Base")), dir + QStringLiteral("Base00.TMP"));
    touch(dir + QStringLiteral("Base00.TMP"));
    touch(dir + QStringLiteral("Base01.TMP"));
    touch(dir + QStringLiteral("Base03.TMP"));
    // Numbers 00, 01 and 03 are taken, so the gap at 02 is used before 04. The folder is passed
    // without its slash and the function supplies it.
    EXPECT_EQ(FreeNumberedFileName(dir.chopped(1), QStringLiteral("Base")), dir + QStringLiteral("Base02.TMP"));
    EXPECT_EQ(FreeNumberedFileName(dir, QStringLiteral("Base"), QStringLiteral("dbf")), dir + QStringLiteral("Base00.dbf"));
    // Base00.TMP exists, but base00.TMP counts as free: names are compared as a case-sensitive
    // file system does.
    EXPECT_EQ(FreeNumberedFileName(dir, QStringLiteral("base")), dir + QStringLiteral("base00.TMP"));

    // Fills all hundred names from 00 to 99; the number is padded to two digits, so 7 becomes 07.
    for (int n = 0; n < 100; ++n)
        touch(dir + QStringLiteral("Base%1.TMP").arg(n, 2, 10, QLatin1Char('0')));
    // With no number free, the last name is reused and its old file deleted, so the caller gets a
    // name that does not exist. The other files stay.
    EXPECT_EQ(FreeNumberedFileName(dir, QStringLiteral("Base")), dir + QStringLiteral("Base99.TMP"));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("Base99.TMP")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("Base98.TMP")));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(ShellUtilitiesTest, AFileThatCannotBeDeletedIsAskedAbout)
{
    const QString dir = folder(QStringLiteral("tmp"));
    for (int n = 0; n < 99; ++n)
        touch(dir + QStringLiteral("B%1.TMP").arg(n, 2, 10, QLatin1Char('0')));
    // A folder that is not empty cannot be removed as a file, so deleting the last name is bound
    // to fail. Names 00 to 98 are taken above to force the search this far.
    folder(QStringLiteral("tmp/B99.TMP/inside")); // a folder stands at the last name
    const QString last = dir + QStringLiteral("B99.TMP");

    // Abort gives an empty name and Ignore gives the occupied one, so after Ignore the caller may
    // still find something at that path. Retry tries to delete again and asks again, so two
    // retries and an abort make three messages.
    const struct
    {
        QList<int> buttons;
        QString result;
    } cases[] = {{{MessageSeam::Abort}, QString()},
                 {{MessageSeam::Ignore}, last},
                 {{MessageSeam::Retry, MessageSeam::Retry, MessageSeam::Abort}, QString()}};
    for (const auto &c : cases) {
        ScriptedAnswerer answers(c.buttons);
        EXPECT_EQ(FreeNumberedFileName(dir, QStringLiteral("B")), c.result);
        EXPECT_EQ(answers.shown().size(), c.buttons.size());
        // The low three bits of the style hold the set of buttons; the mask drops the icon and
        // other flags.
        EXPECT_EQ(answers.shown().at(0).style & 7, MessageSeam::AbortRetryIgnore);
        EXPECT_FALSE(PendingError::isSet());
    }
}

TEST_F(ShellUtilitiesTest, OnlyTheArchiveLockFilesAreDeleted)
{
    const QString kept = gArchiveDir;
    gArchiveDir = folder(QStringLiteral("arc"));
    // The names are matched exactly, so qen.ldb must survive while QEN.LDB goes. This needs a file
    // system that keeps the two apart.
    const QStringList locks = {"_TMP.LDB", "QEN.LDB", "_TMPSYS.LDB", "SYSQEN.LDB"};
    const QStringList others = {"QEN.db", "qen.ldb", "OTHER.LDB", "QEN.db-journal"};
    for (const QString &name : locks + others)
        touch(gArchiveDir + name);
    DeleteArchiveLockFiles();
    // A repeated call must pass quietly, since at a normal start there may be no lock file at all.
    DeleteArchiveLockFiles(); // nothing left to delete: no failure
    for (const QString &name : locks)
        EXPECT_FALSE(QFile::exists(gArchiveDir + name)) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(QFile::exists(gArchiveDir + name)) << name.toStdString();
    gArchiveDir = kept;
}

TEST(ShellQuestionsTest, AfterAnUpdateTheAnswersGiveTheNextStep)
{
    // The questions come in a fixed order and the first Yes ends them: 1 for a successful update,
    // 4 for running the update again, 2 for leaving the program. Three refusals give 0.
    const struct
    {
        QList<int> buttons;
        int result;
    } cases[] = {{{MessageSeam::Yes}, 1},
                 {{MessageSeam::No, MessageSeam::Yes}, 4},
                 {{MessageSeam::No, MessageSeam::No, MessageSeam::Yes}, 2},
                 {{MessageSeam::No, MessageSeam::No, MessageSeam::No}, 0}};
    for (const auto &c : cases) {
        ScriptedAnswerer answers(c.buttons);
        EXPECT_EQ(AskAfterDatabaseUpdate(), c.result);
        // Nothing was asked beyond the scripted answers; together with the next check, no answer
        // was left over either.
        EXPECT_EQ(answers.unexpected(), 0);
        EXPECT_EQ(answers.shown().size(), c.buttons.size());
    }
    ScriptedAnswerer answers({MessageSeam::No, MessageSeam::No, MessageSeam::No});
    AskAfterDatabaseUpdate();
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Вам удалось обновить базу данных?"),
                                            QStringLiteral("Запустить программу обновления баз еще раз?"),
                                            QStringLiteral("Выйти из программы 'Зилмор'?")}));
    // The mask 0x30F keeps the button set and the default button and drops the icon. The second
    // question defaults to No, so pressing Enter does not start the update again.
    EXPECT_EQ(answers.shown().at(0).style & 0x30F, MessageSeam::YesNo);
    EXPECT_EQ(answers.shown().at(1).style & 0x30F, MessageSeam::YesNo | MessageSeam::DefaultButton2);
}

TEST_F(ShellUtilitiesTest, ExchangeFileNamesComeFromTheDeclarationProductsBranch)
{
    ScriptedAnswerer answers;
    // The order matters: name and extension alternate for each of the five exchange files, and the
    // defaults below are compared by position.
    QString *all[] = {&gVrkHeadFile, &gVrkHeadExt, &gVrkGoodsFile, &gVrkGoodsExt, &gVrkBox44File,
                      &gVrkBox44Ext, &gVrkDkdFile, &gVrkDkdExt,   &gVrkInfoFile, &gVrkInfoExt};
    const QStringList defaults = {"DBRHEAD", "DBF", "DBRTOVAR", "DBF", "DBRTECHD",
                                  "DBF",     "DBRTRANS", "DBF", "DBRDINFO", "DBF"};
    QStringList before;
    for (QString *g : all)
        before << *g;
    // Checked before anything is read, so that the next comparison really shows values left alone
    // by the reading.
    EXPECT_EQ(before, defaults);

    ReadVrkExchangeFileNames(); // nothing stored: every global stays
    QStringList after;
    for (QString *g : all)
        after << *g;
    EXPECT_EQ(after, defaults);

    // The path is written out in full and then compared with the built one, so a change in how key
    // paths are formed shows up here and not as silently missing settings.
    const QString key = QStringLiteral("Software\\ZAV\\VRK\\MAIN\\FILES 915");
    ASSERT_EQ(key, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\FILES 915"), QStringLiteral("VRK")));
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("ГТД заголовок файл"), QStringLiteral("HEAD1"));
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("ГТД 44 расширение"), QStringLiteral("D44"));
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("ГТД доп. инф. файл"), QStringLiteral("ДОПИНФ"));
    // Stored as a number on purpose: the extension must still arrive as the text 7.
    Registry().PutNumber(HKEY_CURRENT_USER, key, QStringLiteral("ГТД ДКД расширение"), 7);
    ReadSettings(); // the names are read with the other settings
    EXPECT_EQ(gVrkHeadFile, QStringLiteral("HEAD1"));
    EXPECT_EQ(gVrkBox44Ext, QStringLiteral("D44"));
    EXPECT_EQ(gVrkInfoFile, QStringLiteral("ДОПИНФ"));
    EXPECT_EQ(gVrkDkdExt, QStringLiteral("7"));
    // No value was stored for this name, so the default stays even though others in the same key
    // were replaced.
    EXPECT_EQ(gVrkGoodsFile, QStringLiteral("DBRTOVAR"));
    EXPECT_TRUE(answers.shown().isEmpty());
    // ReadSettings has changed globals that outlive the test, and the check of the defaults at its
    // start would fail if it ran again in the same process.
    for (int i = 0; i < 10; ++i)
        *all[i] = defaults.at(i);
}

