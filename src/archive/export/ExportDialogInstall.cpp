/*
 * Plugs the customs write dialog into the main window's services, so that the window can call it
 * through a function slot.
 */
#include "archive/export/ExportDialogInstall.h"

#include "archive/export/frmCustDbfParams.h"
#include "shell/app/MainWindowServices.h"
#include "shell/app/UtilitiesShell.h"

void installExportDialog()
{
    // The lambda captures nothing, so it stays callable after this function has returned.
    MainServices().ShowCustDbfParams = [](const QString &caption, MainWindowServices::CustDbfParams &params) {
        frmCustDbfParams dialog(Utilities::MainWindowHandle());
        if (!dialog.ShowDlg(params.FilesDir, caption))
            return false;
        params.FilesDir = dialog.FilesDir;
        params.XmlSelected = dialog.XmlSelected();
        params.XslSchemesSelection = dialog.XslSchemesSelection();
        params.SelectedFormatVersions = dialog.SelectedFormatVersions();
        params.ModeAskResultFileTitle = dialog.ModeAskResultFileTitle();
        return true;
    };
}
