/*
 * Holds the program's single hook set, its entries empty until filled.
 */
#include "documents/kinds/TdFormBoxHooks.h"

TdFormBoxHooks &tdFormBoxHooks()
{
    static TdFormBoxHooks hooks;
    return hooks;
}
