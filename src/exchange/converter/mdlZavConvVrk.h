#pragma once

// A transit declaration of the current journal made from a customs declaration of the declaration
// product (Кварнис), which the user picks there; the flags switch the optional filters: goods of
// one commodity code joined (and ordered by code), box 44 kept to the transit documents, repeated
// documents of boxes 44 and 40 left out. The goods totals are always set.
namespace mdlZavConvVrk {

// True when a new document was made and opened; a failure makes none.
bool CreateFromDeclaration(bool GroupTnved, bool FilterDoc44, bool FilterDup44, bool FilterDup40);

} // namespace mdlZavConvVrk
