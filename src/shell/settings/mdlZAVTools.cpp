/*
 * Finds the folder of an installed program by its product id. It goes through the INI lists that
 * exist, the user's own first, and treats each section as one installation. Among the sections
 * with the wanted id, the highest version whose folder still exists and holds SETUP.INI wins; the
 * result is empty when there is none.
 */
#include "shell/settings/mdlZAVTools.h"

#include "foundation/errors/PendingError.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mdlZAVTools {
namespace {

QStringList sectionNames(const QString &iniPath)
{
    bool ok = false;
    const QString text = mdlDirAndFileUtilities::ReadWholeFile(iniPath, &ok);
    if (!ok) {
        // An unreadable list counts as one without sections, and the search goes on with the next
        // list.
        PendingError::clear();
        return {};
    }
    QStringList names;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that splitting at "\n" leaves on Windows line
        // ends; with it the closing bracket would not be found.
        const QString line = raw.trimmed();
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names.append(line.mid(1, line.size() - 2));
    }
    return names;
}

// The section's folder with its trailing "/" when it exists and holds SETUP.INI.
QString installedFolder(const QString &section, const QString &iniPath)
{
    QString folder = mdlINI::ReadIniString(QStringLiteral("InstallPath"), QString(), section, iniPath).trimmed();
    QString errorText;
    if (folder.isEmpty() || !mdlDirAndFileUtilities::DirectoryExists(folder, errorText))
        return QString();
    return zavUtilities::FindFileNoCase(folder, QStringLiteral("SETUP.INI")).isEmpty() ? QString() : folder;
}

// The lists of the maker's installed programs: the user's own ZAV.INI, and the one of the programs
// installed beside this one (<prefix>/share/zav/ZAV.INI beside the program folder <prefix>/share/zilmor).
QStringList programLists()
{
    QStringList lists;
    const QString own = zavUtilities::FindFileNoCase(zavUtilities::WindowsDirectory(), QStringLiteral("ZAV.INI"));
    if (!own.isEmpty())
        lists << own;
    const QString shared = QDir::cleanPath(AppFolders::programDir() + QStringLiteral("/../zav/ZAV.INI"));
    if (QFileInfo(shared).isFile())
        lists << shared;
    return lists;
}

} // namespace

QString FindProgramPath(const QString &ProgramId)
{
    if (ProgramId.trimmed().isEmpty())
        return QString();
    QString best;
    double bestVersion = 0;
    for (const QString &iniPath : programLists()) {
        for (const QString &section : sectionNames(iniPath)) {
            const QString product = mdlINI::ReadIniString(QStringLiteral("ProductID"), QString(), section, iniPath);
            if (product.trimmed().compare(ProgramId.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            const double version = mdlDecimalInString::ExtractNumber(
                mdlINI::ReadIniString(QStringLiteral("Version"), QString(), section, iniPath));
            // Starting from 0, a section whose version gives 0 is passed over. On equal versions
            // the first one found stays, so the user's own list takes precedence over the shared
            // one.
            if (version <= bestVersion)
                continue;
            const QString folder = installedFolder(section, iniPath);
            // The best version rises only together with a usable folder. If version 7 is listed
            // but its folder is gone, an installed version 6 is still found, whichever comes
            // first.
            if (!folder.isEmpty()) {
                best = folder;
                bestVersion = version;
            }
        }
    }
    return best;
}

} // namespace mdlZAVTools
