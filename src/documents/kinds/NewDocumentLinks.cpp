/*
 * Keeps one program-wide set of links, empty when first requested.
 */
#include "documents/kinds/NewDocumentLinks.h"

namespace mdlGoods {

NewDocumentLinks &newDocumentLinks()
{
    static NewDocumentLinks links;
    return links;
}

} // namespace mdlGoods
