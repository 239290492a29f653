/*
 * Keeps document locks as rows of the archive's NET_LOCKS table. TakeDocument goes through
 * LockDocument to lockOnce, which looks for another workplace's row before moving or inserting the
 * own one, identified by gWorkPlace. Failures travel as the pending error: locking and deleting
 * run under RunWithDbRetry, which may repeat the whole attempt, while GetLockOwner tries once and
 * shows the error itself.
 */
#include "shell/commands/NetUtils.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/commands/DbRetry.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

namespace NetUtils {

namespace {

const QString kTable = QStringLiteral("NET_LOCKS");

// The archive with its lock table, or nothing with the failure pending.
Database *lockArchive()
{
    if (!gArchiveDb || !gArchiveDb->isOpen()) {
        PendingError::set(3420, QStringLiteral("База данных не открыта."));
        return nullptr;
    }
    if (!gArchiveDb->tableExists(kTable)) {
        PendingError::set(3078, QStringLiteral("Таблица 'NET_LOCKS' не найдена."));
        return nullptr;
    }
    return gArchiveDb.get();
}

// Another workplace's row naming the document, or "" when there is none.
// False when the table could not be read.
bool readOtherHolder(Database &db, int docId, const QString &nd, QString &holder)
{
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT WorkPlace FROM NET_LOCKS WHERE DocId = ?1 AND ND = ?2 AND WorkPlace <> ?3 "
                                      "ORDER BY WorkPlace LIMIT 1"));
    if (!st.isValid())
        return false;
    st.bind(1, docId);
    st.bind(2, nd);
    st.bind(3, gWorkPlace);
    holder.clear();
    if (st.step())
        holder = st.value(0).toString();
    // step() returns false both for no row and for an error; failed() tells them apart, so an
    // unreadable table is not taken for a free document.
    return !st.failed();
}

// Always returns false, so a failing step can end with "return rollBack(*db)". The pending error
// is saved and set again around the rollback, so the handler gets the original cause whatever the
// rollback does to it.
bool rollBack(Database &db)
{
    // SQLite ends the transaction by itself on some errors, and then there is nothing left to roll
    // back.
    if (db.inTransaction()) {
        const qint32 number = PendingError::number();
        const QString description = PendingError::description();
        db.rollback();
        if (number)
            PendingError::set(number, description);
    }
    return false;
}

// One attempt of the lock: look-up and write in one immediate transaction.
bool lockOnce(int docId, const QString &nd, QString &result)
{
    Database *db = lockArchive();
    if (!db || !db->beginTrans())
        return false;
    QString holder;
    if (!readOtherHolder(*db, docId, nd, holder))
        return rollBack(*db);
    // A document held elsewhere is an answer, not a failure: true stops the retry loop, and the
    // own row keeps naming its previous document.
    if (!holder.isEmpty()) {
        result = holder;
        db->rollback();
        return true;
    }
    const QVariantList values {gWorkPlace, docId, nd};
    if (!db->executeScript(QStringLiteral("UPDATE NET_LOCKS SET DocId = ?2, ND = ?3 WHERE WorkPlace = ?1"), values))
        return rollBack(*db);
    // The UPDATE moves an existing row, which gives up the lock on the previous document. If
    // workplace 01 has no row yet, it affects 0 rows and the INSERT adds one; both statements
    // share the same numbered values.
    if (db->recordsAffected() == 0
        && !db->executeScript(QStringLiteral("INSERT INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES (?1, ?2, ?3)"), values))
        return rollBack(*db);
    if (!db->commitTrans())
        return rollBack(*db);
    result = gWorkPlace;
    return true;
}

bool deleteRows(const QString &sql, const QVariantList &values)
{
    return RunWithDbRetry([&] {
        // The archive is looked up again on each attempt, so a retry uses the database open at
        // that moment.
        Database *db = lockArchive();
        return db && db->executeScript(sql, values);
    });
}

} // namespace

QString LockDocument(int DocId, const QString &ND)
{
    QString result;
    // lockOnce sets result only when it returns true, so giving up yields the empty string rather
    // than a holder.
    if (!RunWithDbRetry([&] { return lockOnce(DocId, ND, result); }))
        return QString();
    return result;
}

std::optional<QString> GetLockOwner(int DocId, const QString &ND)
{
    PendingError::clear();
    QString holder;
    Database *db = lockArchive();
    // An empty holder is returned as a value meaning free, distinct from nullopt after a failed
    // read.
    if (db && readOtherHolder(*db, DocId, ND, holder))
        return holder;
    ErrorHandle::ShowPendingError();
    return std::nullopt;
}

bool FreeOwnLocks(bool All)
{
    if (All)
        return deleteRows(QStringLiteral("DELETE FROM NET_LOCKS"), {});
    return deleteRows(QStringLiteral("DELETE FROM NET_LOCKS WHERE WorkPlace = ?1"), {gWorkPlace});
}

bool FreeDocumentLock(int DocId, const QString &ND)
{
    // If the row already names another document, nothing matches and the call still succeeds.
    return deleteRows(QStringLiteral("DELETE FROM NET_LOCKS WHERE WorkPlace = ?1 AND DocId = ?2 AND ND = ?3"),
                      {gWorkPlace, DocId, ND});
}

void UnlockArchive(bool Ask)
{
    if (Ask
        && MsgBox(QStringLiteral("Убедитесь что на всех компьютерах, использующих этот архив, закрыты документы.\r\n"
                                 "Продолжать?"),
                  MessageSeam::YesNo + MessageSeam::Question)
            != MessageSeam::Yes)
        return;
    // Reached without a question when Ask is false; RunWithDbRetry has already dealt with a
    // failure, so no message follows one here.
    if (FreeOwnLocks(true))
        MsgBox(QStringLiteral("Разблокировка завершена"), MessageSeam::Information);
}

QString LockedMessage(const QString &ND, const QString &owner)
{
    return QStringLiteral("Документ № ") + ND + QStringLiteral(" занят пользователем на рабочем месте '") + owner
        + QStringLiteral("'.");
}

bool TakeDocument(int DocId, const QString &ND, bool Ask)
{
    const QString holder = LockDocument(DocId, ND);
    if (holder.isEmpty())
        return false; // the failure has been shown: no holder to name
    if (holder == gWorkPlace)
        return true;
    if (Ask)
        MsgBox(LockedMessage(ND, holder), MessageSeam::Information);
    return false;
}

} // namespace NetUtils
