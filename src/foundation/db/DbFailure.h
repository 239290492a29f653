#pragma once

#include <QString>

struct sqlite3;

// Turns a failed engine call into the pending failure, with the number the
// error reporter and the retry loops understand.
namespace DbFailure {

// The program's number (the one error map) for a failed call of the
// connection (null: the code alone); a write that found the disk full is 3026.
int number(sqlite3 *db, int resultCode);

// Sets the pending failure from an SQLite result code of the connection.
void raise(sqlite3 *db, int resultCode, const QString &context = QString());

// Sets one of the program's own database failures (3021 no current record ...).
void raise(int number, const QString &description);

} // namespace DbFailure
