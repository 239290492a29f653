/*
 * Repeats a database step while the error handler answers Retry. The step reports failure by
 * returning false and its cause through the pending error, which is cleared before each attempt so
 * that an old cause is never shown for a new failure.
 */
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

DbStep RunDbStepOrSkip(const std::function<bool()> &step, const QString &place)
{
    for (;;) {
        PendingError::clear();
        // With nothing pending, the handler would have no failure to present.
        if (step() || !PendingError::isSet())
            return DbStep::Done;
        const int answer = ErrorHandle::HandleDbError(place, true);
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return answer == ErrorHandle::Skip ? DbStep::Skipped : DbStep::GaveUp;
    }
}
