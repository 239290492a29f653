#include "documents/boxes/BoxServices.h"

#include "documents/boxes/TabIndexServiceRequests.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/boxes/mdlVisibility.h"
#include "foundation/db/Recordset.h"
#include "shell/app/MainWindowServices.h"

namespace BoxServices {

void installBoxServices()
{
    TabIndexServiceRequests::install();
    MainWindowServices &services = MainServices();
    services.HasUserVisibility = [](int index) { return mdlVisibility::HasUserVisibility(index); };
    services.RestoreDefaultVisibility = [](int index) { mdlVisibility::RestoreDefaultVisibility(index); };
    services.ClearClosedGrafas = [](Recordset &goods, int docId) { mdlVisibility::ClearClosedGrafas(goods, docId); };
    services.ActiveControlSample = [](int mode) { mdlGrafaTemplates::ActiveControlSample(mode); };
    services.SaveVisibilityFlag = [](const QString &field, bool visible, bool enabled) {
        mdlVisibility::SaveVisibilityFlag(field, visible, enabled);
    };
}

} // namespace BoxServices
