#pragma once

// Fills the box rules' entries that the goods list of a declaration calls (the
// totals confirmation, the rounding of the goods weights, the distribution of
// extra expenses) and the rounding of the declaration form's weight boxes.
void installGoodsListRules();
