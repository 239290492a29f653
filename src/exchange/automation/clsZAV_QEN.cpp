/*
 * Answers a client's requests to load a document file, open a document and show or hide the main
 * window, with result codes and empty values in place of errors. LoadDocument and OpenDocument are
 * linked through m_lastLoadedJournalId: a successful load records the journal, and a later open
 * with gcNoDoc uses it. Both clear PendingError after their work, so a failure reaches the client
 * only as the return value.
 */
#include "exchange/automation/clsZAV_QEN.h"

#include "exchange/automation/AutomationWindow.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/mdlMain.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

// Only a plain file the caller's user may read is loaded (the service answers only that user).
bool readableFile(const QString &path)
{
    // A relative path is refused, as it would be resolved against this program's working directory
    // and not the client's.
    const QFileInfo info(path);
    return !path.isEmpty() && info.isAbsolute() && info.isFile()
           && ::access(QFile::encodeName(path).constData(), R_OK) == 0;
}

} // namespace

clsZAV_QEN::clsZAV_QEN(const QString &owner, QObject *parent)
    : AutomationObject(owner, parent)
{
}

int clsZAV_QEN::IsReady()
{
    if (!fromOwner())
        return gcQenCancel();
    return gStartupDone ? gcQenOk() : gcQenCancel();
}

QString clsZAV_QEN::LoadDocument(const QString &FileName)
{
    if (!fromOwner() || !gStartupDone || !readableFile(FileName))
        return QString();
    const Busy busy(*this); // the load may ask the user
    int journal = -1;
    const QString nd = mdlZavConvGeneral::LoadFileToJournal(FileName, journal);
    PendingError::clear();
    // A failed load keeps the journal of the last successful one.
    if (!nd.isEmpty())
        m_lastLoadedJournalId = journal;
    return nd;
}

int clsZAV_QEN::LastLoadedJournalId()
{
    if (!fromOwner() || !gStartupDone)
        return gcNoDoc();
    return m_lastLoadedJournalId;
}

int clsZAV_QEN::OpenDocument(int DocTypeId, const QString &DocId)
{
    if (!fromOwner())
        return gcQenInternalError();
    if (!gStartupDone)
        return gcQenInitIsGoingOn();
    const Busy busy(*this); // the opening may ask the user
    ShowWindow();
    // After a load that recorded journal 3, gcNoDoc opens DocId in journal 3; another DocTypeId is
    // used as given.
    const int journal = DocTypeId == gcNoDoc() ? m_lastLoadedJournalId : DocTypeId;
    AutomationWindow *window = automationWindow();
    // Without a main window nothing is opened and the answer is gcQenInternalError.
    const bool opened = window && window->OpenDeclaration(DocId, journal);
    PendingError::clear();
    return opened ? gcQenOk() : gcQenInternalError();
}

int clsZAV_QEN::OpenDocumentConv(const QString &ZavConvSchemaId, const QString &DocId)
{
    // OpenDocument repeats this check, but only after the scheme lookup would have run.
    if (!fromOwner())
        return gcQenInternalError();
    return OpenDocument(mdlZavConvXsd::GetSchemeJournalId(ZavConvSchemaId), DocId);
}

void clsZAV_QEN::ShowWindow()
{
    if (!fromOwner() || !gStartupDone)
        return;
    if (AutomationWindow *window = automationWindow())
        window->ShowMaximized();
}

void clsZAV_QEN::HideWindow()
{
    if (!fromOwner() || !gStartupDone)
        return;
    if (AutomationWindow *window = automationWindow())
        window->ShowMinimized();
}
