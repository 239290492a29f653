/*
 * Wires the program together in one call: subsystems register the code that others will call back.
 * main() runs it after the application object, the message presenter and the data folders are set
 * up, and before mdlMain::Main.
 */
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
#include "shell/app/mdlMain.h"
#include "window/QENMDIForm.h"
#include "window/mdlButtons.h"


void InstallSubsystems()
{
    QENMDIForm::installAsMainWindow();
    BoxServices::installBoxServices();
    installTdFormGeneral();
    installIE15Forms();
    installPageForms();
    installTir_XxForm();
    installClassifiers();
    // The new-document dialog chooses its journal in the window's journal dialog.
    installFindFilterDialogs();
    // Must come before mdlMain::Main, which is given its start-up steps here.
    installStartupSteps();
    installXmlConverterLists();
    // The dialog gets the address of a function-local static, so the links outlive this call.
    installSettingsLinks();
}
