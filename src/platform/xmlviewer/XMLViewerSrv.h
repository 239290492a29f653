#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace ZAVXMLViewer {

// Receives the viewer's status texts.
class IEventsHandler
{
public:
    virtual ~IEventsHandler() = default;
    virtual void StatusChanged(const QString &sStatus) = 0;
};

// The findings of the last check: one line per finding, "line N: message"; a valid file gives
// "Ошибок не найдено".
struct CheckResult
{
    QString text;
    bool valid = false;
};

// The XML viewer server: checks customs XML files against the schemas of one folder
// (<folder>/<root element>.xsd and what they import beside them) and shows files.
class IXMLViewerSrv
{
public:
    virtual ~IXMLViewerSrv() = default;

    virtual QString SchemesFolder() const = 0;
    // A new folder drops the schemas compiled from the old one.
    virtual void setSchemesFolder(const QString &folder) = 0;
    // Compiles the schema of one document type for later checks; false when it does not compile.
    virtual bool LoadSchema(const QString &RootNodeName) = 0;
    // Checks a file against the schema of its root element (compiled on demand from the folder).
    // True when the check could be run: a file that is no XML ran and failed; a file whose root has
    // no schema in the folder did not run. The findings are fetched by GetCheckResult.
    virtual bool CheckFile(const QString &FileName, int Options) = 0;
    virtual CheckResult GetCheckResult() const = 0;
    // Shows the viewer window on a file or a folder (Path2: a file of the folder to show first;
    // Flag is passed through). The window is modal; the folder the user ended in comes back in Path.
    virtual void ShowViewer(QString &Path, const QString &Path2, int Flag, bool FromDiskFolder) = 0;
    // The handler lives as long as the viewer; none stops the status texts.
    virtual void RegisterEventsHandler(IEventsHandler *Handler) = 0;
};

// A new viewer object; none when the viewer is not installed.
std::unique_ptr<IXMLViewerSrv> CreateXMLViewerSrv();
// Puts another maker in place (a test's fake, or one giving none for a viewer not installed);
// an empty maker restores the local viewer.
void SetXMLViewerMaker(std::function<std::unique_ptr<IXMLViewerSrv>()> maker);

} // namespace ZAVXMLViewer
