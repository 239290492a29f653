#include "archive/external/ExternalArchiveInstall.h"

#include "archive/external/mdlExternalArc.h"
#include "archive/disk/mdlReadWriteMigrate2005.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/MainWindowServices.h"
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
    auto &s = MainServices();
    if (!s.ChooseDocumentSelection)
        return {};
    MainWindowServices::DocumentSelection selection;
    selection.kind = kind;
    selection.purpose = purpose;
    selection.isGtd = false;
    s.ChooseDocumentSelection(selection);
    kind = selection.kind;
    return selection.selectedNd;
}

void exportPackage(int kind, const QStringList &nds)
{
    auto &s = MainServices();
    bool second = false;
    if (!s.GetPkxExchangeFlags || !s.RunPkxExportTask
        || !s.GetPkxExchangeFlags(QStringLiteral("Создание копии БД"), second))
        return;
    QString errorText;
    s.RunPkxExportTask(kind, nds, false, second, QString(), QString(), QString(), true, true, errorText);
    PendingError::clear();
}

} // namespace

void installExternalArchive()
{
    mdlExternalArc::Links &l = mdlExternalArc::links();
    l.openConfigOnPath = openConfigOnPath;
    l.chooseDocuments = chooseDocuments;
    l.currentKind = [] { return CurrentDocument::DocId(); };
    l.exportPackage = exportPackage;
    l.migrate = [](const QString &path, bool askAgain) { return mdlReadWrite::MigrateArchive2005(path, askAgain); };
    l.upgradeIfNeeded = [](const QString &target, const QString &sample, bool run) {
        return Utilities::UpgradeDatabaseIfNeeded(target, sample, run);
    };
    auto &s = MainServices();
    s.CreateExternalArc = [] { mdlExternalArc::CreateExternalArc(); };
    s.UpdateExternalArc = [] { mdlExternalArc::UpdateExternalArc(); };
    s.ExternalArcExchange = [](int mode, bool messages) { mdlExternalArc::ExternalArcExchange(mode, {}, messages); };
    s.WriteToExternalArc = [](QStringList &nds) { return mdlExternalArc::WriteToExternalArc(nds); };
    s.MigrateArchive2005 = [](const QString &path, bool askAgain) {
        return mdlReadWrite::MigrateArchive2005(path, askAgain);
    };
}
