#include "InstallSubsystems.h"

#include "app/ProgramSettingsLinks.h"
#include "app/ProgramStartupSteps.h"

#include "archive/backup/mdlReserv.h"
#include "archive/chooser/FindFilterDialogs.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "documents/boxes/BoxServices.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "forms/declaration/TdFormInstall.h"
#include "forms/ie15/IE15FormInstall.h"
#include "forms/pages/PageFormsInstall.h"
#include "forms/pages/Tir_XxFormInstall.h"
#include "exchange/converter/XmlConverterListsInstall.h"
#include "reference/classifiers/ClassifiersInstall.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/finance/ZavFinanceUtil.h"
#include "reference/firms/NewFirmForm.h"
#include "printing/dialogs/PrintDialogLinks.h"
#include "foundation/errors/PendingError.h"
#include "window/PendingSubsystems.h"
#include "shell/app/mdlMain.h"
#include "window/QENMDIForm.h"
#include "window/WindowHooks.h"
#include "window/mdlButtons.h"


void InstallSubsystems()
{
    QENMDIForm::installAsMainWindow();
    BoxServices::installBoxServices();
    installTdFormGeneral();
    installIE15Forms();
    installPageForms();
    installTir_XxForm();
    SetBuilt(Subsystem::FirmsDirectory, true);
    installClassifiers();
    // The new-document dialog chooses its journal in the window's journal dialog.
    installFindFilterDialogs();
    installStartupSteps();
    // The window calls the external archive and the migration of old journals itself.
    SetBuilt(Subsystem::ExternalArchive, true);
    installXmlConverterLists();
    // The window calls the customs XML writer, the XML viewer and the export into the
    // transport-document program itself.
    SetBuilt(Subsystem::CustomsXml, true);
    installSettingsLinks();
    // "Список документов" of the print dialogs follows the letter setting of the transport documents.
    // The window calls the print dialogs, the printer check and the print folder's files itself.
    SetBuilt(Subsystem::Printing, true);
    // The subsystems still to come fill windowHooks() (window/WindowHooks.h) here, and their start-up
    // steps join ProgramStartupSteps.
}
