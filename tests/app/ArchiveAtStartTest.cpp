#include "app/InstallSubsystems.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/frmAskParams.h"
#include "platform/tools/LocalZavTools.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "platform/printprocessor/PrinterChoice.h"
#include "support/FakePrinters.h"
#include "support/PrintTree.h"
#include "support/ProgramRun.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

QString archivePath() { return AppFolders::dataDir() + QStringLiteral("/QEN.db"); }

// A fresh archive whose one page of the declarations' headers is overwritten: the file opens
// and its schema reads, only a look at its data pages finds the damage.
void damageDataPage()
{
    ASSERT_TRUE(QDir().mkpath(AppFolders::dataDir()));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), archivePath()));
    qint64 page = 0;
    qint64 size = 0;
    {
        Database db;
        ASSERT_TRUE(db.open(archivePath()));
        SqliteStatement root(db.handle(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'QENPRIM'"));
        ASSERT_TRUE(root.step());
        page = root.value(0).toLongLong();
        SqliteStatement pageSize(db.handle(), QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(pageSize.step());
        size = pageSize.value(0).toLongLong();
    }
    QFile file(archivePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * size));
    file.write(QByteArray(int(size), '\x5a'));
}

// The four databases as an earlier run left them, without their journals.
void makeDatabases()
{
    ASSERT_TRUE(QDir().mkpath(AppFolders::dataDir()));
    for (const char *name : {"QEN", "SYSQEN", "VRK", "NSI"})
        ASSERT_TRUE(SchemaTemplates::createFromScript(QString::fromLatin1(name), AppFolders::dataDir() + QLatin1Char('/')
                                                          + QString::fromLatin1(name) + QStringLiteral(".db")));
    for (const QString &journal : QDir(AppFolders::dataDir()).entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm")}))
        QFile::remove(AppFolders::dataDir() + QLatin1Char('/') + journal);
}

// What a start showed: the message boxes, and the questions of the backup folder.
struct StartSeen
{
    QStringList boxes;
    QStringList asked;
    bool archiveOpen = false;
};

// Starts the program as make run does (the due backup on, as on a fresh install) on a home the
// test prepared, answers every box with its default button and ends it.
StartSeen startOn(const std::function<void()> &prepare, const std::function<void()> &during = {},
                  const std::function<void()> &after = {})
{
    TempHome home(QDateTime(QDate(2026, 12, 19), QTime(9, 45)));
    RegistryStore::instance().reload();
    const QString user = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER"));
    Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("WorkPlace"), QStringLiteral("01"));
    Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("CustomCode"), QStringLiteral("10210000"));
    Utilities::StoreRunningVersion();
    prepare();
    StartSeen seen;
    frmAskParams::setAnswerer([&](frmAskParams &form) {
        seen.asked << form.sTitle;
        form.CancelButton->click();
    });
    {
        ScriptedAnswerer answers;
        ProgramRun::prepare([] { return std::make_unique<LocalZavTools>(); });
        InstallSubsystems();
        FakePrinters::install({QStringLiteral("Лазерный")}, QStringLiteral("Лазерный"));
        EXPECT_TRUE(PrintTree::install(AppFolders::programDir()));
        if (during)
            during();
        mdlMain::Main({});
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        if (after)
            after();
        seen.archiveOpen = gArchiveDb != nullptr;
        ProgramRun::finish();
        seen.boxes = answers.texts();
        PrinterChoice::setPrinters(nullptr);
    }
    frmAskParams::setAnswerer({});
    RegistryStore::instance().reload();
    return seen;
}

std::string shown(const StartSeen &seen) { return seen.boxes.join(QStringLiteral(" | ")).toStdString(); }

} // namespace

// Damage inside the archive's data pages is found at the start: one box names it, and
// neither the backup, the migration nor the journal is tried on the damaged file.
TEST(ArchiveAtStart, DamagedDataPagesGiveOneBoxAndNothingIsTriedOnThem)
{
    const StartSeen seen = startOn(damageDataPage);
    ASSERT_EQ(seen.boxes.size(), 1) << shown(seen);
    EXPECT_TRUE(seen.boxes.first().startsWith(QStringLiteral("База данных QEN.db повреждена. Попытайтесь восстановить")))
        << shown(seen);
    EXPECT_TRUE(seen.asked.isEmpty()) << seen.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(seen.archiveOpen);
}

// A disk so full that the archive cannot be opened for writing: one box says so, no backup is
// asked for, no migration tried, no journal opened on the closed archive, and the start ends
// without asking about the print folder, which cannot be mended on a full disk.
TEST(ArchiveAtStart, AFullDiskIsSaidFirstAndNothingIsTriedOnTheArchive)
{
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const StartSeen seen = startOn(
        makeDatabases,
        [&] {
            rlimit none = before;
            none.rlim_cur = 16 * 1024; // no database may grow
            setrlimit(RLIMIT_FSIZE, &none);
        },
        [&] { setrlimit(RLIMIT_FSIZE, &before); });
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(seen.boxes.size(), 1) << shown(seen);
    EXPECT_TRUE(seen.boxes.first().contains(QStringLiteral("Недостаточно места на диске"))) << shown(seen);
    for (const char *cascade : {"миграц", "перезапустите программу", "InitData"})
        EXPECT_TRUE(seen.boxes.filter(QString::fromUtf8(cascade)).isEmpty()) << shown(seen);
    EXPECT_TRUE(seen.asked.isEmpty()) << seen.asked.join(QLatin1Char('|')).toStdString();
}

// A data folder that became read-only: one box names it for all its databases, nothing is tried
// on the archive, and the start ends without asking about the print folder inside it.
TEST(ArchiveAtStart, AReadOnlyFolderIsNamedOnce)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into any folder whatever its mode";
    const auto folderMode = [](QFile::Permissions mode) { QFile::setPermissions(AppFolders::dataDir(), mode); };
    const StartSeen seen = startOn(
        [&] {
            makeDatabases();
            folderMode(QFile::ReadOwner | QFile::ExeOwner);
        },
        {}, [&] { folderMode(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    ASSERT_EQ(seen.boxes.size(), 1) << shown(seen);
    EXPECT_TRUE(seen.boxes.first().contains(QStringLiteral("Нет права записи в папку"))) << shown(seen);
    for (const char *cascade : {"миграц", "перезапустите программу", "InitData"})
        EXPECT_TRUE(seen.boxes.filter(QString::fromUtf8(cascade)).isEmpty()) << shown(seen);
    EXPECT_TRUE(seen.asked.isEmpty()) << seen.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(seen.archiveOpen);
}
