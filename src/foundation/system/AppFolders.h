#pragma once

#include <QString>

class QFileDevice;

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
    // The program folder of a program in that folder, without the override: the nearest folder above it
    // (at most three up) that holds share/zilmor, else <folder>/../share/zilmor.
    static QString programDirFor(const QString &executableFolder);

    static void setProgramDir(const QString &dir);

    // Creates the folder with its missing parents; false when it cannot be
    // made. The levels made inside the program's own folders only their user
    // may enter (0700).
    static bool ensureDir(const QString &dir);

    // Whether path is or lies in the data, config or runtime folder. A folder
    // named in the settings elsewhere (an archive shared by several users)
    // keeps the modes its owner gives it and its files.
    static bool isOwnFolder(const QString &path);
    // A file the program made there is readable and writable by its user alone (0600).
    static void keepPrivate(const QString &file);
    // The same for a file open for writing (a QSaveFile before its commit).
    static void keepPrivate(QFileDevice &file);
};
