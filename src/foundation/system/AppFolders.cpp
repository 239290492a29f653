#include "foundation/system/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const char *const kFolderName = "zilmor";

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
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(kFolderName);
}

QString AppFolders::programDir()
{
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    // <prefix>/bin/zilmor -> <prefix>/share/zilmor
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.filePath(QStringLiteral("share/") + kFolderName);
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
    if (parent == path || !ensureDir(parent))
        return false;
    if (!isOwnFolder(path))
        return QDir().mkdir(path) || QFileInfo(path).isDir();
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

bool AppFolders::isOwnFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString &own : {dataDir(), configDir(), runtimeDir()}) {
        const QString root = QDir::cleanPath(own);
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
