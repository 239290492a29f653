/*
 * Reads the test archive's lock table back as plain text lines, so that tests can compare all of
 * it at once.
 */
#include "ArchiveTestHome.h"

#include "foundation/db/SqliteStatement.h"

// The loop takes one row per step and stops at the first step without one, so an empty table gives
// an empty list. Workplace 01 holding a document of journal 0 reads as "01 0 " followed by its
// number.
QStringList ArchiveTestHome::lockRows() const
{
    QStringList rows;
    SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT WorkPlace, DocId, ND FROM NET_LOCKS ORDER BY WorkPlace"));
    while (st.step())
        rows << st.value(0).toString() + QLatin1Char(' ') + st.value(1).toString() + QLatin1Char(' ') + st.value(2).toString();
    return rows;
}
