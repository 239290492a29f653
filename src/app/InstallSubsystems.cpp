#include "InstallSubsystems.h"

#include "archive/backup/mdlReserv.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/chooser/FindFilterDialogs.h"
#include "archive/dbf/DbfExchangeInstall.h"
#include "archive/disk/DiskExchangeInstall.h"
#include "archive/disk/DiskFlowsInstall.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "archive/export/ExportDialogInstall.h"
#include "archive/numbering/ArchiveNumberingInstall.h"
#include "documents/boxes/BoxServices.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/declaration/TdFormInstall.h"
#include "documents/kinds/DocumentKindsInstall.h"
#include "documents/kinds/NewDocumentInstall.h"
#include "documents/kinds/VerifyingLinks.h"
#include "exchange/converter/XmlConverterListsInstall.h"
#include "rules/calculator/CalculatorInstall.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/mdlButtons.h"
#include "shell/links/ExchangeLinksInstall.h"
#include "shell/links/mdlConvertSettings.h"

void InstallSubsystems()
{
    mdlButtons::installDocumentCommands();
    mdlConvertSettings::installSettingsFileCommands();
    installDocumentKinds();
    installNewDocument();
    BoxServices::installBoxServices();
    installTdFormGeneral();
    mdlMain::Services().migrateSamples2009 = [] { mdlGrafaTemplates::MigrateSamples2009(); };
    installArchiveNumbering();
    installFindFilterDialogs();
    installChoiceDocForm();
    installDbfExchange();
    installDiskExchange();
    installDiskFlows();
    installExportDialog();
    mdlReserv::installBackups();
    installXmlConverterLists();
    installCalculator();
    installExchangeLinks();
    // The check before writing reads the number boxes of each journal's exchange files.
    mdlVerifying::verifyingLinks().journalNumberField = [](int kind) { return mdlReadWrite::GetJournalNumberField(kind); };
    mdlVerifying::verifyingLinks().journalSheetField = [](int kind) { return mdlReadWrite::GetJournalSheetField(kind); };
}
