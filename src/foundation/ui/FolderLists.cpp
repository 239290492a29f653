/*
 * Builds the lists of drives and sub-folders that folder choosers show, reading the file system
 * afresh on each call.
 */
#include "foundation/ui/FolderLists.h"

#include <QDir>
#include <QStorageInfo>

namespace FolderLists {

QStringList DriveRoots()
{
    // The root always comes first, so the list is never empty, and contains() keeps it from
    // appearing twice.
    QStringList roots {QDir::rootPath()};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    return roots;
}

QStringList FolderEntries(const QString &folder)
{
    const QDir dir(folder);
    QStringList entries;
    // Added before the sorted names, so ".." stays on top.
    if (!dir.isRoot())
        entries << kParentEntry;
    entries << dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return entries;
}

} // namespace FolderLists
