#pragma once

#include <QString>
#include <QStringList>

#include "shell/app/StartupWindow.h"

#include <functional>

class QMainWindow;

extern bool gStartupDone;      // start-up has finished
extern bool gArchiveCurrent;   // the working archive passed its structure check
extern int gAutomationClients; // live automation objects

// The program's start and end.
namespace mdlMain {

// Services of later subsystems that start-up calls. Each owner registers its
// own at start; a step whose service is missing says so on the splash.
struct StartupServices
{
    std::function<void()> initPrintEngine;      // printing
    std::function<bool()> printFolderUsable;    // the print folder passed its check (JEP_OK)
    std::function<void()> initReports;          // the report catalogue, again after the archive is reopened
    std::function<void()> backupIfDue;          // archive backups
    std::function<void()> removeLeftovers;      // what a killed backup or restore left
    std::function<void()> checkStoresList;      // warehouse list
    std::function<void()> migrateSamples2009;   // box samples of the documents
    std::function<void()> importStationsGdstan; // railway stations reference
    std::function<void()> initDiskFilesInfo;    // disk exchange
    std::function<void()> startXmlViewer;       // XML schemas
    // At shutdown:
    std::function<void()> closeEdPiClient; // the link to the electronic-documents monitor
    std::function<void()> freeFinance;     // the finance program's library is unloaded
    std::function<void()> closeClassifDescriptors; // before the databases close
    std::function<void()> freePrintEngine; // the report object is released, before the databases close
};
StartupServices &Services();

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
