/*
 * Holds the one shared FormHooks, created with empty routines on first use.
 */
#include "foundation/ui/FormHooks.h"

FormHooks &formHooks()
{
    static FormHooks hooks;
    return hooks;
}
