/*
 * Holds the one process-wide ClassifierCalls pointer; it is not owned here, and setting null
 * unregisters it.
 */
#include "foundation/ui/ClassifierCalls.h"

namespace {

ClassifierCalls *&registered()
{
    static ClassifierCalls *calls = nullptr;
    return calls;
}

} // namespace

ClassifierCalls *classifierCalls() { return registered(); }

void setClassifierCalls(ClassifierCalls *calls) { registered() = calls; }
