/*
 * Runs a whole program start with a data folder that refuses writes, and checks which boxes the
 * user meets when the settings are cancelled. Two answerers stand in for the user: one collects
 * every message text and picks a button, the other counts the settings windows and presses Cancel.
 * They share the counter, so the answer to a question depends on whether the settings have been
 * open yet.
 */
#include "app/InstallSubsystems.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "platform/tools/LocalZavTools.h"
#include "shell/app/mdlMain.h"
#include "shell/app/ConfigForm.h"
#include "support/ProgramRun.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Makes the folder unwritable for the test's life.
class UnwritableFolder
{
public:
    // The folder is created first, as a mode can be set only on an existing one. Read and execute
    // stay, so it can still be listed and entered, but no file can be created in it.
    explicit UnwritableFolder(const QString &path) : m_path(path)
    {
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Write access comes back before the temporary home goes, because the test declares this
    // object after it; entries cannot be removed from an unwritable folder.
    ~UnwritableFolder() { QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

private:
    QString m_path;
};

TEST(ReadOnlyHome, CancelInTheSettingsEndsTheStartCleanly)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into any folder whatever its mode, so no folder here refuses the files";
    TempHome home;
    RegistryStore::instance().reload();
    const QString user = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER"));
    Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("WorkPlace"), QStringLiteral("01"));
    Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("CustomCode"), QStringLiteral("10210000"));
    UnwritableFolder data(AppFolders::dataDir());

    QStringList shown;
    int settingsShown = 0;
    MessageSeam::setAnswerer([&](const MessageSeam::Request &r) {
        shown << r.text;
        // A question that arrives as the second box still gets Yes while settingsShown is 0; once
        // it is 1, each later question gets No. Boxes without a question get OK.
        const bool change = r.text.contains(QStringLiteral("Изменить?"));
        // the first question opens the settings; the question of Cancel there is answered "No"
        return MessageSeam::Answer {change ? (shown.size() == 1 || settingsShown == 0 ? MessageSeam::Yes : MessageSeam::No)
                                           : MessageSeam::OK,
                                    false};
    });
    ConfigForm::setAnswerer([&](ConfigForm &form) {
        ++settingsShown;
        form.cmdCancel_Click();
    });
    ProgramRun::prepare([] { return std::make_unique<LocalZavTools>(); });
    InstallSubsystems();
    const int result = mdlMain::Main({});
    ProgramRun::finish();
    // Both answerers refer to locals of this test and must not outlive it.
    ConfigForm::setAnswerer({});
    MessageSeam::setAnswerer({});
    RegistryStore::instance().reload();

    const std::string boxes = shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(result, -1) << "the program went on without its databases";
    EXPECT_EQ(settingsShown, 1) << boxes;
    const QString folder = QDir::toNativeSeparators(AppFolders::dataDir());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Нет права записи в папку '") + folder + QLatin1Char('\''))) << boxes;
    EXPECT_EQ(shown.filter(QStringLiteral("Нет права записи")).size(), 1) << "one box for the one folder: " << boxes;
    EXPECT_TRUE(shown.filter(QStringLiteral("3024")).isEmpty()) << boxes;
    EXPECT_EQ(shown.last(), QStringLiteral("Неверный путь к базе данных 'Зилмор'. Изменить?")) << boxes;
}

} // namespace
