/*
 * Runs the program from start to shutdown. Main takes the single-instance lock and calls
 * startSequence, which reads the settings, prepares and opens the databases, claims the workplace,
 * runs the pluggable StartupSteps and shows the main window. A result of -1 means the program
 * keeps running; 0 or more is an exit code, and the lock is given back. ShutdownProgram undoes the
 * start in a fixed order and is reached from the closing window, the last automation client or a
 * start that broke off. The end of the code compares the stored version with the running one and
 * runs the silent setup.
 */
#include "shell/app/mdlMain.h"

#include "foundation/db/Database.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/ConfigForm.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/frmPassword.h"
#include "shell/app/StartupWindow.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesLastDocument.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/app/WorkplaceGuard.h"
#include "shell/commands/mdlSpecUtils.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/ARMUserClass.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QVersionNumber>

#include <memory>

// Set once startSequence has passed all its steps. ShutdownProgram stores the disk path, the
// running version and the user's configuration only when it is true, so a start that broke off
// does not mark the new version as already run.
bool gStartupDone = false;
bool gArchiveCurrent = false;
// While this is above zero, ShutdownProgram returns without doing anything.
int gAutomationClients = 0;

namespace {

// This and the next accessors keep their object in a function-local static, made on the first
// call. The lock has to stay here for the whole run, since destroying it lets a second program
// start.
std::unique_ptr<QLockFile> &instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

std::unique_ptr<QLocalServer> &instanceServer()
{
    static std::unique_ptr<QLocalServer> server;
    return server;
}

std::unique_ptr<StartupWindow> &mainWindow()
{
    static std::unique_ptr<StartupWindow> window;
    return window;
}

MainWindowMaker &mainWindowMaker()
{
    static MainWindowMaker maker;
    return maker;
}

// Null until showMainWindow has made a window. The window it returns may be hidden;
// IsMainWindowShown also tests visibility.
QMainWindow *shownWindow()
{
    return mainWindow() ? mainWindow()->mainWindow() : nullptr;
}

std::unique_ptr<QTimer> &workplaceTimer()
{
    static std::unique_ptr<QTimer> timer;
    return timer;
}

bool &automationStart()
{
    static bool automation = false;
    return automation;
}

QString hostName()
{
    return QHostInfo::localHostName();
}

// Only one program runs per user: a lock file and a local server in the runtime folder.
bool takeInstance()
{
    const QString folder = AppFolders::runtimeDir();
    AppFolders::ensureDir(folder);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/zilmor.lock"));
    // Zero keeps the lock from being taken as stale merely because of its age, as it is held for
    // as long as the program runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    instanceLock() = std::move(lock);
    const QString socket = folder + QStringLiteral("/zilmor.socket");
    QLocalServer::removeServer(socket); // we hold the lock: a socket left there is stale
    auto server = std::make_unique<QLocalServer>();
    // Limits the socket to the same user; the option has to be set before listen to take effect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->listen(socket);
    instanceServer() = std::move(server);
    return true;
}

void status(const QString &text)
{
    ZAVTools().SplashStatus(text);
}

void progress(int percent)
{
    ZAVTools().SplashProgress(qint16(percent));
}

// A failure a step left pending is shown, and the next step runs.
void afterStep()
{
    if (PendingError::isSet()) {
        ErrorHandle::ShowError(QStringLiteral("Sub Main"));
        PendingError::clear();
    }
}

// A failure a shutdown step left pending is shown without a place, and the next step runs.
void reportShutdownStep()
{
    if (PendingError::isSet()) {
        ErrorHandle::ShowError(QString());
        PendingError::clear();
    }
}

// A step whose subsystem is not part of the program yet says so on the splash.
void serviceStep(const QString &text, StartupSteps::Step step)
{
    StartupSteps *steps = mdlMain::startupSteps();
    status(text);
    if (!steps || !steps->run(step))
        status(text + QStringLiteral(" (пропущено: подсистема не подключена)"));
    afterStep();
}

// Turns the folder word of an external query into the folder currently set. "transp" falls back to
// gVrkDir when no separate folder is set, and an unknown word gives an empty string.
QString folderOf(const QString &word)
{
    if (word == QLatin1String("transp"))
        return gTranspDir.isEmpty() ? gVrkDir : gTranspDir;
    if (word == QLatin1String("qen"))
        return gArchiveDir;
    if (word == QLatin1String("vrk"))
        return gVrkDir;
    if (word == QLatin1String("nsi"))
        return gReferenceDir;
    if (word == QLatin1String("sys"))
        return gSystemDir;
    return QString();
}

void relinkAll()
{
    // A database that is not open is a null pointer here and is passed over.
    for (Database *db : {gReferenceDb.get(), gArchiveDb.get(), gVrkDb.get()})
        if (db)
            zavUtilitiesDB::RelinkExternalQueries(*db, folderOf);
}

// Two computers never share a workplace id: a clash is said, and another id is asked for.
bool claimWorkplace()
{
    if (!gArchiveDb)
        return true;
    for (;;) {
        QString other;
        if (WorkplaceGuard::claim(*gArchiveDb, gWorkPlace, hostName(), &other))
            break;
        MsgBox(QStringLiteral("Рабочее место '") + gWorkPlace + QStringLiteral("' уже используется на компьютере '") + other
                   + QStringLiteral("'."),
               MessageSeam::Exclamation);
        // InputBox edits this copy, so a cancelled prompt leaves gWorkPlace as it was and ends the
        // start.
        QString id = gWorkPlace;
        if (!InputBox(id, ProgramTitle(), QStringLiteral("Выберите другое рабочее место."),
                      QStringLiteral("Рабочее место"), 2))
            return false;
        // Brings the answer to exactly two characters: "7" becomes "07", " ab" becomes "AB", "abc"
        // becomes "AB", and an empty answer becomes "00". The loop then tries to claim the new id,
        // so it may be refused as well.
        gWorkPlace = id.trimmed().toUpper().rightJustified(2, QLatin1Char('0')).left(2);
        Utilities::SaveSettings();
    }
    workplaceTimer() = std::make_unique<QTimer>();
    // 180 * 1000 / 3 gives 60000 ms, one renewal a minute, so a single missed renewal does not let
    // the claim run out.
    workplaceTimer()->setInterval(WorkplaceGuard::kLiveSeconds * 1000 / 3);
    QObject::connect(workplaceTimer().get(), &QTimer::timeout, [] {
        // The archive and the id are looked up at each tick, not captured, because the archive may
        // have been closed since the timer was made.
        if (gArchiveDb)
            WorkplaceGuard::renew(*gArchiveDb, gWorkPlace, hostName());
    });
    workplaceTimer()->start();
    return true;
}

// The login password, when one is set: a wrong one is asked again, Cancel ends the program.
bool askLoginPassword()
{
    if (!gPasswordRequired || gLoginPassword.isEmpty())
        return true;
    // The form calls this function to test what was typed; it uses only the first argument.
    frmPassword::setPasswordCheck([](const QString &typed, const QString &) { return Utilities::CheckLoginPassword(typed); });
    frmPassword form;
    form.Pass = gLoginPassword;
    form.ShowModal();
    return !form.isCancel;
}


// Without a maker no window appears and the program runs on without one. The status label is
// handed over before the status lines are opened, and the unload callback is what makes closing
// the window shut the program down.
void showMainWindow()
{
    if (!mainWindowMaker())
        return;
    mainWindow() = mainWindowMaker()();
    mdlStatusLine::setStatusLabel(mainWindow()->lblStatus());
    mdlStatusLine::OpenStatusLines();
    mainWindow()->setOnUnload([] { mdlMain::ShutdownProgram(); });
    shownWindow()->show();
}

// What the shared form routines of the foundation need of the settings and the colour scheme.
void registerFormHooks()
{
    Utilities::SetStatusSink([](const QString &text) { mdlStatusLine::SetStatusText(text); });
}

// Returns -1 when the program is up and should enter its event loop, otherwise the exit code. The
// order matters: settings name the folders, the databases are prepared before they are opened, and
// the workplace claim needs the open archive.
int startSequence(const QStringList &arguments)
{
    const bool automation = automationStart();
    // The data folder is its user's alone: made before any step puts a folder of its own into it.
    AppFolders::ensureDir(AppFolders::dataDir());
    // 3
    ZAVTools().ShowSplash();
    // Lets the splash paint itself before the longer steps keep the event loop busy.
    QCoreApplication::processEvents();
    // 4
    if (Utilities::IsNewVersionRun(true)) {
        status(QStringLiteral("Обновление системных файлов"));
        zavUtilitiesAdd::RunSilentSetup();
        afterStep();
    }
    // 5, 6
    progress(15);
    status(QStringLiteral("Чтение конфигурации..."));
    // Read before the steps below, which use the folders and options it loads.
    Utilities::ReadSettings(automation);
    ARMUser().ReadUserConfig();
    mdlColors::UseUsersPalette(&ConfigClass::isUsersColors, &ConfigClass::UsersColors);
    registerFormHooks();
    afterStep();
    // 7
    if (!automation && arguments.size() == 1 && arguments.first().toLower() == QLatin1String("upgrade")) {
        status(QStringLiteral("Запуск \"Тарвил\""));
        mdlSpecUtils::RunStructureUpgrade(Utilities::TemplatePath(QStringLiteral("QEN")), Utilities::WorkingArchivePath(),
                                          false, QString());
        ZAVTools().HideSplash();
        return 0;
    }
    // 8, 9
    progress(30);
    serviceStep(QStringLiteral("Инициализация процессора печати..."), StartupSteps::Step::PrintEngine);
    status(QStringLiteral("Проверка новизны версии..."));
    progress(40);
    // 10, 11: missing databases made from their templates, older ones brought up to them
    if (StartupSteps *steps = mdlMain::startupSteps())
        steps->removeLeftovers();
    // Must come before OpenDatabases, so that missing or older files are already in order when
    // they are opened.
    gArchiveCurrent = Utilities::PrepareDatabases();
    afterStep();
    // 12
    const QString transp = QENDeclarations::FindTranspDatabaseFile(gTranspDir);
    if (!transp.isEmpty())
        Utilities::CheckTransportDocumentsDb(transp);
    afterStep();
    // 13
    if (!automation) {
        // no backup of an archive that cannot be opened, or whose pages are damaged
        if (gAutoReservArc && Utilities::ArchiveFoundSound()) {
            progress(50);
            serviceStep(QStringLiteral("Резервирование базы данных..."), StartupSteps::Step::Backup);
        }
        progress(60);
        serviceStep(QStringLiteral("Проверка классификатора складов..."), StartupSteps::Step::StoresList);
    }
    // 14, 15
    progress(70);
    status(QStringLiteral("Открытие баз данных..."));
    // Nothing is shut down on this path beyond the splash; Main gives back the instance lock
    // because the result is not negative.
    if (Utilities::OpenDatabases(automation) == Utilities::OpenResult::CloseProgram) {
        ZAVTools().HideSplash();
        return 1;
    }
    AppDatabases::setSystem(gSystemDb.get());
    if (!claimWorkplace()) {
        // gStartupDone is still false here, so the databases are closed and the settings saved,
        // but the running version is not stored.
        mdlMain::ShutdownProgram();
        return 1;
    }
    // 16 - 21
    status(QStringLiteral("Проверка совместимости с таможенными программами..."));
    QENAndVRKUtils::InitCustProgVersions(automation);
    afterStep();
    serviceStep(QStringLiteral("Миграция образцов граф..."), StartupSteps::Step::BoxSamples);
    if (ConfigClass::GdstanOuterRenewOnStart())
        serviceStep(QStringLiteral("Импорт gd_stan..."), StartupSteps::Step::StationsImport);
    else
        status(QStringLiteral("Импорт gd_stan..."));
    status(QStringLiteral("Инициализация внешних связей баз данных..."));
    relinkAll();
    afterStep();
    serviceStep(QStringLiteral("Инициализация записи-чтения..."), StartupSteps::Step::DiskFiles);
    progress(90);
    serviceStep(QStringLiteral("Загрузка схем XML-документов"), StartupSteps::Step::XmlSchemas);
    // 22 - 25
    gStartupDone = true;
    progress(100);
    if (!automation)
        status(QStringLiteral("Загрузка главного окна..."));
    ZAVTools().HideSplash(); // before the login prompt, which the splash would cover
    if (!automation) {
        // An automation start skips both the password and the window; BringMainWindowToFront can
        // make the window later.
        if (!askLoginPassword()) {
            gStartupDone = false; // a cancelled login stores nothing
            mdlMain::ShutdownProgram();
            return 0;
        }
        showMainWindow();
    }
    QCoreApplication::processEvents();
    return -1;
}

} // namespace

namespace mdlMain {

namespace {
StartupSteps *&programSteps()
{
    static StartupSteps *steps = nullptr;
    return steps;
}
} // namespace

StartupSteps *startupSteps()
{
    return programSteps();
}

// Only the pointer is kept, not ownership, so the object must outlive ShutdownProgram, which calls
// it up to the closing of the databases and after. Null is allowed: the steps are then shown as
// skipped.
void setStartupSteps(StartupSteps *steps)
{
    programSteps() = steps;
}

bool IsAutomationStart()
{
    return automationStart();
}

int Main(const QStringList &arguments)
{
    // 1: a second instance only says so
    if (!takeInstance()) {
        MsgBox(QLatin1Char('"') + ProgramTitle() + QStringLiteral("\" уже запущен."), MessageSeam::Information);
        return 0;
    }
    // 2
    QStringList rest = arguments;
    // removeAll returns how many copies of the switch it took out, so any count above zero marks
    // an automation start and the remaining arguments are passed on without it.
    automationStart() = rest.removeAll(QLatin1String(kAutomationSwitch)) > 0;
    gStartupDone = false;
    const int result = startSequence(rest);
    // With -1 the lock and the server stay held until ShutdownProgram lets them go.
    if (result >= 0) {
        instanceServer().reset();
        instanceLock().reset();
    }
    return result;
}

void AddAutomationClient()
{
    ++gAutomationClients;
}

void ReleaseAutomationClient()
{
    --gAutomationClients;
    // Called after each release, but ShutdownProgram returns at once while other clients remain or
    // the main window is visible, so in effect the last one out ends the program.
    if (automationStart())
        ShutdownProgram();
}

bool HasAutomationClients()
{
    return gAutomationClients > 0;
}

bool IsMainWindowShown()
{
    return shownWindow() && shownWindow()->isVisible();
}

QMainWindow *MainWindow()
{
    return shownWindow();
}

void setMainWindowMaker(MainWindowMaker maker)
{
    mainWindowMaker() = std::move(maker);
}

bool OpenConfigForm(int page)
{
    ConfigForm form;
    form.setActiveTab(qint16(page));
    form.ShowModal();
    return form.UnloadStatusIsOK;
}

// True means the window is still visible, so the close did not happen. A visible window is closed
// through its own unload, whose callback calls ShutdownProgram; without one the shutdown is called
// directly.
bool CloseProgram()
{
    if (IsMainWindowShown())
        mainWindow()->UnloadWithoutQuestion();
    else
        ShutdownProgram();
    QCoreApplication::processEvents();
    return IsMainWindowShown();
}

void ShutdownProgram()
{
    // The window must already be hidden when the shutdown is called, otherwise the call does
    // nothing.
    if (HasAutomationClients() || IsMainWindowShown())
        return;
    // The timer goes first, so no renewal can run while the claim is being released and the
    // archive closed.
    workplaceTimer().reset();
    StartupSteps *steps = startupSteps();
    if (steps)
        steps->closeLinks();
    reportShutdownStep();
    // Needs the archive still open, so it comes before CloseDatabases. It deletes only this host's
    // row, so after a refused claim the other computer's row stays.
    if (gArchiveDb)
        WorkplaceGuard::release(*gArchiveDb, gWorkPlace, hostName());
    if (gStartupDone) {
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\QENOptions")),
                             QStringLiteral("Disk"), gDiskPath);
        Utilities::StoreRunningVersion();
        ARMUser().SaveUserConfig();
    }
    ZAVTools().HideSplash();
    mdlStatusLine::CloseStatusLines();
    mdlStatusLine::setStatusLabel(nullptr);
    // The foundation's pointer to the system database is cleared before that database is closed
    // below, so it is not left dangling.
    AppDatabases::setSystem(nullptr);
    // the classifiers' descriptors and the report object's recordsets go before the databases they read
    if (steps)
        steps->closeBeforeDatabases();
    Utilities::CloseDatabases();
    Utilities::SaveSettings();
    if (steps)
        steps->closeAfterDatabases();
    reportShutdownStep();
    ZAVTools().Terminate();
    PendingError::clear();
    instanceServer().reset();
    instanceLock().reset();
    // The shutdown may be running inside this window's own unload callback, so the window is
    // deleted later from the event loop. release() empties the holder at once, and shownWindow
    // returns null from here on.
    if (mainWindow())
        mainWindow().release()->mainWindow()->deleteLater();
    QCoreApplication::exit(0); // straight out of the event loop: no window is asked to close again
}

// Destroys the window, the timer and the server at once. Unlike ShutdownProgram it stores no
// settings, releases no workplace claim and closes no database.
void ReleaseWindows()
{
    workplaceTimer().reset();
    mainWindow().reset();
    ZAVTools().Terminate();
    instanceServer().reset();
}

void BringMainWindowToFront()
{
    // Serves a program started without a window, such as an automation start. If no maker is set
    // there is still none afterwards, and the next check returns.
    if (!mainWindow())
        showMainWindow();
    if (!shownWindow())
        return;
    // A hidden window only needs to be shown; raising and activating are for one already on the
    // screen.
    if (!shownWindow()->isVisible()) {
        shownWindow()->show();
        QCoreApplication::processEvents();
        return;
    }
    shownWindow()->raise();
    shownWindow()->activateWindow();
}

} // namespace mdlMain

namespace Utilities {

QString RunningVersionText()
{
    // Only major and minor are used, the minor padded to two digits: 3.7.1 gives "3.07" and 3.12
    // gives "3.12". IsNewProgramVersion brings the stored text to the same form before comparing.
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ZILMOR_VERSION));
    return QString::number(version.majorVersion()) + QLatin1Char('.')
        + QStringLiteral("%1").arg(version.minorVersion(), 2, 10, QLatin1Char('0'));
}

bool IsNewVersionRun(bool defaultValue, QString *stored)
{
    return zavUtilitiesAdd::IsNewProgramVersion(QStringLiteral("QEN"), defaultValue, stored);
}

void StoreRunningVersion(const QString &version)
{
    // A blank argument stores the running version. The value name matches the one IsNewVersionRun
    // reads through the code "QEN", and a failed write is dropped.
    const QString text = version.trimmed().isEmpty() ? RunningVersionText() : version;
    Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\UpgradeFrom")),
                         QStringLiteral("QENVersion"), text);
    PendingError::clear();
}

} // namespace Utilities

namespace zavUtilitiesAdd {

// Compares for equality only, so an older stored version and a later one both count as new. The
// caller receives the normalised text through stored, or "***" when there is no usable version.
bool IsNewProgramVersion(const QString &programCode, bool defaultValue, QString *stored)
{
    QString value = Registry().GetValueAsString(HKEY_CURRENT_USER,
                                                mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\UpgradeFrom")),
                                                programCode + QStringLiteral("Version"), QStringLiteral("***"));
    if (PendingError::isSet()) {
        ErrorHandle::ShowError();
        PendingError::clear();
        value = QStringLiteral("***");
    }
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    // Pads the part after the first point to two characters, so a stored "2.5" becomes "2.05" and
    // equals the running text of 2.5. A value without a point is treated like a missing one.
    if (point < 0)
        value = QStringLiteral("***");
    else
        value = value.left(point) + QLatin1Char('.') + value.mid(point + 1).rightJustified(2, QLatin1Char('0'));
    if (stored)
        *stored = value;
    if (value == Utilities::RunningVersionText())
        return false;
    // "***" says that nothing usable was stored, and the caller's default decides; any other
    // differing value means a new version.
    return value == QLatin1String("***") ? defaultValue : true;
}

bool CanRegisterSystemFiles()
{
    // The test file goes to the system folder (here: the program folder); a folder
    // that cannot be written means nothing can be registered.
    const QString test = AppFolders::programDir() + QStringLiteral("/zavvrk.tst");
    // A test file left by an earlier run is removed first; if that fails, the folder already
    // counts as one that cannot be written.
    if (QFile::exists(test) && !QFile::remove(test))
        return false;
    QFile file(test);
    if (!file.open(QIODevice::WriteOnly) || file.write("test\r\n") < 0) {
        PendingError::clear();
        return false;
    }
    file.close();
    const bool removed = QFile::remove(test);
    PendingError::clear();
    return removed; // no system libraries to register here
}

void RunSilentSetup()
{
    if (!CanRegisterSystemFiles())
        return;
    QDir folder(AppFolders::programDir());
    // The pattern only narrows the list to executable files; the loop below accepts just the two
    // exact names, in any case. If both are present the later one in name order is used.
    const QStringList found = folder.entryList({QStringLiteral("zavsetup*")}, QDir::Files | QDir::Executable, QDir::Name);
    QString setup;
    for (const QString &name : found)
        if (name.compare(QLatin1String("ZAVSETUP.EXE"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("zavsetup"), Qt::CaseInsensitive) == 0)
            setup = folder.absoluteFilePath(name);
    if (setup.isEmpty())
        return;
    QProcess process;
    process.setWorkingDirectory(folder.absolutePath());
    process.start(setup, {QStringLiteral("/w"), QStringLiteral("/auto"), QStringLiteral("/hide")});
    // Waits in slices of 100 ms and handles events in between, so the splash stays alive while the
    // setup runs. A setup that cannot be started leaves the state at NotRunning, which ends the
    // loop.
    while (process.state() != QProcess::NotRunning)
        if (!process.waitForFinished(100))
            QCoreApplication::processEvents();
    PendingError::clear();
}

} // namespace zavUtilitiesAdd
