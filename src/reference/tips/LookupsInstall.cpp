/*
 * Connects the box reactions of the declaration forms to the classifier look-ups and input tips.
 * One call fills the hook members of the object that tdFormBoxHooks() returns by reference, and
 * from then on a form reaches the look-ups through them. The lambdas capture nothing and pass
 * their arguments on unchanged, so the state of a tips search stays in mdlClassificatorTips.
 */
#include "reference/tips/LookupsInstall.h"

#include "reference/info/mdlInfo.h"
#include "reference/tips/mdlClassificatorTips.h"

#include "documents/kinds/TdFormBoxHooks.h"

void installReferenceLookups()
{
    TdFormBoxHooks &h = tdFormBoxHooks();
    h.GetCustomsName = [](const QString &code) { return mdlInfo::GetCustomsName(code); };
    h.ShowCountryTips = [](QWidget *form, QWidget *box) { mdlClassificatorTips::ShowCountryTips(form, box); };
    h.FindCountryTip = [](QWidget *form, QWidget *box) { mdlClassificatorTips::FindCountryTip(form, box); };
    h.AcceptTip = [](QWidget *form, QWidget *box, QWidget *codeBox, QWidget *abc2Box) {
        mdlClassificatorTips::AcceptTip(form, box, codeBox, abc2Box);
    };
    h.ShowCustomsTips = [](QWidget *form, QWidget *box) { mdlClassificatorTips::ShowCustomsTips(form, box); };
    h.FindCustomsTip = [](QWidget *form, QWidget *box) { mdlClassificatorTips::FindCustomsTip(form, box); };
    h.ResolveCustomsBox = [](QWidget *form, QWidget *nameBox, QWidget *codeBox) {
        mdlClassificatorTips::ResolveCustomsBox(form, nameBox, codeBox);
    };
    h.HideTips = [](QWidget *form) { mdlClassificatorTips::HideTips(form); };
}
