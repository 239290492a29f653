/*
 * Fills the main window's service table with small functions that forward to the code of the
 * kinds, the goods and the current session, so that the shell reaches the documents through the
 * table alone. It has to run before the first of these services is used. The last step gives the
 * settings a setter and a getter for the active declaration form.
 */
#include "documents/kinds/DocumentKindsInstall.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"

#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "shell/app/MainWindowServices.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"

void installDocumentKinds()
{
    MainWindowServices &s = MainServices();
    s.DocumentKindTitle = [](int docId) { return mdlGoods::DocumentKindTitle(docId); };
    s.DocumentTableName = [](int docId, bool goods) { return Utilities::DocumentTableName(docId, goods); };
    s.ActiveDocumentForm = [](int docId) { return mdlGoods::DocumentFormOfKind(docId); };
    s.UnloadDocumentForms = [] { return Utilities::UnloadDocumentForms(); };
    s.CanOpenDocument = [](const QString &nd, bool showMsg, bool lock, int docId) {
        // The archive is tested before it is dereferenced; with none open the answer is false.
        return gArchiveDb && mdlGoods::CanOpenDocument(*gArchiveDb, nd, showMsg, lock, docId);
    };
    s.TransitTypeCode = [](int kind) { return mdlGoods::TransitTypeCode(kind); };
    s.TransitDirectionCode = [](int kind) { return mdlGoods::TransitDirectionCode(kind); };
    s.TransitProcedureCode = [](int kind) { return mdlGoods::TransitProcedureCode(kind); };
    s.TransitKindFromCode = [](const QString &code, int fallback) { return mdlGoods::TransitKindFromCode(code, fallback); };
    s.DetectDocumentJournalId = [](const QString &nd, int docId, bool ask) {
        return mdlGoods::DetectDocumentJournalId(nd, docId, ask);
    };
    s.GetTdFormName = [] { return mdlTdFormFormSetter::GetTdFormName(); };
    s.KeyFieldName = [](int docId) { return Utilities::KeyFieldName(docId); };
    // The string handed to the service plays no part here: RemoveCargo gets the same arguments
    // each time.
    s.RemoveCargo = [](const QString &) { return mdlGoods::RemoveCargo(true, 0, 0, 0); };
    s.AddGoodsItem = [] { mdlGoods::AddGoodsItem(true, false); };
    // Returns the session as its base class, a conversion that needs the full definition of
    // DocumentSession and so its header. CurrentDocument remains the owner: the pointer ends with
    // the session, when another document is opened or the session is closed.
    s.OpenDocumentSession = [](int docId, const QString &nd) -> QObject * {
        return CurrentDocument::OpenSession(docId, nd);
    };
    s.CloseDocumentSession = [] { CurrentDocument::CloseSession(); };
    // The rows belong to the session as well; the result is null when no session is open.
    s.CurrentGoods = [] { return CurrentDocument::Goods(); };
    Utilities::RegisterActiveTdForm([](qint16 form) { mdlTdFormFormSetter::SetActiveTdForm(form); },
                                    [] { return qint16(mdlTdFormFormSetter::GetActiveTdForm()); });
}
