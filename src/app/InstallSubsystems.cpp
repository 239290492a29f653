#include "InstallSubsystems.h"

#include "archive/chooser/FindFilterDialogs.h"
#include "archive/dbf/DbfExchangeInstall.h"
#include "archive/numbering/ArchiveNumberingInstall.h"
#include "documents/boxes/BoxServices.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/kinds/DocumentKindsInstall.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/mdlButtons.h"

void InstallSubsystems()
{
    mdlButtons::installDocumentCommands();
    installDocumentKinds();
    BoxServices::installBoxServices();
    mdlMain::Services().migrateSamples2009 = [] { mdlGrafaTemplates::MigrateSamples2009(); };
    installArchiveNumbering();
    installFindFilterDialogs();
    installDbfExchange();
}
