/*
 * Gives the currency routines access to the two program databases and short ways to query them.
 * The readers answer a closed database or a failed statement with an empty result, which looks the
 * same as no data, while run() raises a failure.
 */
#include "reference/currency/CurrencyDb.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/StatementCache.h"

#include <QDate>
#include <QDateTime>

namespace CurrencyDb {

Database *firms()
{
    // The global keeps ownership; the caller must not delete the result.
    return gVrkDb && gVrkDb->isOpen() ? gVrkDb.get() : nullptr;
}

Database *reference()
{
    return gReferenceDb && gReferenceDb->isOpen() ? gReferenceDb.get() : nullptr;
}

QList<QVariantList> rows(Database *db, const QString &sql, const QVariantList &values)
{
    QList<QVariantList> result;
    if (!db || !db->isOpen())
        return result;
    StatementCache::Lease st(db->statements(), db->handle(), sql);
    if (!st->isValid() || !st->bindAll(values))
        return result;
    while (st->step()) {
        QVariantList row;
        row.reserve(st->columnCount());
        for (int c = 0; c < st->columnCount(); ++c)
            row << st->value(c);
        result << row;
    }
    return result;
}

QVariant scalar(Database *db, const QString &sql, const QVariantList &values)
{
    if (!db || !db->isOpen())
        return {};
    StatementCache::Lease st(db->statements(), db->handle(), sql);
    // The order matters: only a valid statement is bound, and only a bound one is stepped.
    if (!st->isValid() || !st->bindAll(values) || !st->step())
        return {};
    return st->value(0);
}

bool run(Database *db, const QString &sql, const QVariantList &values)
{
    if (!db || !db->isOpen()) {
        // Raised here because executeScript() is not reached without an open database.
        DbFailure::raise(3420, QStringLiteral("База данных не открыта."));
        return false;
    }
    return db->executeScript(sql, values);
}

bool hasColumn(Database *db, const QString &table, const QString &column)
{
    // The table name is bound like any value. An unknown table yields no rows and so false.
    const auto found = rows(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const QVariantList &row : found)
        if (row.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString workPlace()
{
    return gWorkPlace.isEmpty() ? QStringLiteral("00") : gWorkPlace;
}

QDate toDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    // Ten characters cut off a time: "2024-03-05 12:30:00" gives 5 March 2024. Text in another
    // layout gives an invalid date.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace CurrencyDb
