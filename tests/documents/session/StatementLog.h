#pragma once

#include "foundation/db/Database.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

// The statements the program runs on an archive, as SQLite starts them
// (its trace hook on the driver's own handle). Reads and the lock table's
// bookkeeping are left aside: what counts is what a save writes.
class StatementLog
{
public:
    explicit StatementLog(Database &db) : m_db(db.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::trace, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    void clear() { m_all.clear(); }
    // The statements that write, transactions included, in the order they ran.
    QStringList writes() const
    {
        QStringList out;
        for (const QString &sql : m_all) {
            const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
            if (head == QLatin1String("SELECT") || head == QLatin1String("PRAGMA") || head.startsWith(QLatin1String("--")))
                continue;
            if (sql.contains(QLatin1String("NET_LOCKS"), Qt::CaseInsensitive))
                continue;
            out << sql.simplified();
        }
        return out;
    }
    // The statements that read one of the tables.
    QStringList readsOf(const QString &table) const
    {
        const QRegularExpression from(QStringLiteral("^SELECT .* FROM \"?") + table + QStringLiteral("\\b"),
                                      QRegularExpression::CaseInsensitiveOption);
        return m_all.filter(from);
    }
    QStringList updates() const { return writes().filter(QRegularExpression(QStringLiteral("^UPDATE "), QRegularExpression::CaseInsensitiveOption)); }

private:
    static int trace(unsigned, void *context, void *statement, void *)
    {
        auto *self = static_cast<StatementLog *>(context);
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
        self->m_all << QString::fromUtf8(sql ? sql : sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        sqlite3_free(sql);
        return 0;
    }

    sqlite3 *m_db;
    QStringList m_all;
};
