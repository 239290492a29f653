#pragma once

// Offers the box list dialog as the tab-order service of the form routines.
namespace BoxServices {

void installBoxServices();

} // namespace BoxServices
