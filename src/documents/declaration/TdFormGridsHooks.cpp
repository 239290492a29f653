/*
 * Hands out one shared set of hooks, created on first use.
 */
#include "documents/declaration/TdFormGridsHooks.h"

TdFormGridsHooks &tdFormGridsHooks()
{
    static TdFormGridsHooks hooks;
    return hooks;
}
