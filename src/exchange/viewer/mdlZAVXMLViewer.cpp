/*
 * Owns the program's single XML viewer and passes schema loading, file checks and window calls on
 * to it. StartXmlViewer must run first; until then, or when no viewer could be made, the calls do
 * nothing or return a negative result. The schemas folder is set again before each check or
 * showing, so the viewer follows the active customs album. The viewer reports status texts through
 * an events handler that lives beside it and must outlast it.
 */
#include "exchange/viewer/mdlZAVXMLViewer.h"

#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/mdlStatusLine.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace mdlZAVXMLViewer {

namespace {

// The server is given a bare pointer to the handler. Members are destroyed in reverse order, so
// the handler is declared first in order to go last.
struct Viewer
{
    std::unique_ptr<clsZAVXMLViewerEventsHandler> handler;
    std::unique_ptr<ZAVXMLViewer::IXMLViewerSrv> server;
};

Viewer &viewer()
{
    static Viewer v;
    return v;
}

// Needs an existing server; the caller checks for it.
void loadSchemas(const QList<XmlDocType> &types)
{
    for (const XmlDocType &type : types)
        if (LoadsSchema(type))
            viewer().server->LoadSchema(type.RootNodeName); // a schema that fails is skipped
}

} // namespace

bool LoadsSchema(const XmlDocType &type)
{
    return type.DocTypeId != -999 && type.ParentDocTypeId != -1000 && !type.RootNodeName.trimmed().isEmpty();
}

void StartXmlViewer()
{
    // The file is looked for first because loading the types without it would show an error
    // message, here in the middle of start-up.
    if (mdlVRKDocsAndXML::XmlDocTypes().isEmpty() && QFileInfo::exists(mdlVRKDocsAndXML::XmlTemplatesPath()))
        mdlVRKDocsAndXML::LoadXmlDocTypes();
    PendingError::clear();
    StartXmlViewer(mdlVRKDocsAndXML::XmlDocTypes());
}

void StartXmlViewer(const QList<XmlDocType> &types)
{
    Viewer &v = viewer();
    // A later call keeps the existing viewer and its handler and only loads the schemas again.
    if (!v.server) {
        v.server = ZAVXMLViewer::CreateXMLViewerSrv();
        if (v.server) {
            v.handler = std::make_unique<clsZAVXMLViewerEventsHandler>();
            v.server->RegisterEventsHandler(v.handler.get());
        }
    }
    if (!v.server)
        return;
    // The folder has to be known before the schemas are loaded by their root names.
    SetViewerSchemesFolder();
    // During start-up the schemas load without the busy cursor and status text used later.
    const bool later = gStartupDone;
    if (!later) {
        loadSchemas(types);
        return;
    }
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Загрузка схем XML-документов ..."));
    loadSchemas(types);
    mdlStatusLine::SetStatusText(QString());
}

void ReleaseXmlViewer()
{
    Viewer &v = viewer();
    // The server goes first, as it still holds the pointer to the handler.
    v.server.reset();
    v.handler.reset();
}

ZAVXMLViewer::IXMLViewerSrv *XmlViewerSrv()
{
    return viewer().server.get();
}

void SetViewerSchemesFolder()
{
    if (ZAVXMLViewer::IXMLViewerSrv *server = XmlViewerSrv())
        server->setSchemesFolder(mdlVRKDocsAndXML::GetCustomsXsdFolder());
}

bool CheckXmlFile(const QString &FileName)
{
    ZAVXMLViewer::IXMLViewerSrv *server = XmlViewerSrv();
    if (!server)
        return false;
    SetViewerSchemesFolder();
    return server->CheckFile(FileName, 0);
}

ZAVXMLViewer::CheckResult GetCheckResult()
{
    ZAVXMLViewer::IXMLViewerSrv *server = XmlViewerSrv();
    return server ? server->GetCheckResult() : ZAVXMLViewer::CheckResult {};
}

void ShowXmlInViewer(const QString &Path, const QString &Path2, int Flag)
{
    ZAVXMLViewer::IXMLViewerSrv *server = XmlViewerSrv();
    if (!server)
        return;
    QString path = Path;
    // Decided from the arguments before path is filled in, since path alone would no longer tell
    // the two cases apart.
    const bool fromDiskFolder = Path.isEmpty() && Path2.isEmpty();
    if (fromDiskFolder)
        path = gCommonDisk ? gCommonDiskDir : gDiskPath;
    SetViewerSchemesFolder();
    server->ShowViewer(path, Path2, Flag, fromDiskFolder);
    // Only an existing folder is taken over, so an empty or vanished path cannot replace the
    // current disk-exchange folder.
    if (fromDiskFolder && !gCommonDisk && !path.isEmpty() && QFileInfo(path).isDir())
        gDiskPath = path;
}

} // namespace mdlZAVXMLViewer

// The pending error is cleared so that a failure while showing a text does not reach the viewer
// call in progress.
void clsZAVXMLViewerEventsHandler::StatusChanged(const QString &sStatus)
{
    mdlStatusLine::SetStatusText(sStatus);
    PendingError::clear();
}
