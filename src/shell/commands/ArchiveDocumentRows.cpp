/*
 * Finds and removes rows left behind by deleted documents, and recognises and counts an archive's
 * documents. kDocumentTables drives both the list of living numbers that DeleteOrphanedRows
 * compares against and the sum in CountDocuments, so a journal missing there would have its rows
 * treated as orphans.
 */
#include "shell/commands/ArchiveDocumentRows.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"

#include <QStringList>

namespace ArchiveDocumentRows {

namespace {

// Each of these tables is matched by its ND column in DeleteOrphanedRows.
const char *const kNumberedTables[] = {"TranspVolumes", "BACKSIDE", "AllDocuments"};

// The header table of every journal and the column that holds its numbers.
const struct
{
    const char *table;
    const char *key;
} kDocumentTables[] = {{"QENPRIM", "ND"}, {"jTIR_XX", "ND"}, {"jPRIL6", "ND"},
                       {"jTIR6", "ND"},   {"jPRIL8", "ND"},  {"I15_HEADER", "IE015ID"}};

// A query of every number a document of the archive carries; empty when the archive has no journal.
QString documentNumbers(const Database &db)
{
    QStringList parts;
    for (const auto &t : kDocumentTables) {
        const QString table = QString::fromLatin1(t.table);
        const QString key = QString::fromLatin1(t.key);
        // A SELECT naming an absent table would fail the whole union. NULL keys are filtered out
        // because NOT IN against a list containing NULL is never true, so no orphan would be
        // deleted.
        if (db.tableExists(table))
            parts << QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(key, table);
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

bool DeleteOrphanedRows(Database &db, const QString &quotedNumbers)
{
    const QString living = documentNumbers(db);
    // SQLite accepts an empty list and takes NOT IN () as true, so going on would delete every
    // row.
    if (living.isEmpty())
        return true;
    for (const char *name : kNumberedTables) {
        const QString table = QString::fromLatin1(name);
        if (!db.tableExists(table))
            continue;
        QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ");
        if (!quotedNumbers.isEmpty())
            sql += QStringLiteral("ND IN (") + quotedNumbers + QStringLiteral(") AND ");
        sql += QStringLiteral("ND NOT IN (") + living + QLatin1Char(')');
        // Deletions already made in earlier tables stay in the caller's transaction, which has to
        // roll them back.
        if (!db.executeScript(sql))
            return false;
    }
    return true;
}

bool IsDocumentArchive(Database &db)
{
    if (!db.isTable(QStringLiteral("QENPRIM")) || !db.isTable(QStringLiteral("QENDOP"))
        || !db.isTable(QStringLiteral("Config")))
        return false;
    SqliteStatement version(db.handle(), QStringLiteral("SELECT Major, Minor, Revision FROM Config LIMIT 1"));
    // A Config without rows, or with a NULL Major, does not count as an archive.
    const bool row = version.isValid() && version.step() && !version.value(0).isNull();
    PendingError::clear(); // a file without the columns is simply no archive
    return row;
}

qint64 CountDocuments(Database &db)
{
    qint64 total = 0;
    for (const auto &t : kDocumentTables) {
        const QString table = QString::fromLatin1(t.table);
        if (!db.isTable(table))
            continue;
        SqliteStatement count(db.handle(), QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // One failed count discards the partial total.
        if (!count.isValid() || !count.step())
            return -1;
        total += count.value(0).toLongLong();
    }
    return total;
}

} // namespace ArchiveDocumentRows
