#include "shell/commands/DbRetry.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"

bool RunWithDbRetry(const std::function<bool()> &step, const QString &place)
{
    for (;;) {
        PendingError::clear();
        if (step()) {
            PendingError::clear();
            return true;
        }
        const int answer = ErrorHandle::HandleDbError(place);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
}
