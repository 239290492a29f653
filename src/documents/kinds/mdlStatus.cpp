/*
 * Reads and updates the Status and ExternalND columns in the header table of the journal that is
 * current at the moment of the call, and lists documents the external archive lacks. Lookups of
 * one document go through readRow, which finds the table anew each time, so the same number can
 * give another answer after a change of journal. The counts can also be worked out from a status
 * passed in, without a read. Database errors are cleared and not shown; callers see -1 or an empty
 * text instead.
 */
#include "documents/kinds/mdlStatus.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "shell/commands/ArchiveNumberText.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QList>

#include <algorithm>

namespace mdlStatus {

namespace {

// The header table of the current journal, quoted, when the archive holds it.
QString currentHeaderTable()
{
    if (!gArchiveDb || !gArchiveDb->isOpen())
        return QString();
    const QString table = Utilities::DocumentTableName(CurrentDocument::DocId(), false);
    if (table.isEmpty() || !gArchiveDb->tableExists(table))
        return QString();
    // Already quoted for use in SQL text, so callers must not quote it again. An empty name tells
    // them that there is nothing to query.
    return SqliteStatement::quotedName(table);
}

QString numberOrCurrent(const QString &nd)
{
    return nd.isEmpty() ? gCurrentND : nd;
}

// The first header row of the number: its rowid and the wanted column.
struct Row
{
    qint64 rowid = 0;
    QVariant value;
};

std::optional<Row> readRow(const QString &nd, const QString &column)
{
    const QString table = currentHeaderTable();
    if (table.isEmpty())
        return std::nullopt;
    // The rowid is fetched along with the value so that an update can hit exactly the row that was
    // read.
    SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT rowid, %1 FROM %2 WHERE ND = ?1 LIMIT 1")
                                                 .arg(SqliteStatement::quotedName(column), table));
    st.bind(1, numberOrCurrent(nd));
    if (!st.isValid() || !st.step())
        return std::nullopt;
    return Row {st.value(0).toLongLong(), st.value(1)};
}

// A given status spares the read; the -1 of a missing row is passed on to the counts.
int statusOf(const QString &nd, std::optional<int> status)
{
    if (status)
        return *status;
    return GetDocStatus(nd);
}

} // namespace

// Example: 21 is written 1, printed 1 and bit 4 set. Kind 2 takes the printed count 1, keeps the
// rest 17 and returns 17 | (2 << 2) = 25; kind -2 returns 17.
int NextStatus(int old, int Kind)
{
    if (Kind == 0)
        return 0;
    const int shift = (Kind == 2 || Kind == -2) ? 2 : 0;
    // An unknown Kind leaves the status untouched.
    if (shift == 0 && Kind != 1 && Kind != -1)
        return old;
    int counter = (old >> shift) & 3;
    const int rest = old & ~(3 << shift) & 0xFF;
    // The count stops at 3, since a fourth step would spill over into the neighbouring bits.
    if (Kind < 0)
        counter = 0;
    else if (counter < 3)
        ++counter;
    return rest | (counter << shift);
}

// Reads the old byte, then writes the new one by rowid. A null Status counts as 0.
void UpdateDocStatus(int Kind, const QString &ND)
{
    const std::optional<Row> row = readRow(ND, QStringLiteral("Status"));
    if (row) {
        const int old = row->value.isNull() ? 0 : row->value.toInt();
        const QString table = currentHeaderTable();
        gArchiveDb->executeScript(QStringLiteral("UPDATE %1 SET Status = ?1 WHERE rowid = ?2").arg(table),
                                  {NextStatus(old, Kind), row->rowid});
    }
    PendingError::clear(); // a failed step leaves the byte as it was
}

int GetDocStatus(const QString &ND)
{
    const std::optional<Row> row = readRow(ND, QStringLiteral("Status"));
    // A failed read and a missing row both end as -1, with no error left pending.
    PendingError::clear();
    if (!row)
        return -1;
    return row->value.isNull() ? 0 : row->value.toInt();
}

int GetWrittenCount(const QString &ND, std::optional<int> Status)
{
    const int status = statusOf(ND, Status);
    // The sign is tested before masking, because -1 & 3 would pass for a count of 3.
    return status < 0 ? -1 : (status & 3);
}

int GetPrintedCount(const QString &ND, std::optional<int> Status)
{
    const int status = statusOf(ND, Status);
    return status < 0 ? -1 : ((status >> 2) & 3);
}

// The status is read once and handed to both counts. Status 6 (printed 1, written 2) gives 2,
// while status 2 (written 2, never printed) gives 0.
int GetPrintedWrittenCount(const QString &ND, std::optional<int> Status)
{
    const int status = statusOf(ND, Status);
    const int printed = GetPrintedCount(ND, status);
    return printed >= 1 ? GetWrittenCount(ND, status) : printed;
}

QString GetExternalNd(const QString &ND)
{
    const std::optional<Row> row = readRow(ND, QStringLiteral("ExternalND"));
    PendingError::clear();
    return row ? row->value.toString().trimmed() : QString();
}

// Collects the rows dated by G542 within the period, keeps those of the workplace and sorts them
// for the message and the returned list.
QString CheckExternalArchive(bool Quiet, const QString &WorkPlace, QDate DateFrom, QDate DateTo)
{
    const QString workPlace = WorkPlace.isEmpty() ? gWorkPlace : WorkPlace;
    if (!DateFrom.isValid())
        DateFrom = Clock::today();
    if (!DateTo.isValid())
        DateTo = Clock::today();
    const QString table = currentHeaderTable();
    struct Missing
    {
        QString nd;
        QString counter;
    };
    QList<Missing> missing;
    if (!table.isEmpty()) {
        SqliteStatement st(gArchiveDb->handle(),
                           QStringLiteral("SELECT ND, Status, ExternalND FROM %1 WHERE G542 >= ?1 AND G542 <= ?2").arg(table));
        st.bind(1, DbTypes::storedDate(DateFrom.startOfDay()));
        // The upper bound is the last second of DateTo, so documents with a time on that day are
        // included.
        st.bind(2, DbTypes::storedDate(QDateTime(DateTo, QTime(23, 59, 59))));
        while (st.isValid() && st.step()) {
            const QString nd = st.value(0).toString();
            // The workplace is part of the archive number, so it is compared here and not in the
            // query.
            if (ArchiveNumberText::WorkPlace(nd) != workPlace)
                continue;
            const int status = st.value(1).isNull() ? 0 : st.value(1).toInt();
            // Status 4 (printed, never written) gives 0 and is passed over; status 5 is listed if
            // ExternalND is blank.
            if (GetPrintedWrittenCount(nd, status) != 0 && st.value(2).toString().trimmed().isEmpty())
                missing.append({nd, ArchiveNumberText::Counter(nd)});
        }
    }
    PendingError::clear();
    // Highest counter first, compared as text; equal counters keep the order of the query.
    std::stable_sort(missing.begin(), missing.end(),
                     [](const Missing &a, const Missing &b) { return a.counter > b.counter; });

    QStringList quoted;
    QString lines;
    for (const Missing &m : missing) {
        quoted << QLatin1Char('\'') + m.nd + QLatin1Char('\'');
        lines += QStringLiteral("\r\n") + QString(20, QLatin1Char(' ')) + m.nd;
    }
    if (!Quiet) {
        const QString title = QStringLiteral("Результаты проверки архива за период с ")
            + DateFrom.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" по ")
            + DateTo.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(". Рабочее место ") + workPlace
            + QStringLiteral(". ");
        const QString text = missing.isEmpty()
            ? QStringLiteral("Все документы присутствуют во внешнем архиве.")
            : QStringLiteral("Документы со следующими внутренними номерами отсутствуют во внешнем архиве:") + lines;
        MsgBox(text, MessageSeam::Information, title);
    }
    return missing.isEmpty() ? QString() : QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace mdlStatus
