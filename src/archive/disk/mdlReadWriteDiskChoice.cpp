/*
 * Lets the user pick the disk file to read and returns its folder, with the upper-cased file name
 * in fileTitle. The title and filter come from the journal's main file, or from the declaration
 * file names when isGtd is set. The chosen folder is kept in gDiskPath, where the next dialog
 * starts. A cancelled or refused choice returns an empty text and leaves gDiskPath alone.
 */
#include "archive/disk/mdlReadWriteDiskChoice.h"

#include "archive/disk/DiskSetFiles.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "archive/disk/mdlReadWriteDiskSets.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mdlReadWrite {

namespace {

DiskSetFiles::FileInfo mainFile(int journal)
{
    // value(1) gives a default FileInfo when the list has only element 0, so a journal without
    // files yields empty names.
    return DiskSetFiles::JournalFiles(journal).value(1);
}

QString startFolder()
{
    // The common folder is considered only when gDiskPath is empty. A gDiskPath that no longer
    // exists gives an empty start, not the common folder.
    QString start = gDiskPath;
    if (start.isEmpty() && DiskOptions::read().CommonDisk)
        start = gCommonDiskDir;
    return !start.isEmpty() && QFileInfo(start).isDir() ? start : QString();
}

} // namespace

QString DiskReadTitle(int kind)
{
    const QString docName = mainFile(kind).docName;
    return QStringLiteral("Прочитать файлы ") + docName.section(QLatin1Char('.'), 0, 0);
}

QString DiskReadFilter(int kind)
{
    const DiskSetFiles::FileInfo file = mainFile(kind);
    QString names = file.defName.isEmpty() ? QStringLiteral("*.dbf") : file.fileName();
    // The main files of journals 12 and 13 join the same pattern, as in A.DBF;B.DBF;C.DBF, so one
    // filter entry shows all three.
    if (kind == gcPril8)
        for (int other : {12, 13}) {
            const DiskSetFiles::FileInfo otherFile = mainFile(other);
            if (!otherFile.defName.isEmpty())
                names += QLatin1Char(';') + otherFile.fileName();
        }
    return file.docName + QStringLiteral(" |") + names + QStringLiteral("|Файлы - базы данных |*.dbf|Все файлы |*.*");
}

QString ChooseDiskFiles(QString &fileTitle, bool isGtd, int kind)
{
    fileTitle.clear();
    QString title = DiskReadTitle(kind);
    QString filter = DiskReadFilter(kind);
    if (isGtd) {
        const QString name = DeclarationFileName(1) + QLatin1Char('.') + DeclarationFileExt(1);
        title = QStringLiteral("Конвертировать из файлов ГТД");
        filter = QStringLiteral("ГТД |") + name + QStringLiteral("|Все файлы |*.*");
    }
    const QStringList picked =
        FileDialogSeam::pickOpenFiles(title, startFolder(), FileDialogSeam::qtFilter(filter), false);
    QCoreApplication::processEvents();
    if (picked.isEmpty())
        return {};
    const QFileInfo chosen(picked.first());
    // Only an existing file named by a full path is read.
    if (!chosen.isAbsolute() || !chosen.isFile())
        return {};
    const QString folder = chosen.absolutePath();
    // Set only after the choice passed the checks, so a refused file does not move the next start
    // folder.
    gDiskPath = folder;
    fileTitle = chosen.fileName().toUpper();
    return zavUtilities::EnsureTrailingBackslash(folder);
}

} // namespace mdlReadWrite
