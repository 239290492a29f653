/*
 * Checks how the link to the train program opens, shares and closes its one state object, and what
 * the user is told when the program or its database cannot be used. The fixture builds a transport
 * database from the TRANSP script, and install points the program's settings at a given path.
 * Tests then open the state, or call operations that work without an open one, and compare
 * GetTrainState before and after. The state outlives a single call, so TearDown closes it before
 * the next test.
 */
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "platform/rolvex/DocumentFactory.h"
#include "platform/rolvex/TrainState.h"
#include "shell/commands/SchemaTemplates.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/ZavIni.h"
#include "transport/links/mdlRolvex.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kUnusable = s("Не удаётся воспользоваться объектами программы \"Мерилан\".");
const QString kWrongPath = s("Ошибка в пути к базе данных. Проверьте настройки программы \"Мерилан\".");

class RolvexLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(AppFolders::configDir());
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), dbPath));
    }
    void TearDown() override { mdlRolvex::CloseTrainState(); }

    // May be called again in one test to redirect the program to another database, since it
    // rewrites Path in ROLVEX.INI.
    void install(const QString &databasePath)
    {
        const QString folder = home.filePath(QStringLiteral("rolvex"));
        InstallMakerProgram(QStringLiteral("Rolvex"), folder);
        mdlINI::WriteIniString(QStringLiteral("Path"), databasePath, QStringLiteral("Database"), folder + QStringLiteral("/ROLVEX.INI"));
    }

    TempHome home;
    // Declared after home because its initialiser uses it; members are initialised in order of
    // declaration.
    QString dbPath = home.filePath(QStringLiteral("TRANSP.db"));
};

TEST_F(RolvexLink, WithoutTheProgramEachUseSaysOnceThatItsObjectsCannotBeUsed)
{
    ScriptedAnswerer answers;
    // Asking whether the program is available is silent; the message comes only from an operation
    // that needs its objects.
    EXPECT_FALSE(mdlRolvex::TrainStateAvailable());
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_TRUE(mdlRolvex::CloseTrainState()) << "nothing open";
    mdlRolvex::PrintDoc(3, false);
    EXPECT_EQ(answers.texts(), QStringList {kUnusable});
    // The mask 0xF0 leaves the icon part of the style, so the check does not depend on the
    // buttons.
    EXPECT_EQ(answers.shown().at(0).style & 0xF0, int(MessageSeam::Critical));
    EXPECT_EQ(mdlRolvex::GetTrainDatabasePath(), QString());
    // PrintDoc gave the first message and reading the path the second: each failed use speaks
    // once.
    EXPECT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
}

// A wrong path leaves no state, so the next open tries again.
TEST_F(RolvexLink, AWrongDatabasePathLeavesNoStateAndTheNextOpenTriesAgain)
{
    install(home.filePath(QStringLiteral("none.db")));
    ScriptedAnswerer answers;
    // Availability concerns the program alone, so it is true even while the database path is
    // wrong.
    EXPECT_TRUE(mdlRolvex::TrainStateAvailable());
    EXPECT_FALSE(mdlRolvex::OpenTrainState());
    EXPECT_EQ(answers.texts(), QStringList {kWrongPath});
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
    install(dbPath);
    ASSERT_TRUE(mdlRolvex::OpenTrainState());
    ASSERT_NE(mdlRolvex::GetTrainState(), nullptr);
    EXPECT_TRUE(mdlRolvex::GetTrainState()->IsStateOpen());
    EXPECT_TRUE(mdlRolvex::OpenTrainState()) << "already open";
    // Opens are not counted: after two successful calls to OpenTrainState a single close removes
    // the state.
    EXPECT_TRUE(mdlRolvex::CloseTrainState());
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
}

// A file that cannot be opened asks Retry or Cancel; Cancel is an open that failed, never one that
// is reported as done while nothing is open.
TEST_F(RolvexLink, GivingUpOnAnUnreadableDatabaseAnswersFalse)
{
    const QString damaged = home.filePath(QStringLiteral("damaged.db"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but is no database, so the path check passes and the failure comes at
    // opening, which is the case that offers Retry.
    file.write(QByteArray(4096, 'x'));
    file.close();
    install(damaged);
    // One answer for each attempt: Retry leads to a second failure, and Cancel ends the loop with
    // false.
    ScriptedAnswerer answers({MessageSeam::Retry, MessageSeam::Cancel});
    EXPECT_FALSE(mdlRolvex::OpenTrainState());
    EXPECT_EQ(answers.shown().size(), 2) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.texts().at(0).contains(kUnusable));
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
}

// Reading the path or showing a package leaves the state as it was found.
TEST_F(RolvexLink, ThePathAndThePackageFormLeaveTheStateAsFound)
{
    install(dbPath);
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlRolvex::GetTrainDatabasePath(), dbPath);
    // With no state open beforehand, reading the path must not leave one behind.
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
    int shownPackages = 0;
    Rolvex::PackageForm::setAnswerer([&](Rolvex::PackageForm &) { ++shownPackages; });
    mdlRolvex::PrintDoc(3, false);
    EXPECT_EQ(shownPackages, 1);
    EXPECT_EQ(mdlRolvex::GetTrainState(), nullptr);
    // The setting is written while no state is open, and the state opened next reports it through
    // PDMode.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\LETTER")),
                          QStringLiteral("Разрешить почту"), true);
    ASSERT_TRUE(mdlRolvex::OpenTrainState());
    // The pointer is kept to prove that the later calls work with this same object and neither
    // close nor replace it.
    Rolvex::TrainState *open = mdlRolvex::GetTrainState();
    EXPECT_EQ(open->PDMode(), 1) << "the letter mode";
    EXPECT_TRUE(mdlRolvex::TrainStateAvailable());
    EXPECT_EQ(mdlRolvex::GetTrainDatabasePath(), dbPath);
    mdlRolvex::PrintDoc(3, false);
    EXPECT_EQ(shownPackages, 2);
    EXPECT_EQ(mdlRolvex::GetTrainState(), open);
    // The callback refers to a local counter and TearDown does not clear it, so it is removed
    // before the test ends.
    Rolvex::PackageForm::setAnswerer({});
    EXPECT_TRUE(answers.shown().isEmpty());
}

} // namespace
