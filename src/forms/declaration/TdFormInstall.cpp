#include "forms/declaration/TdFormInstall.h"

#include "forms/declaration/TdForm2011.h"
#include "documents/kinds/TdFormBoxHooks.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "documents/kinds/BoxRuleHooks.h"
#include "forms/commands/mdlButtonsEdit.h"

#include <QMetaObject>

void installTdFormGeneral()
{
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), [] { return new TdFormGeneral; });
    DocumentForms::Register(QStringLiteral("TdForm2011"), [] { return new TdForm2011; });
    // Box 22 is left through the command module's rule, which fills the twin code through the box rules.
    tdFormBoxHooks().OnLostFocusG221 = [](QWidget *box) { mdlButtons::OnLostFocusG221(box); };
    boxRuleHooks().OnLostFocusTwinCodes = [](QWidget *box) {
        if (tdFormBoxHooks().OnLostFocusTwinCodes)
            tdFormBoxHooks().OnLostFocusTwinCodes(box);
    };
}
