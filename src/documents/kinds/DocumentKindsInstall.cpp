#include "documents/kinds/DocumentKindsInstall.h"

#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "shell/app/MainWindowServices.h"
#include "shell/settings/UtilitiesSettings.h"

void installDocumentKinds()
{
    MainWindowServices &s = MainServices();
    s.DocumentKindTitle = [](int docId) { return mdlGoods::DocumentKindTitle(docId); };
    s.DocumentTableName = [](int docId, bool goods) { return Utilities::DocumentTableName(docId, goods); };
    s.ActiveDocumentForm = [](int docId) { return mdlGoods::DocumentFormOfKind(docId); };
    s.UnloadDocumentForms = [] { return Utilities::UnloadDocumentForms(); };
    Utilities::RegisterActiveTdForm([](qint16 form) { mdlTdFormFormSetter::SetActiveTdForm(form); },
                                    [] { return qint16(mdlTdFormFormSetter::GetActiveTdForm()); });
}
