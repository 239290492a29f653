#include "rules/goods/GoodsListRules.h"

#include "rules/expenses/mdlExpenses.h"
#include "rules/totals/FormGetTotals.h"
#include "rules/values/mdlEditAutoValues.h"

#include "documents/kinds/TdFormBoxHooks.h"
#include "documents/kinds/BoxRuleHooks.h"

#include "foundation/system/Clock.h"

#include <QDate>

void installGoodsListRules()
{
    BoxRuleHooks &hooks = boxRuleHooks();
    hooks.ConfirmTotals = [](double &placeCount, double &invoiceValue) {
        return mdlEditAuto::ConfirmTotals(placeCount, invoiceValue);
    };
    // A declaration without a date is one of today.
    hooks.RoundDeclarationWeight = [](double weight, const QDate &declarationDate) {
        const QDate date = declarationDate.isValid() ? declarationDate : Clock::today();
        return mdlEditAuto::RoundWeightValue(weight, mdlEditAuto::IsCU2011Date(date));
    };
    // The gross and net weight boxes of the declaration form, as they are left.
    tdFormBoxHooks().CheckRoundWeightControl = [](QWidget *box, bool fine) {
        mdlEditAuto::CheckRoundWeightControl(box, fine);
    };
    hooks.DistributeGoodsExpenses = [](const BoxRuleHooks::GoodsExpensesTarget &target) {
        return mdlExpenses::DistributeGoodsExpenses(target);
    };
}
