#pragma once

#include "forms/declaration/TdFormLayout.h"

// The page of the TIR carnet window as data: its groups inside Frame1 (some nested, the
// fragments of the XML view as picture pairs picXxx_0 / picXxx_1 at one place) and their
// boxes and labels, in the order of the carnet's groups. The boxes of Frame3 and of the
// groups inside it show the current consignment (DataConsignment), those marked goods the
// current goods item (Data1), all others the header (DataMain).
namespace Tir_XxFormLayout {

TdFormLayout::Table table();

// The group whose boxes show the current consignment.
inline constexpr const char *ConsignmentGroup = "Frame3";

// The picture pairs of the XML view by the index of their "для XML" check box
// (chkXmlView_n); nullptr for an index without a fragment.
const char *picturePair(int index);

} // namespace Tir_XxFormLayout
