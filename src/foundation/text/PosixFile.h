#pragma once

#include <QByteArray>
#include <QString>

// The few file-system calls whose errno the file operations need. Every call
// returns 0 on success or the errno value of the failure; a path with a NUL
// inside fails with EINVAL before it reaches the system.
namespace PosixFile {

// Reads a whole ordinary file; a folder gives EISDIR, a device or pipe EINVAL.
int readAll(const QString &path, QByteArray &bytes);

// Opens a path for reading without blocking and closes it again; a folder
// gives EISDIR.
int probeRead(const QString &path);

// Creates a new empty file (mode 0600), never through an existing name or a
// symbolic link.
int createExclusive(const QString &path);

// Removes one directory entry: a file, or a symbolic link itself.
int removeEntry(const QString &path);

int makeDirectory(const QString &path, unsigned mode = 0777);
int removeDirectory(const QString &path);
int changeDirectory(const QString &path);

// The entry is a symbolic link (whatever it points to).
bool isSymLink(const QString &path);
// Something (a link included) stands at the path.
bool entryExists(const QString &path);

} // namespace PosixFile
