#include "foundation/db/StatementCache.h"

StatementCache::Lease::Lease(StatementCache &cache, sqlite3 *db, const QString &sql, bool keep)
    : m_cache(cache), m_sql(sql), m_generation(cache.m_generation), m_keep(keep),
      m_statement(keep ? cache.take(db, sql) : std::make_unique<SqliteStatement>(db, sql))
{
}

StatementCache::Lease::~Lease()
{
    if (m_keep)
        m_cache.giveBack(m_sql, m_generation, std::move(m_statement));
}

std::unique_ptr<SqliteStatement> StatementCache::take(sqlite3 *db, const QString &sql)
{
    const auto it = m_kept.find(sql);
    if (it != m_kept.end() && it->second->connection() == db) {
        std::unique_ptr<SqliteStatement> kept = std::move(it->second);
        m_kept.erase(it);
        return kept;
    }
    return std::make_unique<SqliteStatement>(db, sql);
}

void StatementCache::giveBack(const QString &sql, quint64 generation, std::unique_ptr<SqliteStatement> statement)
{
    if (!statement || !statement->isValid() || generation != m_generation)
        return;
    statement->reset();
    if (m_kept.count(sql))
        return;
    if (int(m_kept.size()) >= m_capacity)
        m_kept.clear();
    m_kept.emplace(sql, std::move(statement));
}

void StatementCache::clear()
{
    m_kept.clear();
    ++m_generation;
}
