#pragma once

#include <QString>

#include <functional>

namespace mdlGoods {

// The programs a new document is built from that are not part of the program
// yet; each entry is filled by its owner once it is built, and an empty entry
// makes nothing by that way.
struct NewDocumentLinks
{
    // A transit declaration from the declaration program; true when one was made current.
    std::function<bool(bool groupTnved, bool filterDoc44, bool filterDup44, bool filterDup40)> createFromDeclaration;
};

NewDocumentLinks &newDocumentLinks();

} // namespace mdlGoods
