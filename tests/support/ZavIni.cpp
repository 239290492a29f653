#include "support/ZavIni.h"

#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"

#include <QDir>

void InstallMakerProgram(const QString &section, const QString &folder)
{
    QDir().mkpath(AppFolders::configDir());
    QDir().mkpath(folder);
    mdlINI::WriteIniString(QStringLiteral("InstallPath"), folder, section, AppFolders::configDir() + QStringLiteral("/ZAV.INI"));
}
