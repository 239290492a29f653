#include "foundation/db/DbFailure.h"

#include "foundation/errors/PendingError.h"
#include "foundation/errors/PlatformFailure.h"

#include <sqlite3.h>

namespace DbFailure {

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
    if (!context.isEmpty() && (extended & 0xff) == SQLITE_ERROR)
        message += QStringLiteral(": ") + context;
    PlatformFailure::setFromSqlite(extended, message);
}

void raise(int number, const QString &description)
{
    PendingError::set(number, description);
}

} // namespace DbFailure
