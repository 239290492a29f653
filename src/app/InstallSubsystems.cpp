#include "InstallSubsystems.h"

#include "archive/backup/mdlReserv.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/chooser/FindFilterDialogs.h"
#include "archive/disk/DiskExchangeInstall.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "archive/excel/ExcelCopyInstall.h"
#include "archive/external/ExternalArchiveInstall.h"
#include "archive/numbering/ArchiveNumberingInstall.h"
#include "archive/numbering/frmNewDoc.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "documents/boxes/BoxServices.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "forms/declaration/TdFormInstall.h"
#include "documents/kinds/DocumentKindsInstall.h"
#include "documents/kinds/VerifyingLinks.h"
#include "exchange/converter/XmlConverterListsInstall.h"
#include "reference/classifiers/ClassifiersInstall.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/currency/CurrencyInstall.h"
#include "reference/finance/ZavFinanceUtil.h"
#include "reference/firms/NewFirmForm.h"
#include "printing/PrintingInstall.h"
#include "printing/dialogs/PrintDialogLinks.h"
#include "rules/goods/GoodsListRules.h"
#include "rules/parties/mdlEditAuto.h"
#include "foundation/errors/PendingError.h"
#include "window/PendingSubsystems.h"
#include "reference/stations/StationsInstall.h"
#include "reference/tips/LookupsInstall.h"
#include "shell/app/mdlMain.h"
#include "shell/links/clsZAVFinance.h"
#include "shell/settings/ConfigFormServices.h"
#include "window/QENMDIForm.h"
#include "window/WindowHooks.h"
#include "window/mdlButtons.h"

namespace {

// The finance program: its library goes at shutdown, and the settings dialog finds its folder
// among the installed programs (kept as typed when it is not there).
void installExchangeLinks()
{
    mdlMain::Services().freeFinance = [] { ZAVFinance().FreeFinance(); };
    ConfigFormServices::instance().findFinancePath = [](const QString &current) { return ZAVFinance().FindFinancePath(current); };
    ConfigFormServices::instance().financeFiles = {ZAVFinance().ProgDll()};
}

// The classifier browser's "Стальмап" shows the station on the map of the transport subsystem.
void installClassifBrowserLinks()
{
    VrkInfoFormCalls &calls = vrkInfoFormCalls();
    calls.ShowStationOnMap = [](const QString &code) {
        if (windowHooks().ShowStationOnMap)
            windowHooks().ShowStationOnMap(code);
    };
}

} // namespace

void InstallSubsystems()
{
    QENMDIForm::installAsMainWindow();
    installDocumentKinds();
    BoxServices::installBoxServices();
    installTdFormGeneral();
    installCurrencies();
    installStationsImport();
    mdlEditAuto::installPartiesIntoFirms();
    installGoodsListRules();
    ZavFinanceUtil::installFinanceLink();
    SetBuilt(Subsystem::FirmsDirectory, true);
    installReferenceLookups();
    installClassifiers();
    installClassifBrowserLinks();
    // The station map of the transport documents, and the descriptors closed before the databases are.
    mdlClassificatorCommon::links().showStationOnMap = [](const QString &code) {
        if (windowHooks().ShowStationOnMap)
            windowHooks().ShowStationOnMap(code);
    };
    mdlMain::Services().closeClassifDescriptors = [] { mdlClassificatorCommon::CloseClassifDescriptors(); };
    mdlMain::Services().migrateSamples2009 = [] { mdlGrafaTemplates::MigrateSamples2009(); };
    installArchiveNumbering();
    // The new-document dialog chooses its journal in the window's journal dialog.
    frmNewDoc::services().selectJournal = [](int current) { return mdlButtons::SelectJournal(current); };
    installFindFilterDialogs();
    installChoiceDocForm();
    installExcelCopy();
    installDiskExchange();
    mdlReserv::installBackups();
    installExternalArchive();
    // The window calls the external archive and the migration of old journals itself.
    SetBuilt(Subsystem::ExternalArchive, true);
    installXmlConverterLists();
    installExchangeLinks();
    // The check before writing reads the number boxes of each journal's exchange files.
    mdlVerifying::verifyingLinks().journalNumberField = [](int kind) { return mdlReadWrite::GetJournalNumberField(kind); };
    mdlVerifying::verifyingLinks().journalSheetField = [](int kind) { return mdlReadWrite::GetJournalSheetField(kind); };
    installPrinting();
    // "Список документов" of the print dialogs follows the letter setting of the transport documents.
    printDialogLinks().allowMail = [] { return windowHooks().AllowMail && windowHooks().AllowMail(); };
    // The window calls the print dialogs, the printer check and the print folder's files itself.
    SetBuilt(Subsystem::Printing, true);
    // The subsystems still to come fill windowHooks() (window/WindowHooks.h), boxRuleHooks() and
    // mdlMain::Services() here.
}
