#pragma once

#include <QString>

class QWidget;

// The edition of the transit declaration form in use; every other part
// reaches the declaration form through GetTdForm and GetTdFormName.
namespace mdlTdFormFormSetter {

void SetActiveTdForm(qint32 setting);
qint32 GetActiveTdForm();
QWidget *GetTdForm();
QString GetTdFormName();

} // namespace mdlTdFormFormSetter
