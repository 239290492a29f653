#pragma once

namespace mdlReadWrite {

// Whether and how invoice lines of one commodity code merge into one goods
// item: 0 not at all, 10 by the whole code, 6 or 4 by that many first
// characters. The last answer is remembered (MAIN\TRAINDECL, 10 at first)
// and preselected. With a border-station package (packageId not -1) the user
// may also look at its documents and is asked again. cancelValue after Cancel.
int AskUnifyCargoCodeLen(int cancelValue, int packageId);

} // namespace mdlReadWrite
