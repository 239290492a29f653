#include "foundation/system/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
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
    return QDir().mkpath(dir);
}
