#include "documents/kinds/mdlTdFormFormSetter.h"

#include "documents/kinds/clsTdFormFormSetter.h"

namespace mdlTdFormFormSetter {

void SetActiveTdForm(qint32 setting) { clsTdFormFormSetter::instance().setActiveSetting(setting); }

qint32 GetActiveTdForm() { return clsTdFormFormSetter::instance().ActiveSetting(); }

QWidget *GetTdForm()
{
    // Made at its first use, and again after an instance was closed.
    return clsTdFormFormSetter::instance().form();
}

QString GetTdFormName() { return clsTdFormFormSetter::instance().FormObjectName(); }

} // namespace mdlTdFormFormSetter
