/*
 * Works out the program's folders and creates folders and files there with modes for their user
 * alone. The data, config and runtime folders come from the standard locations plus one common
 * folder name, and isOwnFolder compares paths with these three. ensureDir and both forms of
 * keepPrivate ask it before they narrow any modes. The program folder is found separately, by
 * override or by search.
 */
#include "foundation/system/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const char *const kFolderName = "zilmor";

// A static inside a function is built at first use, so it is ready even for a call made during
// static initialization.
QString &programDirOverride()
{
    static QString value;
    return value;
}

QString under(QStandardPaths::StandardLocation location)
{
    return QDir(QStandardPaths::writableLocation(location)).filePath(kFolderName);
}
}

QString AppFolders::dataDir()
{
    return under(QStandardPaths::GenericDataLocation);
}

QString AppFolders::configDir()
{
    return under(QStandardPaths::GenericConfigLocation);
}

QString AppFolders::runtimeDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The platform may offer no runtime folder; the temporary folder then takes its place.
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(kFolderName);
}

QString AppFolders::programDir()
{
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    return programDirFor(QCoreApplication::applicationDirPath());
}

QString AppFolders::programDirFor(const QString &executableFolder)
{
    // The nearest folder above the program that holds share/zilmor: <prefix>/bin/zilmor finds
    // <prefix>/share/zilmor, and the program, the tests and the benchmarks of a build tree (src/app/,
    // tests/, bench/) all find the build's own <build>/share/zilmor.
    const QString folder = QStringLiteral("share/") + kFolderName;
    QDir dir(executableFolder);
    for (int level = 0; level < 3 && dir.cdUp(); ++level) {
        if (QFileInfo(dir.filePath(folder)).isDir())
            return dir.filePath(folder);
    }
    // The loop has moved dir upward, so the fallback starts again from the executable's folder:
    // /opt/x/bin gives /opt/x/share/zilmor, whether or not that exists.
    QDir prefix(executableFolder);
    prefix.cdUp();
    return prefix.filePath(folder);
}

void AppFolders::setProgramDir(const QString &dir)
{
    programDirOverride() = dir;
}

bool AppFolders::ensureDir(const QString &dir)
{
    const QString path = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    // Parents come first because mkdir makes one level. The recursion ends at an existing folder
    // or at the root, which is its own parent.
    if (parent == path || !ensureDir(parent))
        return false;
    // If mkdir fails because another process has just made the folder, the second check still
    // reports success.
    if (!isOwnFolder(path))
        return QDir().mkdir(path) || QFileInfo(path).isDir();
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

bool AppFolders::isOwnFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString &own : {dataDir(), configDir(), runtimeDir()}) {
        const QString root = QDir::cleanPath(own);
        // The added slash keeps a sibling such as zilmor-old from passing as part of zilmor.
        if (clean == root || clean.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

void AppFolders::keepPrivate(QFileDevice &file)
{
    if (isOwnFolder(QFileInfo(file.fileName()).absolutePath()))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void AppFolders::keepPrivate(const QString &file)
{
    if (isOwnFolder(QFileInfo(file).absolutePath()))
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}
