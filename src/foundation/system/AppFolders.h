#pragma once

#include <QString>

// The program's folders on Linux: the user's data folder (archive and other
// databases), the config folder (the settings store), the runtime folder (the
// single-instance lock) and the program folder (shipped files). Each can be
// overridden, so tests run in a temporary home of their own.
class AppFolders
{
public:
    static QString dataDir();
    static QString configDir();
    static QString runtimeDir();
    static QString programDir();

    static void setProgramDir(const QString &dir);

    // Creates the folder when missing; false when it cannot be made.
    static bool ensureDir(const QString &dir);
};
