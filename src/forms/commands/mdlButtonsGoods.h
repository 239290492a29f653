#pragma once

class QWidget;

namespace mdlButtons {

// "Добавить товар": a new item of the current document blank, by sample or as a copy; the
// method asked when ask, the sample chosen from the goods in the archive. False when nothing
// was added.
bool AddGoodsItem(bool ask);
// "Удалить товар": the items the user chooses removed from the current document, then the totals question
// asked on the document window form. False when nothing was removed.
bool RemoveGoodsItems(QWidget *form);

} // namespace mdlButtons
