#include "foundation/db/StatementCache.h"

StatementCache::Lease::Lease(StatementCache &cache, sqlite3 *db, const QString &sql, bool keep)
    : m_cache(cache), m_sql(keep ? TextKey(sql) : TextKey(sql, 0)), m_keep(keep), m_generation(cache.m_generation)
{
    if (keep)
        m_statement = cache.idle(db, m_sql);
    // a text not lent out before is not kept
    if (keep && !m_statement)
        m_keep = cache.seenBefore(m_sql);
    m_fromCache = m_statement != nullptr;
    if (m_fromCache)
        m_statement->unbindAll(); // the values of its last run may point at memory gone since
    if (!m_statement)
        m_statement = std::make_shared<SqliteStatement>(db, sql);
}

StatementCache::Lease::~Lease()
{
    if (!m_keep || !m_statement->isValid())
        return;
    m_statement->rewind();
    if (!m_fromCache && m_generation == m_cache.m_generation)
        m_cache.keep(m_sql, m_statement);
}

std::shared_ptr<SqliteStatement> StatementCache::idle(sqlite3 *db, const TextKey &sql) const
{
    const auto it = m_kept.find(sql);
    if (it == m_kept.end() || it->second.use_count() > 1 || it->second->connection() != db)
        return nullptr;
    return it->second;
}

void StatementCache::keep(const TextKey &sql, const std::shared_ptr<SqliteStatement> &statement)
{
    if (int(m_kept.size()) >= m_capacity && !m_kept.count(sql))
        m_kept.clear();
    m_kept.try_emplace(sql, statement); // a nested use of a kept text: its own statement goes
}

bool StatementCache::seenBefore(const TextKey &sql)
{
    size_t &slot = m_seen[sql.hash & (m_seen.size() - 1)];
    const bool seen = slot == sql.hash;
    slot = sql.hash;
    return seen;
}

void StatementCache::clear()
{
    m_kept.clear();
    ++m_generation;
}
