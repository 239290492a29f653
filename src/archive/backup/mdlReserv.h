#pragma once

#include <QDate>
#include <QString>

#include <QStringList>

#include <functional>
#include <optional>

// Backups of the archive: a zip of a consistent copy of the database in a
// dated folder under the backup home folder, and the restore from such a zip.
namespace mdlReserv {

// "qen_db.zip" for .../QEN.db: the file name with "." as "_", lower case, ".zip".
QString BackupArchiveName(const QString &databasePath);

// The stored day of the last backup. A two-digit year is the latest year of
// that number not after today; an empty or invalid text gives an invalid date.
QDate ReadBackupDate(const QString &text, const QDate &today);
// Whether a backup is due after days (below 1: always).
bool IsBackupDue(const QString &storedDate, int days, const QDate &today);

// True when a backup folder was prepared and the copy attempted, false when no
// folder could be had; empty when no backup was due or the home folder was not
// confirmed.
std::optional<bool> BackupIfDue(const QString &databasePath, bool useInterval);
std::optional<bool> MakeBackup(const QString &databasePath);

// The consistent copy of a database (SQLite's online backup): 0 on success,
// else a code, with the text for the user in errorText. With retry the user
// may try again.
int CopyDatabase(const QString &source, const QString &target, QString &errorText, bool retry);

// The restore of the archive from a backup chosen by the user; true when the
// archive was replaced.
bool RestoreBackup();

// The folder inside a backup folder where the copy and its zip are made.
inline const char *const kUnfinishedFolder = ".unfinished";
// The work folder of a restore: TMP<workplace>/ of the data folder.
QString RestoreWorkFolder();
// Removes what a killed backup or restore left: the restore's work folder, the
// files of an unfinished replacement beside the archive, and in the dated
// backup folders the unfinished copies and zips, with the folders they leave
// empty. A finished backup, zipped or kept unpacked, stays.
void RemoveLeftovers();
// Removes a dated backup folder that holds nothing, and its day folder when that is then empty.
void RemoveBackupFolder(const QString &folder);

// The packer of the backups: mdlZip::ZipFiles unless a test sets another
// (an empty function puts it back).
using Packer = std::function<int(const QString &archive, const QStringList &files, bool show)>;
void setPacker(Packer packer);

} // namespace mdlReserv
