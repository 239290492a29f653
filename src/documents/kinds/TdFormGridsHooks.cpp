/*
 * Holds the grids' single hook set; callers share one object by reference.
 */
#include "documents/kinds/TdFormGridsHooks.h"

TdFormGridsHooks &tdFormGridsHooks()
{
    static TdFormGridsHooks hooks;
    return hooks;
}
