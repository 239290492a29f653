#pragma once

#include <QString>

class Database;

// The file work of the backups: consistent copies of a database, the check of
// a restored copy and the replacement of the archive by it.
namespace BackupFiles {

// Copies the database with SQLite's online backup into target (replaced), as
// one self-contained file. open: the program's own connection to the source,
// used when given. 0 on success; else 254 source missing, 253 target folder
// missing, -5 no access (busy or locked), -6 the copy failed, or SQLite's
// code; errorText then holds the message for the user.
int onlineCopy(const QString &source, const QString &target, Database *open, QString &errorText);

// True when the file is an SQLite database that passes its integrity check.
bool passesIntegrityCheck(const QString &file);

// Puts the file in place of the archive: the archive is first kept as
// _QEN.BAK beside it (the same file under a second name when nothing of it
// waits in its journal, else a copy), the file is moved (or, from another
// disk or with a journal of its own, copied) into the archive's folder under a
// temporary name and then renamed over the archive, so that the archive is at
// all times the old or the new one. errorText tells a failure.
bool replaceArchive(const QString &archive, const QString &restored, QString &errorText);

} // namespace BackupFiles
