#include "foundation/db/DbFailure.h"

#include "foundation/errors/PendingError.h"
#include "foundation/errors/PlatformFailure.h"

#include <sqlite3.h>

#include <cerrno>

namespace DbFailure {

namespace {

// A name the statement uses and nothing in it names: to Jet an unknown name is
// a parameter left without a value (3061).
bool raisedUnknownName(const QString &message, const QString &context)
{
    static const QLatin1String prefix("no such column: ");
    if (!message.startsWith(prefix))
        return false;
    QString text = QStringLiteral("Слишком мало параметров. Требуется 1. Неизвестное имя '%1'")
                       .arg(message.mid(prefix.size()));
    if (!context.isEmpty())
        text += QStringLiteral(" в инструкции '%1'").arg(context);
    PendingError::set(3061, text + QLatin1Char('.'));
    return true;
}

// The connection's extended code of a failed call that gave resultCode.
int extendedCode(sqlite3 *db, int resultCode)
{
    if (!db)
        return resultCode;
    int extended = sqlite3_extended_errcode(db);
    if ((extended & 0xff) != (resultCode & 0xff))
        extended = resultCode;
    // a write of the journal or of its shared memory that found the disk full (or the file at its size limit)
    const int systemError = sqlite3_system_errno(db);
    if ((extended & 0xff) == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG))
        extended = SQLITE_FULL;
    return extended;
}

} // namespace

int number(sqlite3 *db, int resultCode)
{
    return PlatformFailure::numberFromSqlite(extendedCode(db, resultCode));
}

void raise(sqlite3 *db, int resultCode, const QString &context)
{
    const int extended = extendedCode(db, resultCode);
    QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    if ((extended & 0xff) == SQLITE_ERROR && raisedUnknownName(message, context))
        return;
    if (!context.isEmpty() && (extended & 0xff) == SQLITE_ERROR)
        message += QStringLiteral(": ") + context;
    PlatformFailure::setFromSqlite(extended, message);
}

void raise(int number, const QString &description)
{
    PendingError::set(number, description);
}

} // namespace DbFailure
