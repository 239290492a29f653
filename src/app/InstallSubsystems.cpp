#include "InstallSubsystems.h"

#include "archive/backup/mdlReserv.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/chooser/FindFilterDialogs.h"
#include "archive/disk/DiskExchangeInstall.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "archive/numbering/ArchiveNumberingInstall.h"
#include "archive/numbering/frmNewDoc.h"
#include "documents/boxes/BoxServices.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/declaration/TdFormInstall.h"
#include "documents/kinds/DocumentKindsInstall.h"
#include "documents/kinds/VerifyingLinks.h"
#include "exchange/converter/XmlConverterListsInstall.h"
#include "reference/currency/CurrencyInstall.h"
#include "shell/app/mdlMain.h"
#include "window/QENMDIForm.h"
#include "window/WindowHooks.h"
#include "window/mdlButtons.h"

void InstallSubsystems()
{
    QENMDIForm::installAsMainWindow();
    installDocumentKinds();
    BoxServices::installBoxServices();
    installTdFormGeneral();
    installCurrencies();
    mdlMain::Services().migrateSamples2009 = [] { mdlGrafaTemplates::MigrateSamples2009(); };
    installArchiveNumbering();
    // The new-document dialog chooses its journal in the window's journal dialog.
    frmNewDoc::services().selectJournal = [](int current) { return mdlButtons::SelectJournal(current); };
    installFindFilterDialogs();
    installChoiceDocForm();
    installDiskExchange();
    mdlReserv::installBackups();
    installXmlConverterLists();
    // The check before writing reads the number boxes of each journal's exchange files.
    mdlVerifying::verifyingLinks().journalNumberField = [](int kind) { return mdlReadWrite::GetJournalNumberField(kind); };
    mdlVerifying::verifyingLinks().journalSheetField = [](int kind) { return mdlReadWrite::GetJournalSheetField(kind); };
    // The subsystems still to come fill windowHooks() (the currencies first), boxRuleHooks() and
    // mdlMain::Services() here.
}
