#include "InstallSubsystems.h"
#include "ProgramApplication.h"

#include "exchange/automation/AutomationService.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/MsgBoxForm.h"
#include "shell/app/mdlMain.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <ctime>

namespace {

// Timing runs may ask for the processor time spent up to the shown main window, written to a file.
void writeShownTime()
{
    const QString path = qEnvironmentVariable("ZILMOR_SHOWN_CPU_FILE");
    timespec t {};
    if (path.isEmpty() || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0)
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(t.tv_sec * 1e3 + t.tv_nsec / 1e6, 'f', 3));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication();
    QApplication::setQuitOnLastWindowClosed(false); // the program ends through its shutdown routine
    MessageSeam::setPresenter(MsgBoxForm::present);

    AppFolders::ensureDir(AppFolders::dataDir());
    AppFolders::ensureDir(AppFolders::configDir());

    // Each subsystem puts its commands into the main window's hooks before start-up.
    InstallSubsystems();

    const int early = mdlMain::Main(QApplication::arguments().mid(1));
    if (early >= 0)
        return early;
    // Other programs of this user reach the program through its automation service on the session bus.
    AutomationService automation;
    automation.start();
    // Timing runs end the program as soon as its main window has been shown.
    if (qEnvironmentVariableIntValue("ZILMOR_QUIT_WHEN_SHOWN") == 1)
        QTimer::singleShot(0, &app, [] {
            writeShownTime();
            mdlMain::CloseProgram();
        }); // the ordinary shutdown, without the exit question
    const int result = app.exec();
    mdlMain::ReleaseWindows(); // while the application object still exists
    return result;
}
