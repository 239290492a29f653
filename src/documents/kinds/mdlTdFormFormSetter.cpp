#include "documents/kinds/mdlTdFormFormSetter.h"

#include "documents/kinds/clsTdFormFormSetter.h"

namespace mdlTdFormFormSetter {

void SetActiveTdForm(qint32 setting) { clsTdFormFormSetter::instance().setActiveSetting(setting); }

qint32 GetActiveTdForm() { return clsTdFormFormSetter::instance().ActiveSetting(); }

QWidget *GetTdForm()
{
    clsTdFormFormSetter &setter = clsTdFormFormSetter::instance();
    // A form registered after the setter was made, or an instance that was closed, is made now.
    if (!setter.FormObject())
        setter.setActiveSetting(setter.ActiveSetting());
    return setter.FormObject();
}

QString GetTdFormName() { return clsTdFormFormSetter::instance().FormObjectName(); }

} // namespace mdlTdFormFormSetter
