#include "archive/numbering/ArchiveNumberingInstall.h"

#include "archive/numbering/SaveAs.h"
#include "archive/numbering/frmNewDoc.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "shell/app/MainWindowServices.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/commands/NetUtils.h"

void installArchiveNumbering()
{
    MainWindowServices &s = MainServices();
    s.ShiftNumbering = [] { mdlArchiveDocNumCounter::ShiftNumbering(); };
    s.UnlockArchive = [](bool ask) { NetUtils::UnlockArchive(ask); };
    frmNewDoc::services().setMainKind = [](int kind) {
        if (QENMDIForm *main = Utilities::GetMainForm())
            main->setDocId(kind);
    };
    SaveAs::services().setMainNd = [](const QString &nd) {
        if (QENMDIForm *main = Utilities::GetMainForm())
            main->setND(nd);
    };
    SaveAs::services().saveDocumentAs = [](const QString &nd, const QString &newNd, bool withDop) {
        return mdlGoods::SaveDocumentAs(nd, newNd, withDop);
    };
    s.ShowSaveAsDialog = [] {
        SaveAs dialog(Utilities::GetMainForm());
        dialog.Load();
        return dialog.ShowModal();
    };
    mdlGoods::SetNewNumberSource([](Database &db, int kind, const QString &customsCode) {
        return mdlArchiveDocNumCounter::GetNewDocND(db, kind, 0, QString(), QString(), customsCode);
    });
}
