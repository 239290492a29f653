#include "archive/disk/DiskFlowsInstall.h"

#include "archive/disk/mdlReadWriteDiskSets.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "archive/disk/mdlReadWriteWrite.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "shell/app/MainWindowServices.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QMetaObject>
#include <QWidget>

namespace {

// The open document, checked and saved first, else the documents chosen in
// the journal chooser.
QStringList documentsToWrite()
{
    auto &services = MainServices();
    const int kind = CurrentDocument::DocId();
    QWidget *form = services.ActiveDocumentForm ? services.ActiveDocumentForm(kind) : nullptr;
    if (form) {
        bool verified = true;
        if (form->metaObject()->indexOfMethod("VerifyBeforeWrite()") >= 0)
            QMetaObject::invokeMethod(form, "VerifyBeforeWrite", Q_RETURN_ARG(bool, verified));
        if (!verified)
            return {};
        if (services.SaveCurrentDocument)
            services.SaveCurrentDocument();
        const QString current = CurrentDocument::ND();
        return current.isEmpty() ? QStringList() : QStringList {current};
    }
    return services.ChooseDocumentNds ? services.ChooseDocumentNds(1, kind, false) : QStringList();
}

bool writeDocumentsToDisk()
{
    const QStringList numbers = documentsToWrite();
    if (numbers.isEmpty())
        return false;
    const QString start = mdlReadWrite::DiskOptions::read().CommonDisk ? gCommonDiskDir : gDiskPath;
    const QString folder =
        zavUtilities::BrowseForFolder(start, QStringLiteral("Записать на диск"), true);
    if (folder.isEmpty())
        return false;
    if (!QDir(folder).exists()) {
        MsgBox(QStringLiteral("Выбранная папка недоступна. Выберите другую папку для записи."), MessageSeam::Exclamation);
        return false;
    }
    gDiskPath = folder;
    return mdlReadWrite::WriteDocsToDisk(numbers, folder, false);
}

} // namespace

void installDiskFlows()
{
    auto &services = MainServices();
    services.WriteDocumentsToDisk = writeDocumentsToDisk;
    services.ReadDocsFromDisk = [](const MainWindowServices::DiskChoice &choice) {
        // The set is found by the file's full name.
        const QString file = choice.fileExtension.isEmpty() ? choice.fileTitle
                                                            : choice.fileTitle + QLatin1Char('.') + choice.fileExtension;
        mdlReadWrite::ReadDocsFromDisk(choice.numbers, choice.database, file, choice.fileExtension);
    };
}
