#include "printing/PrintingInstall.h"

#include "printing/catalogue/PrintQEN.h"
#include "printing/host/JEPReportClass.h"

#include "documents/kinds/TdFormGridsHooks.h"
#include "shell/settings/ConfigFormServices.h"

void installPrinting()
{
    ConfigFormServices::instance().setReportFolder = [](const QString &folder) {
        if (gReports)
            gReports->setExtJEPDirectory(folder);
    };
    tdFormGridsHooks().MakeBackSideText = [](bool rebuild) { PrintQEN::MakeBackSideText(rebuild); };
}
