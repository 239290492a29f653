#pragma once

#include "foundation/ui/FileDialogSeam.h"

#include <QString>

class QWidget;

// Files and folders chosen by the user through the file dialogs.
namespace zavUtilities {

// The open dialog with several files allowed; FileName gets the folder and
// the names separated by NUL characters (one file: its path), read back with
// SplitMultiSelectFileNames. False when cancelled or too many were chosen.
bool ShowOpenMultiSelect(FileDialogSeam::OpenRequest &commonDialog);

// A folder chosen by the user, with a trailing slash; with checkWrite asked
// again until it takes a file. Empty when cancelled.
QString BrowseForFolder(const QString &initDir, const QString &caption = QString(), bool checkWrite = false);
bool PickFolderIntoControl(QWidget *ctrl, bool checkWrite);

} // namespace zavUtilities
