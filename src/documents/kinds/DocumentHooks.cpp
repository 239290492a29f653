/*
 * Holds the program's single set of chooser hooks, built on first use.
 */
#include "documents/kinds/DocumentChooserHooks.h"

DocumentChooserHooks &documentChooserHooks()
{
    static DocumentChooserHooks hooks;
    return hooks;
}
