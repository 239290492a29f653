/*
 * Registers the form's factory under its name and fills two services of the main window.
 */
#include "documents/declaration/TdFormInstall.h"

#include "documents/declaration/TdFormGeneral.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "shell/app/MainWindowServices.h"

#include <QMetaObject>

void installTdFormGeneral()
{
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), [] { return new TdFormGeneral; });
    MainWindowServices &s = MainServices();
    s.GetTdFormName = [] { return mdlTdFormFormSetter::GetTdFormName(); };
    s.OpenDeclarationForm = [](QWidget *, int index) {
        // The slot is called by name, so renaming it or changing its int argument breaks this only
        // at run time.
        if (QWidget *form = mdlTdFormFormSetter::GetTdForm())
            QMetaObject::invokeMethod(form, "mnuFileOpenDKD_Click", Q_ARG(int, index));
    };
}
