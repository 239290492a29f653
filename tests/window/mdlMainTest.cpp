/*
 * Runs the program's start and shutdown through mdlMain::Main and checks what a user or a client
 * would notice. Main returns -1 when the start succeeded and the program goes on, and 0 when it
 * ended by itself, as after an upgrade, a refused password or a second instance. The fixture gives
 * each test its own home and a tools library that logs the splash. A ScriptedAnswerer collects the
 * messages shown, and the global database handles tell whether the databases are open. Hooks set
 * by a test must be in place before the call that triggers them.
 */
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "platform/tools/LocalZavTools.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/UtilitiesSettings.h"
#include "foundation/ui/frmPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include "support/ProgramRun.h"
#include "support/RecordingStartupSteps.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <gtest/gtest.h>

namespace {

// The splash of the tools library, with every text and percentage it was given.
struct SplashLog
{
    QStringList statuses;
    QList<int> percents;
};

// Records each splash call before passing it on to LocalZavTools, so the base behaviour stays in
// force while the test keeps the full sequence. It holds only a reference, so the SplashLog must
// outlive it.
class RecordingTools : public LocalZavTools
{
public:
    explicit RecordingTools(SplashLog &log) : m_log(log) {}
    void ZavSplashProgress(qint16 percent) override
    {
        m_log.percents << percent;
        LocalZavTools::ZavSplashProgress(percent);
    }
    void ZavSplashStatus(const QString &status) override
    {
        m_log.statuses << status;
        LocalZavTools::ZavSplashStatus(status);
    }

private:
    SplashLog &m_log;
};

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home member is constructed before SetUp runs, so this reload already takes place
        // under the temporary home and drops what an earlier test left in the store.
        RegistryStore::instance().reload();
        QENMDIForm::installAsMainWindow();
        // The factory captures the fixture and hands out tools that write to its log. TearDown
        // calls finish() while the fixture's members still exist.
        ProgramRun::prepare([this] { return std::make_unique<RecordingTools>(log); });
    }
    void TearDown() override { ProgramRun::finish(); }
    QString stored(const char *key, const char *value)
    {
        return Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QLatin1String(key)),
                                           QLatin1String(value), QStringLiteral("<none>"));
    }

    TempHome home;
    SplashLog log;
};

} // namespace

TEST_F(StartupTest, AFreshHomeStartsStepByStepAndEndsStoringTheVersion)
{
    ScriptedAnswerer answers;
    // The first start of a version opens the page of its changes.
    QDir().mkpath(AppFolders::programDir() + QStringLiteral("/help"));
    // An empty page is enough, because the test compares only the file name of the opened address.
    QFile page(AppFolders::programDir() + QStringLiteral("/help/topic-93.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    QStringList opened;
    UrlOpenSeam::setOpener([&opened](const QUrl &url) {
        opened << url.fileName();
        return true;
    });
    ASSERT_EQ(mdlMain::Main({}), -1);
    // The opener holds a reference to the local list, so it is taken out before the list goes out
    // of scope.
    UrlOpenSeam::setOpener({});
    EXPECT_EQ(opened, QStringList {QStringLiteral("topic-93.html")});
    EXPECT_TRUE(gStartupDone);
    ASSERT_TRUE(mdlMain::MainWindow());
    EXPECT_TRUE(mdlMain::IsMainWindowShown());
    EXPECT_TRUE(gArchiveDb && gSystemDb && gVrkDb && gReferenceDb);
    EXPECT_EQ(log.percents, QList<int>({15, 30, 40, 50, 60, 70, 90, 100})); // automatic backups are on by default
    EXPECT_TRUE(log.statuses.contains(QStringLiteral("Чтение конфигурации...")));
    EXPECT_TRUE(log.statuses.contains(QStringLiteral("Обновление системных файлов"))); // the first run of a version
    EXPECT_TRUE(log.statuses.contains(QStringLiteral("Инициализация процессора печати... (пропущено: подсистема не подключена)")));
    EXPECT_EQ(log.statuses.last(), QStringLiteral("Загрузка главного окна..."));
    // The version is not stored by the start itself. It appears only after CloseProgram below, so
    // the value must still be missing here.
    EXPECT_EQ(stored("MAIN\\UpgradeFrom", "QENVersion"), QStringLiteral("<none>"));

    EXPECT_FALSE(mdlMain::CloseProgram()); // without the exit question
    EXPECT_EQ(stored("MAIN\\UpgradeFrom", "QENVersion"), Utilities::RunningVersionText());
    EXPECT_FALSE(gArchiveDb);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Utilities::IsNewVersionRun(true)); // the next start is no new version
}

TEST_F(StartupTest, ASecondInstanceOnlySaysSo)
{
    // QLockFile does not create folders, so the runtime folder has to exist before the lock can be
    // taken.
    AppFolders::ensureDir(AppFolders::runtimeDir());
    QLockFile first(AppFolders::runtimeDir() + QStringLiteral("/zilmor.lock"));
    // A timeout of 0 makes tryLock answer at once. The lock is held until the end of the test, so
    // Main finds it taken.
    ASSERT_TRUE(first.tryLock(0));
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlMain::Main({}), 0);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("\"Зилмор\" уже запущен.")});
    EXPECT_EQ(answers.shown().first().style, 64);
    EXPECT_FALSE(gArchiveDb);
    EXPECT_TRUE(log.statuses.isEmpty()); // no splash, no settings read
}

TEST_F(StartupTest, AutomationStartsWithoutTheWindowAndEndsWithTheLastClient)
{
    ScriptedAnswerer answers;
    ASSERT_EQ(mdlMain::Main({QLatin1String(mdlMain::kAutomationSwitch)}), -1);
    EXPECT_FALSE(mdlMain::IsMainWindowShown());
    // Compared with the start that shows the window, the steps 50 and 60 are absent.
    EXPECT_EQ(log.percents, QList<int>({15, 30, 40, 70, 90, 100}));
    EXPECT_FALSE(log.statuses.contains(QStringLiteral("Проверка классификатора складов... (пропущено: подсистема не подключена)")));
    // The links of other subsystems close at shutdown: the monitor before the databases, the
    // finance library after them; a failure of one is shown and the next step runs.
    QStringList closed;
    RecordingStartupSteps steps;
    steps.onCloseLinks = [&closed] {
        closed << (gArchiveDb ? QStringLiteral("monitor, databases open") : QStringLiteral("monitor"));
        // Leaves an error pending from the first closing step. The later steps must still run, and
        // exactly one message must carry this text.
        PendingError::set(5, QStringLiteral("нет связи"));
    };
    steps.onCloseAfterDatabases = [&closed] {
        closed << (gArchiveDb ? QStringLiteral("finance") : QStringLiteral("finance, databases closed"));
    };
    steps.onCloseBeforeDatabases = [&closed] {
        closed << (gVrkDb ? QStringLiteral("print engine") : QStringLiteral("print engine late"));
    };
    mdlMain::AddAutomationClient();
    mdlMain::ShutdownProgram(); // refused while a client lives
    EXPECT_TRUE(gArchiveDb);
    EXPECT_TRUE(closed.isEmpty());
    // Releasing the last client carries out the shutdown by itself; no second call of
    // ShutdownProgram is needed.
    mdlMain::ReleaseAutomationClient();
    EXPECT_FALSE(gArchiveDb);
    EXPECT_EQ(closed, (QStringList {"monitor, databases open", "print engine", "finance, databases closed"}));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("нет связи")));
}

TEST_F(StartupTest, UpgradeFromTheCommandLineEnds)
{
    ScriptedAnswerer answers;
    // The data folder, the default directories and the databases are prepared first, so the
    // upgrade start meets an existing set of data.
    AppFolders::ensureDir(AppFolders::dataDir());
    Utilities::SetDefaultDirectories();
    Utilities::PrepareDatabases();
    EXPECT_EQ(mdlMain::Main({QStringLiteral("UPGRADE")}), 0);
    EXPECT_TRUE(log.statuses.contains(QStringLiteral("Запуск \"Тарвил\"")));
    EXPECT_FALSE(mdlMain::MainWindow());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(StartupTest, AWrongLoginPasswordIsAskedAgainAndCancelEnds)
{
    Utilities::ReadSettings();
    // Set after ReadSettings and before SaveSettings, so that the requirement and the new password
    // are both in the stored settings when Main starts.
    gPasswordRequired = true;
    Utilities::SetNewLoginPassword(QStringLiteral("СЕКРЕТ"));
    Utilities::SaveSettings();
    int asked = 0;
    // Called once for the form, not once per attempt. Both clicks happen within that one call,
    // which is why asked ends at 1 although a wrong password was tried and then cancelled.
    frmPassword::setAnswerer([&](frmPassword &form) {
        ++asked;
        form.Text1->setText(QStringLiteral("неверный"));
        form.Command1_0->click(); // wrong: the prompt stays
        form.Command1_1->click(); // then Cancel
    });
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlMain::Main({}), 0);
    // The answerer refers to the local counter, so it must not stay installed after the test.
    frmPassword::setAnswerer({});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Набранный пароль входа неверен. Повторите.")));
    EXPECT_FALSE(mdlMain::MainWindow());
    EXPECT_FALSE(gArchiveDb);
}
