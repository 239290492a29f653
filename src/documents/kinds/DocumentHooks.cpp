#include "documents/kinds/BoxRuleHooks.h"
#include "documents/kinds/DocumentChooserHooks.h"

BoxRuleHooks &boxRuleHooks()
{
    static BoxRuleHooks hooks;
    return hooks;
}

DocumentChooserHooks &documentChooserHooks()
{
    static DocumentChooserHooks hooks;
    return hooks;
}
