/*
 * Gives the document-copying code its source of new numbers, the archive's counter, as a callback,
 * so that code need not know the numbering.
 */
#include "archive/numbering/ArchiveNumberingInstall.h"

#include "archive/numbering/SaveAs.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "shell/app/UtilitiesShell.h"

void installArchiveNumbering()
{
    // The database comes from the caller, so the number is taken from the archive that is passed
    // in, not from a fixed one.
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
