#pragma once

#include "foundation/db/SqliteStatement.h"
#include "foundation/db/TextKey.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;

// Prepared statements of one connection, kept by their SQL text so that a
// statement run again is not compiled again. A statement is lent out while it
// runs (a nested use of the same text gets one of its own) and comes back
// reset, so a kept statement never holds a lock; its values are unbound when
// it is lent out again.
// A text is kept from its second use on: a statement run once (one of
// thousands built in a loop, each with its own numbers) is finalized at once,
// and the memory of the next one is the memory it had.
class StatementCache
{
public:
    explicit StatementCache(int capacity = 100) : m_capacity(capacity) {}
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // A statement on loan; it goes back to the cache when the lease ends.
    class Lease
    {
    public:
        // keep false: a statement of its own, finalized when the lease ends.
        Lease(StatementCache &cache, sqlite3 *db, const QString &sql, bool keep = true);
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        SqliteStatement *operator->() const { return m_statement.get(); }
        SqliteStatement &operator*() const { return *m_statement; }
        // The statement itself, for a caller that keeps it from one use to the
        // next (as a weak pointer: the cache may finalize it).
        const std::shared_ptr<SqliteStatement> &statement() const { return m_statement; }

    private:
        StatementCache &m_cache;
        TextKey m_sql; // hashed only when the statement may be kept
        bool m_keep;
        bool m_fromCache = false;
        quint64 m_generation;
        std::shared_ptr<SqliteStatement> m_statement;
    };

    // Finalizes every kept statement (before the connection closes, after the
    // schema changes); one on loan is finalized when its lease ends.
    void clear();
    int size() const { return int(m_kept.size()); }
    // Counts the clears: a statement kept by a caller since an earlier count
    // may stand for a schema that is gone.
    quint64 generation() const { return m_generation; }

private:
    // A kept statement no lease holds, or nullptr.
    std::shared_ptr<SqliteStatement> idle(sqlite3 *db, const TextKey &sql) const;
    void keep(const TextKey &sql, const std::shared_ptr<SqliteStatement> &statement);

    // Whether the text was lent out before (as far as its slot remembers), and now it was.
    bool seenBefore(const TextKey &sql);

    int m_capacity;
    // The hashes of texts lent out, each in the slot of its low bits.
    std::vector<size_t> m_seen = std::vector<size_t>(1024, 0);
    quint64 m_generation = 0; // counts the clears, so nothing from before one is kept
    std::unordered_map<TextKey, std::shared_ptr<SqliteStatement>, TextKey::Hash> m_kept;
};
