/*
 * Finds installed programs in ZAV.INI, by product or by folder. Both searches call Read, which
 * goes through the file's sections anew each time and keeps no list between calls. FolderOf gives
 * paths one form before they are tested or compared.
 */
#include "platform/tools/ZavProgramList.h"

#include "foundation/registry/mdlINI.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QDir>

namespace ZavProgramList {

QString ZavIniPath()
{
    return zavUtilities::FindFileNoCase(zavUtilities::WindowsDirectory(), QStringLiteral("ZAV.INI"));
}

QList<InstalledProgram> Read()
{
    QList<InstalledProgram> programs;
    const QString path = ZavIniPath();
    if (path.isEmpty())
        return programs;
    QStringList sections;
    mdlINI::GetIniSectionNameList(sections, path);
    for (const QString &section : sections) {
        auto value = [&](const char *key) {
            return mdlINI::ReadIniString(QString::fromLatin1(key), QString(), section, path).trimmed();
        };
        // The values follow the field order of InstalledProgram; a missing key gives an empty
        // string.
        programs.append({section, value("ProductID"), value("InstallPath"), value("Version")});
    }
    return programs;
}

QString FolderOf(const QString &path)
{
    return zavUtilities::EnsureTrailingBackslash(path);
}

bool FindNewest(const QString &productId, InstalledProgram &found)
{
    bool any = false;
    double best = 0;
    for (const InstalledProgram &program : Read()) {
        if (program.productId.compare(productId, Qt::CaseInsensitive) != 0 || program.installPath.isEmpty()
            || !QDir(FolderOf(program.installPath)).exists())
            continue;
        const double version = mdlDecimalInString::ExtractNumber(program.version);
        // The flag lets the first match in whatever its number. With equal versions the entry
        // listed first stays, since only a greater number replaces it.
        if (!any || version > best) {
            found = program;
            best = version;
            any = true;
        }
    }
    return any;
}

bool FindByFolder(const QString &folder, InstalledProgram &found)
{
    // cleanPath drops the trailing slash and resolves ".." on both sides; the comparison heeds
    // case, and the folder need not exist.
    const QString wanted = QDir::cleanPath(FolderOf(folder));
    for (const InstalledProgram &program : Read()) {
        if (!program.installPath.isEmpty() && QDir::cleanPath(FolderOf(program.installPath)) == wanted) {
            found = program;
            return true;
        }
    }
    return false;
}

} // namespace ZavProgramList
