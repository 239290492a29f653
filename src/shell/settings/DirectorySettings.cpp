/*
 * Holds the workstation's data folders in globals and derives the database paths from them.
 * SetDefaultDirectories gives the starting values. The path functions join folder and file name
 * anew on each call, so a changed folder shows in the next path asked for, while a path kept by a
 * caller goes stale. The Is... tests and DatabaseTitle compare plain text, so a path must be
 * spelled exactly as these functions build it.
 */
#include "shell/settings/DirectorySettings.h"

#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "shell/settings/mdlZAVTools.h"

QString gArchiveDir;
QString gSystemDir;
QString gVrkDir;
QString gReferenceDir;
QString gRJPath;
QString gFinanceDir;
QString gDosOlimDir;
QString gJepDirectory;
QString gCommonDiskDir;
QString gExternalArchiveDir;

namespace Utilities {

void SetDefaultDirectories()
{
    const QString data = zavUtilities::EnsureTrailingBackslash(AppFolders::dataDir());
    gArchiveDir = data;
    gSystemDir = data;
    gVrkDir = data;
    // gFinanceDir, gDosOlimDir, gCommonDiskDir and gTranspDir are not touched here and keep what
    // they held.
    gReferenceDir = data;
    // the commodity reference installed as a product of its own, else the program's own copy
    const QString reference = mdlZAVTools::FindProgramPath(QStringLiteral("Telmir"));
    // data already carries its separator; the folder that was found may not, so it is added here.
    gRJPath = reference.isEmpty() ? data : zavUtilities::EnsureTrailingBackslash(reference);
    gExternalArchiveDir = data;
    gJepDirectory = DefaultJepDirectory();
}

QString DefaultJepDirectory()
{
    return zavUtilities::EnsureTrailingBackslash(AppFolders::dataDir()) + QStringLiteral("JEP/");
}

QString WorkingArchivePath() { return zavUtilities::EnsureTrailingBackslash(gArchiveDir) + QStringLiteral("QEN.db"); }
QString ExternalArchivePath() { return zavUtilities::EnsureTrailingBackslash(gExternalArchiveDir) + QStringLiteral("QEN.db"); }
QString SystemDatabasePath() { return zavUtilities::EnsureTrailingBackslash(gSystemDir) + QStringLiteral("SYSQEN.db"); }
QString VrkDatabasePath() { return zavUtilities::EnsureTrailingBackslash(gVrkDir) + QStringLiteral("VRK.db"); }
QString NsiDatabasePath() { return zavUtilities::EnsureTrailingBackslash(gReferenceDir) + QStringLiteral("NSI.db"); }
QString SystemDataDirectory() { return zavUtilities::EnsureTrailingBackslash(gSystemDir); }
bool IsWorkingArchivePath(const QString &path) { return path == WorkingArchivePath(); }
bool IsVrkDatabasePath(const QString &path) { return path == VrkDatabasePath(); }

bool IsExternalArchivePath(const QString &path)
{
    // By default both archives lie in the same folder and share one path. Such a path counts as
    // the working archive, so the answer is then false.
    return path != WorkingArchivePath() && path == ExternalArchivePath();
}

QString DatabaseTitle(const QString &path)
{
    // The order settles ties: when the external archive has the same path as the working one, the
    // working title wins.
    if (path == WorkingArchivePath())
        return QStringLiteral("Рабочий архив");
    if (path == ExternalArchivePath())
        return QStringLiteral("Внешний архив");
    if (path == SystemDatabasePath())
        return QStringLiteral("SYS");
    if (path == VrkDatabasePath())
        return QStringLiteral("База Кварнис");
    if (path == NsiDatabasePath())
        return QStringLiteral("NSI");
    // An empty gTranspDir means no transport folder, so there is no path to compare with.
    if (!gTranspDir.isEmpty() && path == zavUtilities::EnsureTrailingBackslash(gTranspDir) + QStringLiteral("TRANSP.db"))
        return QStringLiteral("База трансп. документов");
    return QString();
}

QString TemplatePath(const QString &name)
{
    // Only the name is put together, "QEN" giving "SMP_QEN.db" in the system folder; whether the
    // file exists is not checked here.
    return SystemDataDirectory() + QStringLiteral("SMP_") + name + QStringLiteral(".db");
}

} // namespace Utilities
