#pragma once

#include <QString>
#include <QStringList>

// What the drive and folder lists of the program's folder and file choosers show.
namespace FolderLists {

// The entry that leads to the parent folder.
inline const QString kParentEntry = QStringLiteral("..");

// The root folder and the roots of the mounted volumes that are ready.
QStringList DriveRoots();
// ".." (except at the root) and the sub-folders of folder by name in any case.
QStringList FolderEntries(const QString &folder);

} // namespace FolderLists
