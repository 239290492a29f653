/*
 * Reads a setting from ZAV.INI in the Windows directory, matching the file name in any case; if
 * none is found, the bare name is passed on.
 */
#include "foundation/registry/CommonIni.h"

#include "foundation/registry/mdlINI.h"
#include "foundation/text/zavUtilitiesPaths.h"

namespace zavUtilities {

QString ReadCommonIni(const QString &key, const QString &defaultValue, const QString &section)
{
    const QString bare = QStringLiteral("ZAV.INI");
    const QString found = FindFileNoCase(WindowsDirectory(), bare);
    return mdlINI::ReadIniString(key, defaultValue, section, found.isEmpty() ? bare : found);
}

} // namespace zavUtilities
