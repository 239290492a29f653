/*
 * Fills the shell's service table with functions that forward to the archive and document code.
 * The shell calls them through MainServices(), so this has to run before a disk command uses them.
 * Reading and setting the documents to write both go to the selection kept by
 * ChoiceDocFormSelection.
 */
#include "archive/disk/DiskFlowsInstall.h"

#include "archive/chooser/ChoiceDocFormSelection.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "archive/disk/mdlReadWriteWrite.h"
#include "documents/kinds/mdlCU2011.h"
#include "documents/kinds/mdlVerifying.h"
#include "shell/app/MainWindowServices.h"

void installDiskFlows()
{
    auto &services = MainServices();
    services.WriteDocsToDisk = [](const QStringList &nds, const QString &folder, bool moreFollow) {
        return mdlReadWrite::WriteDocsToDisk(nds, folder, moreFollow);
    };
    services.VerifyBeforeWrite = [](QWidget *form) { return mdlVerifying::VerifyBeforeWrite(form); };
    services.PresDocsOrderBy = [] { return mdlCU2011::PresDocsOrderBy(); };
    services.DocumentsToWrite = [] { return ChoiceDocFormSelection::lastSelectedNds(); };
    services.SetDocumentsToWrite = [](const QStringList &nds) { ChoiceDocFormSelection::setLastSelectedNds(nds); };
    services.ReadDocsFromDisk = [](const MainWindowServices::DiskChoice &choice) {
        // The set is found by the file's full name.
        const QString file = choice.fileExtension.isEmpty() ? choice.fileTitle
                                                            : choice.fileTitle + QLatin1Char('.') + choice.fileExtension;
        // The name and extension are joined only when there is an extension, which avoids a
        // trailing dot: "A" with "DBF" gives "A.DBF".
        mdlReadWrite::ReadDocsFromDisk(choice.numbers, choice.database, file, choice.fileExtension);
    };
}
