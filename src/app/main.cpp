#include "InstallSubsystems.h"
#include "ProgramApplication.h"

#include "foundation/system/AppFolders.h"
#include "shell/app/mdlMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication();
    QApplication::setQuitOnLastWindowClosed(false); // the program ends through its shutdown routine

    AppFolders::ensureDir(AppFolders::dataDir());
    AppFolders::ensureDir(AppFolders::configDir());

    // Each subsystem puts its commands into the main window's hooks before start-up.
    InstallSubsystems();

    const int early = mdlMain::Main(QApplication::arguments().mid(1));
    if (early >= 0)
        return early;
    // Timing runs end the program as soon as its main window has been shown.
    if (qEnvironmentVariableIntValue("ZILMOR_QUIT_WHEN_SHOWN") == 1)
        QTimer::singleShot(0, &app, [] { mdlMain::CloseProgram(); }); // the ordinary shutdown, without the exit question
    const int result = app.exec();
    mdlMain::ReleaseWindows(); // while the application object still exists
    return result;
}
