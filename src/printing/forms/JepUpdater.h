#pragma once

#include <QString>
#include <QStringList>

// The print engine's updater: our own program, installed beside the main
// program and started by its path with an argument list (no shell). While it
// runs the window keeps painting; every wait interval (a minute) the user is
// asked whether to wait on, and Cancel stops it.
namespace JepUpdater {

// The folder the updater is looked for in; "" (the default) is the running
// program's own folder. Tests point it elsewhere.
void setProgramFolder(const QString &folder);
QString programPath(const QString &name);

// Milliseconds between the questions; 0 restores the minute.
void setWaitInterval(int milliseconds);

// Runs program in workingFolder and waits for its end. True when it ended by
// itself with exit code 0; otherwise the failure has been shown.
bool Run(const QString &program, const QStringList &arguments, const QString &workingFolder);

} // namespace JepUpdater
