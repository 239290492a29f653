#pragma once

#include "foundation/ui/TimeoutSeconds.h"

namespace mdlTimeoutSeconds {

// A time-out started now that expires after ExpiresInSeconds.
TimeoutSeconds NewTimeoutSeconds(double ExpiresInSeconds);

} // namespace mdlTimeoutSeconds
