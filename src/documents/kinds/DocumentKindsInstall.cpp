#include "documents/kinds/DocumentKindsInstall.h"

#include "documents/kinds/mdlTdFormFormSetter.h"
#include "shell/settings/UtilitiesSettings.h"

void installDocumentKinds()
{
    Utilities::RegisterActiveTdForm([](qint16 form) { mdlTdFormFormSetter::SetActiveTdForm(form); },
                                    [] { return qint16(mdlTdFormFormSetter::GetActiveTdForm()); });
}
