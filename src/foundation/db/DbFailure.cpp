#include "foundation/db/DbFailure.h"

#include "foundation/errors/PendingError.h"

#include <sqlite3.h>

namespace DbFailure {

namespace {

int numberOf(int extended)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE: case SQLITE_CONSTRAINT_PRIMARYKEY: return 3022;
    case SQLITE_CONSTRAINT_NOTNULL: return 3314;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return 3201;
    default: break;
    }
    switch (extended & 0xff) {
    case SQLITE_BUSY: return 3260;
    case SQLITE_LOCKED: return 3188;
    case SQLITE_INTERRUPT: return 3059;
    case SQLITE_READONLY: return 3027;
    case SQLITE_CANTOPEN: return 3024;
    case SQLITE_CORRUPT: case SQLITE_NOTADB: return 3343;
    case SQLITE_FULL: return 3035;
    case SQLITE_CONSTRAINT: return 3317;
    case SQLITE_TOOBIG: return 3163;
    case SQLITE_ERROR: return 3075;
    default: return 3000;
    }
}

} // namespace

void raise(sqlite3 *db, int resultCode, const QString &context)
{
    int extended = resultCode;
    QString message;
    if (db) {
        extended = sqlite3_extended_errcode(db);
        if ((extended & 0xff) != (resultCode & 0xff))
            extended = resultCode;
        message = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        message = QString::fromUtf8(sqlite3_errstr(resultCode));
    }
    const int number = numberOf(extended);
    if (number == 3260 || number == 3188)
        message += QStringLiteral(" (user '' machine '')");
    if (!context.isEmpty() && number == 3075)
        message += QStringLiteral(": ") + context;
    PendingError::set(number, message);
}

void raise(int number, const QString &description)
{
    PendingError::set(number, description);
}

} // namespace DbFailure
