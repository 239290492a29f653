#include "window/WindowHooks.h"

#include "window/PendingSubsystems.h"

#include <QSet>

namespace {

QSet<int> &builtSubsystems()
{
    static QSet<int> built;
    return built;
}

} // namespace

WindowHooks &windowHooks()
{
    static WindowHooks hooks;
    return hooks;
}

bool IsBuilt(Subsystem subsystem)
{
    return builtSubsystems().contains(int(subsystem));
}

void SetBuilt(Subsystem subsystem, bool built)
{
    if (built)
        builtSubsystems().insert(int(subsystem));
    else
        builtSubsystems().remove(int(subsystem));
}
