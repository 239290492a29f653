// bench/BareStatement.h
#pragma once
#include <QByteArray>
#include <QString>
#include <sqlite3.h>
namespace bench {
// A bare prepared statement on the archive's own handle: the baseline the benchmarks measure against.
class Bare
{
public:
    Bare(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr); }
    Bare(sqlite3 *db, const QString &sql) { sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_st, nullptr); }
    ~Bare() { sqlite3_finalize(m_st); }
    Bare(const Bare &) = delete;
    Bare &operator=(const Bare &) = delete;
    Bare &text(int i, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Bare &number(int i, qint64 value)
    {
        sqlite3_bind_int64(m_st, i, value);
        return *this;
    }
    // Steps to the end reading every column of every row; the rows read.
    int run()
    {
        int rows = 0;
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0, n = sqlite3_column_count(m_st); c < n; ++c)
                if (sqlite3_column_type(m_st, c) == SQLITE_TEXT)
                    sqlite3_column_text(m_st, c);
        }
        sqlite3_reset(m_st);
        return rows;
    }

private:
    sqlite3_stmt *m_st = nullptr;
};
} // namespace bench
