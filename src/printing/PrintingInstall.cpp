#include "printing/PrintingInstall.h"

#include "printing/catalogue/PrintQEN.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/host/JEPReportClass.h"
#include "printing/host/mdlJEP.h"

#include "shell/app/mdlMain.h"
#include "shell/settings/ConfigFormServices.h"

void installPrinting()
{
    mdlMain::StartupServices &services = mdlMain::Services();
    services.initPrintEngine = [] { mdlJEP::InitPrintEngine(); };
    services.freePrintEngine = [] { mdlJEP::FreePrintEngine(); };
    services.printFolderUsable = [] { return gReports && gReports->JEP_OK(); };
    services.initReports = [] { InitReports(); };
    ConfigFormServices::instance().setReportFolder = [](const QString &folder) {
        if (gReports)
            gReports->setExtJEPDirectory(folder);
    };
}
