#pragma once

namespace mdlButtons {

// "Добавить товар": a new item of the current document blank, by sample or as a copy; the
// method asked when ask, the sample chosen from the goods in the archive. False when nothing
// was added.
bool AddGoodsItem(bool ask);

} // namespace mdlButtons
