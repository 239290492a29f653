#include "reference/stations/StationsInstall.h"

#include "reference/stations/ImportStationsGdstan.h"

#include "shell/app/mdlMain.h"
#include "shell/settings/ConfigFormServices.h"

void installStationsImport()
{
    // At start-up only a changed file is imported; the settings' button imports it every time.
    mdlMain::Services().importStationsGdstan = [] { mdlInfo::ImportStationsGdstan(true, true); };
    ConfigFormServices::instance().importStationsGdstan = [] { mdlInfo::ImportStationsGdstan(true, false); };
}
