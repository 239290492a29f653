/*
 * Records in NET_LOCKS which document this workplace has open and reports who holds it. The query
 * for other holders comes first; when one is found, its id is returned and this workplace's own
 * row stays untouched. Otherwise the old row is replaced in one transaction.
 */
#include "documents/kinds/NetUtils.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"

namespace NetUtils {

namespace {

bool runLocked(Database &db, const QString &sql, const QVariantList &values)
{
    // Repeats the statement for as long as the error handler answers Retry; any other answer
    // clears the pending error, so the caller learns of the failure from the result alone.
    for (;;) {
        if (db.execute(sql, values))
            return true;
        if (ErrorHandle::HandleDbError(QStringLiteral("LockDocument")) != ErrorHandle::Retry) {
            PendingError::clear();
            return false;
        }
    }
}

} // namespace

QString LockDocument(int kind, const QString &nd)
{
    return gArchiveDb ? LockDocument(*gArchiveDb, kind, nd) : QString();
}

QString LockDocument(Database &db, int kind, const QString &nd)
{
    // An error left from earlier work would otherwise make the isSet test below take a good query
    // for a failed one.
    PendingError::clear();
    auto holders = Recordset::open(db, QStringLiteral("SELECT WorkPlace FROM NET_LOCKS WHERE DocId=? AND ND=? AND WorkPlace<>?"),
                                   Recordset::Snapshot, {kind, nd, gWorkPlace});
    if (!holders || !holders->isOpen() || PendingError::isSet()) {
        PendingError::clear();
        return {};
    }
    if (holders->recordCount() > 0) {
        holders->moveFirst();
        return holders->value(0).toString();
    }
    if (!db.beginTrans())
        return {};
    // Deleting before inserting keeps one row per workplace, and the shared transaction brings the
    // old row back if the insert or the commit fails.
    const bool locked =
        runLocked(db, QStringLiteral("DELETE FROM NET_LOCKS WHERE WorkPlace=?"), {gWorkPlace})
        && runLocked(db, QStringLiteral("INSERT INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES (?, ?, ?)"),
                     {gWorkPlace, kind, nd});
    if (!locked || !db.commitTrans()) {
        db.rollback();
        return {};
    }
    return gWorkPlace;
}

} // namespace NetUtils
