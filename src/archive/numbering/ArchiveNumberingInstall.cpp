#include "archive/numbering/ArchiveNumberingInstall.h"

#include "archive/numbering/SaveAs.h"
#include "archive/numbering/frmNewDoc.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/NewDocumentLinks.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "documents/session/DocumentHost.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/commands/NetUtils.h"

namespace {

// The new-document dialog, its choices handed to the creation of the document.
bool askNewDocument(mdlGoods::NewDocumentRequest &request)
{
    frmNewDoc dialog(Utilities::GetMainForm());
    if (!dialog.ShowModal())
        return false;
    request.fromType = dialog.FromType;
    request.withGoods = dialog.IsWithDop;
    request.useRefNumFromSample = dialog.UseRefNumFromSample;
    request.groupTnved = dialog.GroupTnved;
    request.filterDoc44 = dialog.FilterDoc44;
    request.filterDup44 = dialog.FilterDup44;
    request.filterDup40 = dialog.FilterDup40;
    request.newDate = dialog.NewDate;
    request.customsCode = dialog.NewNDCustCode;
    return true;
}

} // namespace

void installArchiveNumbering()
{
    mdlGoods::newDocumentLinks().askNewDocument = askNewDocument;
    mdlGoods::SetNewNumberSource([](Database &db, int kind, const QString &customsCode) {
        return mdlArchiveDocNumCounter::GetNewDocND(db, kind, 0, QString(), QString(), customsCode);
    });
}

bool ShowSaveAsDialog()
{
    SaveAs dialog(Utilities::GetMainForm());
    dialog.Load();
    return dialog.ShowModal();
}
