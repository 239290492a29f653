/*
 * Keeps one Rules object, built on first use; setRules replaces it whole and rules() exposes it by
 * reference.
 */
#include "archive/disk/DiskRecordRules.h"

namespace DiskRecordRules {

namespace {
Rules &current()
{
    static Rules rules;
    return rules;
}
} // namespace

void setRules(Rules rules)
{
    current() = std::move(rules);
}

const Rules &rules()
{
    return current();
}

} // namespace DiskRecordRules
