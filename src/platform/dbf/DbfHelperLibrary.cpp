/*
 * Keeps one DbfHelperLibrary for the whole process, building a LocalDbfHelper whenever none is
 * held.
 */
#include "platform/dbf/DbfHelperLibrary.h"

#include "platform/dbf/LocalDbfHelper.h"

namespace DbfHelper {

namespace {

std::unique_ptr<DbfHelperLibrary> &installed()
{
    static std::unique_ptr<DbfHelperLibrary> library;
    return library;
}

} // namespace

DbfHelperLibrary &library()
{
    auto &held = installed();
    if (!held)
        held = std::make_unique<LocalDbfHelper>();
    return *held;
}

void setLibrary(std::unique_ptr<DbfHelperLibrary> library)
{
    // The former library is destroyed here, so references from library() go stale.
    installed() = std::move(library);
}

} // namespace DbfHelper
