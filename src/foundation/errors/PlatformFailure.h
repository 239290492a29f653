#pragma once

#include <QFileDevice>
#include <QString>

// Failures of our own platform (SQLite result codes, errno values, Qt file
// errors) turned into the numbers the program works with: 3000-3999 for the
// database engine, 53-76 for files and devices, 3059 for a database operation
// the user interrupted. The setters make the failure pending.
//
// A database description names who holds a lock in the words "user '...'",
// "machine '...'" and "table '...'", with the apostrophes empty when unknown,
// so that the lock texts of the error reporter can name them.
namespace PlatformFailure {

// The program's number for an SQLite (extended) result code.
int numberFromSqlite(int extendedCode);
// The program's number for an errno value.
int numberFromErrno(int errorNumber);
// The program's number for a Qt file error; 0 for no error.
int numberFromFileError(QFileDevice::FileError error);

void setFromSqlite(int extendedCode, const QString &message, const QString &table = QString(),
                   const QString &user = QString(), const QString &machine = QString());
void setFromErrno(int errorNumber);
// A failed open of fileName is told apart by what is missing: the file (53)
// or its folder (76).
void setFromFileError(QFileDevice::FileError error, const QString &fileName = QString());

} // namespace PlatformFailure
