#include "app/ProgramSettingsLinks.h"

#include "printing/host/JEPReportClass.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/stations/ImportStationsGdstan.h"
#include "shell/links/clsZAVFinance.h"
#include "shell/app/ConfigForm.h"

void ProgramSettingsLinks::setReportFolder(const QString &folder)
{
    if (gReports)
        gReports->setExtJEPDirectory(folder);
}

QString ProgramSettingsLinks::findFinancePath(const QString &current)
{
    // kept as typed when the program is not among the installed ones
    return ZAVFinance().FindFinancePath(current);
}

QString ProgramSettingsLinks::findCommodityPath(const QString &current)
{
    return mdlRJDeclarations::FindInstalledRJ(current);
}

QStringList ProgramSettingsLinks::financeFiles()
{
    return {ZAVFinance().ProgDll()};
}

void ProgramSettingsLinks::importStationsGdstan()
{
    // the settings' button imports the file every time
    mdlInfo::ImportStationsGdstan(true, false);
}

void installSettingsLinks()
{
    static ProgramSettingsLinks links;
    ConfigForm::setLinks(&links);
}
