#pragma once

#include "exchange/templates/mdlVRKDocsAndXML.h"
#include "platform/xmlviewer/XMLViewerSrv.h"

#include <QList>
#include <QString>

// The program's one XML viewer object: made at start-up, when the schemas of the customs
// documents are loaded, and released at shutdown. Every call through it ignores its failures;
// with no viewer the checks say "not run" (false) and no window opens.
namespace mdlZAVXMLViewer {

// Whether a type's schema is loaded at start-up: not a container (-999), not a part of
// another document (parent -1000), and with a root element.
bool LoadsSchema(const XmlDocType &type);

// The start-up step: makes the viewer (when it can be made) with its events handler, points it
// at the customs schemas and loads the schema of every document type of the templates that
// qualifies (the types are read first when they are not yet). A later call shows
// "Загрузка схем XML-документов ..." under the wait cursor.
void StartXmlViewer();
// The same over the given types.
void StartXmlViewer(const QList<XmlDocType> &types);
// Releases the viewer and its handler (shutdown).
void ReleaseXmlViewer();
// The viewer, or nullptr.
ZAVXMLViewer::IXMLViewerSrv *XmlViewerSrv();

void SetViewerSchemesFolder();
// Checks a file; false when the check could not be run.
bool CheckXmlFile(const QString &FileName);
// The findings of the last check (empty and not valid with no viewer).
ZAVXMLViewer::CheckResult GetCheckResult();
// Shows the viewer; both paths empty open it on the disk-exchange folder, and a folder the user
// went to there becomes the disk-exchange folder (unless the common disk folder is in use).
void ShowXmlInViewer(const QString &Path, const QString &Path2, int Flag);

} // namespace mdlZAVXMLViewer

// Shows the viewer's status texts in the main window's status line.
class clsZAVXMLViewerEventsHandler : public ZAVXMLViewer::IEventsHandler
{
public:
    void StatusChanged(const QString &sStatus) override;
};
