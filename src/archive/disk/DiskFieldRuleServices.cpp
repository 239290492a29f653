/*
 * One shared set of look-ups, created empty on first use.
 */
#include "archive/disk/DiskFieldRuleServices.h"

DiskFieldRuleServices &DiskFieldRules()
{
    static DiskFieldRuleServices services;
    return services;
}
