/*
 * Builds a TimeoutSeconds value, sets its expiry in seconds and returns it.
 */
#include "foundation/ui/mdlTimeoutSeconds.h"

namespace mdlTimeoutSeconds {

TimeoutSeconds NewTimeoutSeconds(double ExpiresInSeconds)
{
    TimeoutSeconds timeout;
    timeout.setExpiresInSeconds(ExpiresInSeconds);
    return timeout;
}

} // namespace mdlTimeoutSeconds
