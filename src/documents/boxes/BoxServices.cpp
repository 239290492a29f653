/*
 * Passes the installation of the tab-order service on to TabIndexServiceRequests.
 */
#include "documents/boxes/BoxServices.h"

#include "documents/boxes/TabIndexServiceRequests.h"

namespace BoxServices {

void installBoxServices()
{
    TabIndexServiceRequests::install();
}

} // namespace BoxServices
