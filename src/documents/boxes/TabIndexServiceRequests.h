#pragma once

// Offers the box list dialog frmTabIndexService as the tab-order service of
// the foundation's form routines: a new dialog for every request.
namespace TabIndexServiceRequests {

void install();

} // namespace TabIndexServiceRequests
