#include "documents/kinds/DbSteps.h"

#include "foundation/db/Database.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"

namespace DbSteps {

bool Run(Database &db, const QString &sql, const QVariantList &values, const QString &place)
{
    for (;;) {
        PendingError::clear();
        if (db.execute(sql, values))
            return true;
        if (ErrorHandle::HandleDbError(place) != ErrorHandle::Retry) {
            PendingError::clear();
            return false;
        }
    }
}

Transaction::Transaction(Database &db)
    : m_db(db)
{
    m_open = m_db.beginTrans();
    // Rows of an item move with it in several statements; the keys are checked when all have run.
    if (m_open)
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
    m_open = false;
    if (m_db.commitTrans())
        return true;
    m_db.rollback();
    return false;
}

} // namespace DbSteps
