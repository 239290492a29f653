/*
 * Hands out one shared set of hooks, created on first use.
 */
#include "documents/declaration/TdFormBoxHooks.h"

TdFormBoxHooks &tdFormBoxHooks()
{
    static TdFormBoxHooks hooks;
    return hooks;
}
