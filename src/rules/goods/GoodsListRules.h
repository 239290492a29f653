#pragma once

// Fills the box rules' entries that the goods list of a declaration calls: the
// totals confirmation, the rounding of the goods weights and the distribution
// of extra expenses.
void installGoodsListRules();
