/*
 * Wraps archive writes in a transaction and asks the user what to do when one fails. Constructing
 * a ConversionWrite begins it, commit() ends it, and the destructor rolls back whatever was not
 * committed. The depth and the attached state are shared by all instances, so an inner write can
 * tell that it is nested and can still use the file the outermost one attached. WriteStep and
 * ArchiveStatement run the single statements in between.
 */
#include "transport/conversions/ConversionWrite.h"

#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"

namespace mdlReadWrite {

namespace {

int g_depth = 0;
bool g_attached = false;

const QString kAlias = QStringLiteral("transp");

// Retry until the step runs or the user gives up at a lock (false) or at another failure.
bool untilDone(const std::function<bool()> &step, const QString &place)
{
    while (!step()) {
        // The lock handler is asked first, and the general one only when it does not take the
        // failure. Unlike in WriteStep, a failure that is not retried gives false here, since a
        // begin or commit cannot be skipped.
        int answer = ErrorHandle::HandleLockError(place);
        if (answer == ErrorHandle::NotHandled)
            answer = ErrorHandle::HandleDbError(place);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
    return true;
}

bool attachTransp()
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp || !transp->isOpen() || transp == gArchiveDb.get() || transp->fileName().isEmpty())
        return false;
    const bool ok = gArchiveDb->executeScript(QStringLiteral("ATTACH DATABASE ?1 AS ") + kAlias, {transp->fileName()});
    PendingError::clear();
    return ok;
}

void detachTransp()
{
    gArchiveDb->executeScript(QStringLiteral("DETACH DATABASE ") + kAlias);
    PendingError::clear();
}

} // namespace

ConversionWrite::ConversionWrite(const QString &place) : m_place(place)
{
    if (!gArchiveDb || !gArchiveDb->isOpen())
        return;
    // A transaction begun elsewhere on the archive also makes this write an inner one, and then
    // nothing is attached.
    m_outermost = g_depth == 0 && !gArchiveDb->inTransaction();
    m_begun = untilDone([] { return gArchiveDb->beginTrans(); }, place);
    if (!m_begun)
        return;
    ++g_depth;
    // Attached after the write lock is taken, so that the transport-documents file is only read.
    if (m_outermost) {
        m_attached = attachTransp();
        g_attached = m_attached;
    }
}

ConversionWrite::~ConversionWrite()
{
    rollback();
}

bool ConversionWrite::commit()
{
    if (!m_begun)
        return false;
    const bool ok = untilDone([] { return gArchiveDb->commitTrans(); }, m_place);
    if (!ok) {
        rollback();
        return false;
    }
    // Cleared after a successful commit, which turns the rollback() of the destructor into a
    // no-op.
    m_begun = false;
    --g_depth;
    if (m_attached) {
        detachTransp();
        g_attached = false;
    }
    return true;
}

void ConversionWrite::rollback()
{
    if (!m_begun)
        return;
    m_begun = false;
    --g_depth;
    gArchiveDb->rollback();
    PendingError::clear();
    if (m_attached) {
        detachTransp();
        g_attached = false;
    }
}

bool ConversionWrite::transpAttached()
{
    return g_attached;
}

bool WriteStep(const std::function<bool()> &step, const QString &place)
{
    while (!step()) {
        const int answer = ErrorHandle::HandleLockError(place);
        if (answer == ErrorHandle::NotHandled) {
            ErrorHandle::ShowPendingError(place);
            // True here means go on, not stored: a caller that must know whether its row was
            // written keeps its own flag.
            return true;
        }
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
    return true;
}

bool ArchiveStatement(const QString &jetSql, const QVariantList &values, const QString &place)
{
    return WriteStep([&] { return gArchiveDb->execute(jetSql, values); }, place);
}

} // namespace mdlReadWrite
