#include "archive/backup/BackupFiles.h"
#include "archive/backup/mdlReserv.h"

#include "foundation/system/AppFolders.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mdlReserv {
namespace {

bool isDayFolder(const QString &name)
{
    static const QRegularExpression day(QStringLiteral("^\\d\\d_\\d\\d_\\d\\d$"));
    return day.match(name).hasMatch();
}

// What a backup killed before this layout left in a dated folder: the zip
// library's temporary files, and the copy beside them or beside its own
// journal; a copy alone is a backup kept unpacked and stays.
void RemoveOlderLeftovers(QDir folder, const QString &copyName, const QString &zipName)
{
    const QStringList temporary = folder.entryList({zipName + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    const bool journal = folder.exists(copyName + QStringLiteral("-journal"));
    for (const QString &name : temporary)
        folder.remove(name);
    if (folder.exists(zipName) || (temporary.isEmpty() && !journal))
        return;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        folder.remove(copyName + QLatin1String(suffix));
}

void RemoveBackupLeftovers(const QString &home, const QString &copyName, const QString &zipName)
{
    for (const QString &base : {home, home + QStringLiteral("VNESH/")}) {
        const QDir baseDir(base);
        for (const QString &day : baseDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!isDayFolder(day))
                continue;
            const QDir dayDir(baseDir.filePath(day));
            for (const QString &time : dayDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (!isDayFolder(time))
                    continue;
                const QString folder = dayDir.filePath(time) + QLatin1Char('/');
                QDir(folder + QLatin1String(kUnfinishedFolder)).removeRecursively();
                RemoveOlderLeftovers(QDir(folder), copyName, zipName);
                RemoveBackupFolder(folder);
            }
        }
    }
}

} // namespace

QString RestoreWorkFolder()
{
    // the workplace id is used only when it is a plain name
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,8}$"));
    const QString workplace = plain.match(gWorkPlace).hasMatch() ? gWorkPlace : QStringLiteral("00");
    return QDir(AppFolders::dataDir()).filePath(QStringLiteral("TMP") + workplace) + QLatin1Char('/');
}

void RemoveBackupFolder(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (!QDir().rmdir(info.absoluteFilePath()))
        return;
    // the day folder goes with its last time folder; a folder of the user's choice leaves its parent alone
    if (isDayFolder(info.fileName()) && isDayFolder(QFileInfo(info.absolutePath()).fileName()))
        QDir().rmdir(info.absolutePath());
}

void RemoveLeftovers()
{
    QDir(RestoreWorkFolder()).removeRecursively();
    const QString archive = Utilities::WorkingArchivePath();
    BackupFiles::removeReplacementLeftovers(archive);
    RemoveBackupLeftovers(ConfigClass::ReservHomeDirectory(), QFileInfo(archive).fileName(), BackupArchiveName(archive));
}

} // namespace mdlReserv
