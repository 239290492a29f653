/*
 * Keeps one computer per workplace id through rows in the archive's WORKPLACES table. A program
 * claims its id at the start, renews the row's time while it runs and releases it at the end.
 * Database trouble never blocks the program: a claim that cannot be stored counts as granted, and
 * failed renewals and releases are dropped.
 */
#include "shell/app/WorkplaceGuard.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"

namespace WorkplaceGuard {

namespace {

QString now()
{
    return DbTypes::storedDate(Clock::now());
}

} // namespace

bool claim(Database &archive, const QString &workPlace, const QString &host, QString *otherHost)
{
    if (!archive.isOpen() || !archive.tableExists(QStringLiteral("WORKPLACES")) || !archive.beginTrans())
        return true; // nothing to keep the claim in: nothing to refuse
    {
        // The read and the write below share one transaction, so the decision and the new row
        // belong together.
        SqliteStatement st(archive.handle(), QStringLiteral("SELECT Host, LastSeen FROM WORKPLACES WHERE WorkPlace = ?1"));
        st.bind(1, workPlace);
        if (st.step()) {
            const QString holder = st.value(0).toString();
            const QDateTime seen = DbTypes::dateFromStored(st.value(1).toString());
            // Another host's row seen 179 seconds ago refuses the claim; at 180 seconds it is
            // taken over. A row of this same host, or one with an unreadable date, never refuses.
            if (holder.compare(host, Qt::CaseInsensitive) != 0 && seen.isValid()
                && seen.secsTo(Clock::now()) < kLiveSeconds) {
                if (otherHost)
                    *otherHost = holder;
                archive.rollback();
                return false;
            }
        }
    }
    const bool ok = archive.executeScript(QStringLiteral("INSERT INTO WORKPLACES (WorkPlace, Host, LastSeen) VALUES (?1, ?2, ?3) "
                                                         "ON CONFLICT(WorkPlace) DO UPDATE SET Host = excluded.Host, "
                                                         "LastSeen = excluded.LastSeen"),
                                          {workPlace, host, now()})
        && archive.commitTrans();
    if (!ok) {
        // A failed script leaves the transaction open, so it is rolled back before the program
        // goes on without a stored claim.
        if (archive.inTransaction())
            archive.rollback();
        PendingError::clear();
    }
    return true;
}

void renew(Database &archive, const QString &workPlace, const QString &host)
{
    // Matching on Host as well leaves the row alone once another computer has taken the id over.
    if (archive.isOpen() && archive.tableExists(QStringLiteral("WORKPLACES"))
        && !archive.executeScript(QStringLiteral("UPDATE WORKPLACES SET LastSeen = ?3 WHERE WorkPlace = ?1 AND Host = ?2"),
                                  {workPlace, host, now()}))
        PendingError::clear();
}

void release(Database &archive, const QString &workPlace, const QString &host)
{
    if (archive.isOpen() && archive.tableExists(QStringLiteral("WORKPLACES"))
        && !archive.executeScript(QStringLiteral("DELETE FROM WORKPLACES WHERE WorkPlace = ?1 AND Host = ?2"),
                                  {workPlace, host}))
        PendingError::clear();
}

} // namespace WorkplaceGuard
