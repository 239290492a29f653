#pragma once

#include "forms/declaration/TdFormLayout.h"

// The page of the simplified 2011 edition of the transit declaration form:
// the page of the general edition without the total weights, the railway
// statement, the single-item check box, the undertaking, the licence of
// box 50, the carrier's drivers and goods boxes 31/4, 31/5 and 31/7; the
// identity card of box 14 lies in the carrier's card group, and the
// pre-arrival declarations and the name of the sealing officer take the
// goods text boxes freed by the missing goods boxes. The blank number stays
// where the general edition has it: the customs DBF format requires it.
namespace TdForm2011Layout {

TdFormLayout::Table table();

} // namespace TdForm2011Layout
