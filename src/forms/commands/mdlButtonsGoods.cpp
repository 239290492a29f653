#include "forms/commands/mdlButtonsGoods.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "reference/classifiers/GoodsSampleChoice.h"
#include "rules/filling/mdlEditAutoFill.h"

namespace mdlButtons {

bool AddGoodsItem(bool ask)
{
    qint32 method = 0;
    if (!mdlGoods::ChooseAddMethod(ask, false, method))
        return false;
    mdlGoods::GoodsSample sample;
    if (method == 2 || method == 3) {
        // The sample is chosen among the items as the archive has them, this document's with what was typed.
        Utilities::SaveOpenDocument();
        sample = mdlGoods::CurrentGoodsSample();
        if (!ChooseSampleGoods(sample))
            return false;
    }
    return mdlGoods::AddGoodsItemBy(method, sample);
}

bool RemoveGoodsItems(QWidget *form)
{
    if (!mdlGoods::RemoveCargo(true, 0, 0, 0))
        return false;
    if (form)
        mdlEditAuto::AskRecalcTotals(form);
    return true;
}

} // namespace mdlButtons
