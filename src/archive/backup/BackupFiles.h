#pragma once

#include <QString>

class Database;

// The file work of the backups: consistent copies of a database, the check of
// a restored copy and the replacement of the archive by it.
namespace BackupFiles {

// Copies the database with SQLite's online backup into target (replaced), as
// one self-contained file. open: the program's own connection to the source,
// used when given. 0 on success; else 254 source missing, 253 target folder
// missing, -5 no access (busy or locked), -6 the copy failed, or the
// program's number for SQLite's failure (3026 a full disk); errorText then
// holds the message for the user.
int onlineCopy(const QString &source, const QString &target, Database *open, QString &errorText);

// True when the file is an SQLite database that passes its integrity check.
bool passesIntegrityCheck(const QString &file);

// The name an older _QEN.BAK takes when a new one comes: _QEN_<its last
// write as yyyyMMdd-HHmmss>.BAK, with -2, -3 ... when that is taken.
QString datedKeepName(const QString &keep);

// Puts the file in place of the archive: the file is first moved (or, from
// another disk or with a journal of its own, copied) into the archive's
// folder under a temporary name; an older _QEN.BAK is renamed to its dated
// name, the archive is kept as _QEN.BAK beside it (the same file under a
// second name when nothing of it waits in its journal, else a copy), and the
// file is renamed over the archive, so that the archive is at all times the
// old or the new one and takes the old one's modes. errorText tells a failure.
bool replaceArchive(const QString &archive, const QString &restored, QString &errorText);

// Removes the files a killed replacement leaves beside the archive: the
// unfinished _QEN.BAK and the restored copy not yet renamed into place.
void removeReplacementLeftovers(const QString &archive);

} // namespace BackupFiles
