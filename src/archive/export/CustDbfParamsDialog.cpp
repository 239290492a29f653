/*
 * Runs the customs write dialog for a caller's parameter block: the start folder goes in, and the
 * folder, format, forms, versions and file name option come back only after OK, so cancelling
 * leaves params untouched.
 */
#include "archive/export/CustDbfParamsDialog.h"

#include "archive/export/frmCustDbfParams.h"
#include "shell/app/UtilitiesShell.h"

namespace CustDbfParamsDialog {

bool ShowCustDbfParams(const QString &caption, CustDbfParams &params)
{
    frmCustDbfParams dialog(Utilities::MainWindowHandle());
    if (!dialog.ShowDlg(params.FilesDir, caption))
        return false;
    params.FilesDir = dialog.FilesDir;
    params.XmlSelected = dialog.XmlSelected();
    params.XslSchemesSelection = dialog.XslSchemesSelection();
    params.SelectedFormatVersions = dialog.SelectedFormatVersions();
    params.ModeAskResultFileTitle = dialog.ModeAskResultFileTitle();
    return true;
}

} // namespace CustDbfParamsDialog
