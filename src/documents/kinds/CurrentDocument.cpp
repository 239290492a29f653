/*
 * Keeps the session of the current document and hands out its goods rows, while the kind and
 * number are asked of the main window's host. Two slots are shared: the open session and a next
 * one. TakeDocument locks a document before it is shown and parks its session in the next slot;
 * OpenSession then moves that session into the open slot, so the lock is not given up between the
 * check and the load.
 */
#include "documents/kinds/CurrentDocument.h"

#include "documents/kinds/ArchiveSessions.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/session/DocumentHost.h"
#include "documents/session/DocumentSession.h"
#include "shell/databases/ProgramDatabases.h"

QString gCurrentND;

namespace CurrentDocument {

namespace {

std::unique_ptr<DocumentSession> &openSession()
{
    static std::unique_ptr<DocumentSession> session;
    return session;
}

// The session whose document passed the opening check, holding its lock until it is loaded.
std::unique_ptr<DocumentSession> &nextSession()
{
    static std::unique_ptr<DocumentSession> session;
    return session;
}

bool isSessionOf(const DocumentSession *session, int kind, const QString &nd)
{
    // The database is compared too, because a session of an archive closed since can have the same
    // kind and number.
    return session && &session->database() == gArchiveDb.get() && session->kind() == kind && session->nd() == nd;
}

} // namespace

int DocId()
{
    DocumentHost *main = documentHost();
    return main ? main->DocId() : gcNoDoc;
}

QString ND()
{
    DocumentHost *main = documentHost();
    return main ? main->ND() : QString();
}

void SetND(const QString &nd)
{
    if (DocumentHost *main = documentHost())
        main->setND(nd);
}

DocumentSession *Session()
{
    return openSession().get();
}

DocumentSession *OpenSession(int kind, const QString &nd)
{
    // A reference to the slot itself: assigning to it replaces the open session and destroys the
    // previous one.
    std::unique_ptr<DocumentSession> &session = openSession();
    if (!gArchiveDb) {
        session.reset();
        return nullptr;
    }
    if (isSessionOf(session.get(), kind, nd) && session->isLoaded()) {
        session->load(ArchiveSessions::KindRecord(kind), nd); // read again: the rows may have changed in the archive
        return session.get();
    }
    std::unique_ptr<DocumentSession> &next = nextSession();
    if (isSessionOf(next.get(), kind, nd))
        session = std::move(next); // it holds the document's lock already
    else
        session = ArchiveSessions::Create();
    // Drops a session parked for some other document; after the move above the slot is empty
    // already.
    next.reset();
    session->load(ArchiveSessions::KindRecord(kind), nd);
    return session.get();
}

void CloseSession()
{
    openSession().reset();
    nextSession().reset();
}

bool TakeDocument(int kind, const QString &nd, bool ask)
{
    if (!gArchiveDb)
        return false;
    DocumentSession *current = Session();
    if (current && current->isLoaded() && isSessionOf(current, kind, nd))
        return current->lock(ask);
    auto next = ArchiveSessions::Create();
    if (!next->lockBeforeLoad(kind, nd, ask))
        return false;
    // Replaces the parked session only once the new lock is held; the open session stays in use
    // until OpenSession.
    nextSession() = std::move(next);
    return true;
}

Recordset *Goods()
{
    DocumentSession *session = Session();
    return session ? session->goods() : nullptr;
}

void RefreshGoods()
{
    if (DocumentSession *session = Session())
        session->reloadGoods();
}

int Resolve(int kind) { return kind == gcNoDoc ? DocId() : kind; }

} // namespace CurrentDocument
