#include "documents/kinds/mdlTdFormFormSetter.h"

#include "documents/kinds/clsTdFormFormSetter.h"
#include "shell/settings/UtilitiesSettings.h"

namespace mdlTdFormFormSetter {

void SetActiveTdForm(qint32 setting)
{
    Utilities::SetActiveTdForm(qint16(setting == 1 ? 1 : 0));
    clsTdFormFormSetter::instance();
}

qint32 GetActiveTdForm() { return clsTdFormFormSetter::instance().ActiveSetting(); }

QWidget *GetTdForm()
{
    // Made at its first use, and again after an instance was closed.
    return clsTdFormFormSetter::instance().form();
}

QString GetTdFormName() { return clsTdFormFormSetter::instance().FormObjectName(); }

} // namespace mdlTdFormFormSetter
