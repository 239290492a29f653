#include "reference/stations/StationsInstall.h"

#include "reference/stations/ImportStationsGdstan.h"

#include "shell/settings/ConfigFormServices.h"

void installStationsImport()
{
    // The settings' button imports the file every time.
    ConfigFormServices::instance().importStationsGdstan = [] { mdlInfo::ImportStationsGdstan(true, false); };
}
