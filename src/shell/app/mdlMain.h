#pragma once

#include <QString>
#include <QStringList>

#include "shell/app/StartupSteps.h"
#include "shell/app/StartupWindow.h"

#include <functional>

class QMainWindow;

extern bool gStartupDone;      // start-up has finished
extern bool gArchiveCurrent;   // the working archive passed its structure check
extern int gAutomationClients; // live automation objects

// The program's start and end.
namespace mdlMain {

// Runs the start-up. Returns -1 when the program goes on (the event loop runs),
// else the exit code of a program that ends at once.
int Main(const QStringList &arguments);
// The switch that marks a start by an automation client.
inline const char *const kAutomationSwitch = "-automation";

void AddAutomationClient();
void ReleaseAutomationClient();
bool HasAutomationClients();
bool IsMainWindowShown();
// The settings dialog, opened modally on a page; true when confirmed.
bool OpenConfigForm(int page);
bool CloseProgram();
void ShutdownProgram();
void BringMainWindowToFront();
QMainWindow *MainWindow();
// The maker of the main window, set by the composition root before start-up runs.
void setMainWindowMaker(MainWindowMaker maker);
// Destroys what is left of the program's windows before the application object goes.
void ReleaseWindows();
bool IsAutomationStart();

} // namespace mdlMain

namespace Utilities {
bool IsNewVersionRun(bool defaultValue, QString *stored = nullptr);
void StoreRunningVersion(const QString &version = QString());
// "6.84": the running version's major number, ".", its minor number in two digits.
QString RunningVersionText();
} // namespace Utilities

namespace zavUtilitiesAdd {
bool IsNewProgramVersion(const QString &programCode, bool defaultValue, QString *stored = nullptr);
void RunSilentSetup();
bool CanRegisterSystemFiles();
} // namespace zavUtilitiesAdd
