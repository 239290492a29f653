/*
 * Holds the program's one set of checking callbacks, made at first use.
 */
#include "documents/kinds/VerifyingLinks.h"

namespace mdlVerifying {

VerifyingLinks &verifyingLinks()
{
    static VerifyingLinks links;
    return links;
}

} // namespace mdlVerifying
