#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>


// What the main window calls in the subsystems that are not built yet. Each
// of them fills its own entries in app/InstallSubsystems and marks itself
// built (SetBuilt); the window then calls it directly. Until then a step of
// the window's load, activation or caption whose entry is empty is skipped,
// and the subsystem's menu items stay disabled.
struct WindowHooks
{
    // --- transport documents ---
    std::function<void(int index)> ExportToTransp;
    std::function<void()> OpenInventory;

    // --- electronic preliminary information: the sending needs the customs XML writer ---
    std::function<void()> EdPiSend;
    std::function<void()> EdPiSendAnnul;
    std::function<void()> EdPiPrint;

    // --- customs XML ---
    std::function<void()> ShowXmlInViewer;
    // The writer of customs XML files, one for each write.
    class DocWriteXml
    {
    public:
        virtual ~DocWriteXml() = default;
        virtual bool NewWriting(const QString &SrcSchemaId, const QString &DstSchemaId, const QString &XslFileName,
                                bool WorkUnattended) = 0;
        // File names of the documents, keyed by archive number.
        virtual void setOptionalNames(const QMap<QString, QString> &names) = 0;
        virtual bool WriteCollection(const QStringList &Nds, const QString &DstDir, bool ModeAskResultFile) = 0;
        // Says "Успешно выполнено.", "Не выполнено N из M." or "Не выполнено.".
        virtual bool ShowResult(int FilesCountExpected, const QString &DstDir) = 0;
    };
    std::function<std::unique_ptr<DocWriteXml>()> NewDocWriteXml;
};

// The one set of the program.
WindowHooks &windowHooks();
