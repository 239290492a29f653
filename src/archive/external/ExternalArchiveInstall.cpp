#include "archive/external/ExternalArchiveInstall.h"

#include "archive/external/mdlExternalArc.h"
#include "archive/disk/mdlReadWriteMigrate2005.h"
#include "documents/kinds/CurrentDocument.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/ConfigForm.h"

namespace {

void openConfigOnPath()
{
    ConfigForm form;
    form.setActiveTab(0);
    form.StartFocusOnPath = 7; // the external archive's folder
    form.ShowModal();
}

QStringList chooseDocuments(int purpose, int &kind)
{
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.kind = kind;
    selection.purpose = purpose;
    selection.isGtd = false;
    ChoiceDocFormRuns::ChooseDocumentSelection(selection);
    kind = selection.kind;
    return selection.selectedNd;
}

} // namespace

void installExternalArchive()
{
    mdlExternalArc::Links &l = mdlExternalArc::links();
    l.openConfigOnPath = openConfigOnPath;
    l.chooseDocuments = chooseDocuments;
    l.currentKind = [] { return CurrentDocument::DocId(); };
    l.migrate = [](const QString &path, bool askAgain) { return mdlReadWrite::MigrateArchive2005(path, askAgain); };
    l.upgradeIfNeeded = [](const QString &target, const QString &sample, bool run) {
        return Utilities::UpgradeDatabaseIfNeeded(target, sample, run);
    };
}
