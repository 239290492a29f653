#pragma once

#include <QString>
#include <QStringList>

class clsCustProgVer;

// The write dialog "Записать документ для таможни" as the disk commands run it.
namespace CustDbfParamsDialog {

// The caller puts the start folder into FilesDir; after OK it holds the chosen folder and the rest
// is the user's choice. The format versions are one of the program's version objects (or none);
// their active version is the one chosen for this write.
struct CustDbfParams
{
    QString FilesDir;
    bool XmlSelected = false;
    QStringList XslSchemesSelection;
    clsCustProgVer *SelectedFormatVersions = nullptr;
    bool ModeAskResultFileTitle = false;
};

// False when cancelled.
bool ShowCustDbfParams(const QString &caption, CustDbfParams &params);

} // namespace CustDbfParamsDialog
