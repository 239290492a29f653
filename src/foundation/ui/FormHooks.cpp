#include "foundation/ui/FormHooks.h"

FormHooks &formHooks()
{
    static FormHooks hooks;
    return hooks;
}

namespace FormOptions {

bool flag(const std::function<bool()> &option)
{
    return option && option();
}

} // namespace FormOptions
