/*
 * Runs single statements and reads with PendingError as the channel for failures, and wraps a
 * transaction in an object. Run and Read clear the pending error first, so an older failure is not
 * taken for their own.
 */
#include "documents/kinds/DbSteps.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/PendingError.h"

namespace DbSteps {

bool Run(Database &db, const QString &sql, const QVariantList &values, const QString &place)
{
    PendingError::clear();
    return zavUtilitiesDB::ExecuteSqlSafe(db, sql, place, values);
}

std::unique_ptr<Recordset> Read(Database &db, const QString &sql, const QVariantList &values)
{
    PendingError::clear();
    auto rs = Recordset::open(db, sql, Recordset::Snapshot, values);
    if (!rs || !rs->isOpen() || PendingError::isSet()) {
        // Sets an error when the failed opening left none, so a null result comes with something
        // to report.
        if (!PendingError::isSet())
            PendingError::set(3001, QStringLiteral("Не удалось прочитать записи: ") + sql);
        return nullptr;
    }
    return rs;
}

Transaction::Transaction(Database &db, bool deferKeys)
    : m_db(db)
{
    m_open = m_db.beginTrans();
    if (m_open && deferKeys)
        m_db.executeScript(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    // Cleared before the attempt, so that the destructor does not roll back again after either
    // outcome.
    m_open = false;
    if (m_db.commitTrans())
        return true;
    m_db.rollback();
    return false;
}

} // namespace DbSteps
