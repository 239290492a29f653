/*
 * Wraps the pickers of FileDialogSeam for callers that want checked results. The file choice packs
 * several paths into one string; the folder choice repeats until the folder passes the write check
 * or the user cancels, and can read and write a widget's text.
 */
#include "foundation/ui/FileChoice.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QVariant>
#include <QWidget>

namespace zavUtilities {
namespace {

QString slashed(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

} // namespace

bool ShowOpenMultiSelect(FileDialogSeam::OpenRequest &commonDialog)
{
    using namespace FileDialogSeam;
    commonDialog.Flags |= AllowMultiSelect | Explorer | LongNames;
    commonDialog.MaxFileSize = 32767;
    const QStringList chosen = pickOpenFiles(commonDialog.DialogTitle, commonDialog.InitDir,
                                             qtFilter(commonDialog.Filter), true);
    // Cleared before the checks, so a cancelled or oversized choice leaves no old result behind.
    commonDialog.FileName.clear();
    if (chosen.isEmpty())
        return false;
    QString joined = chosen.first();
    if (chosen.size() > 1) {
        // The folder is taken from the first file only, so the packed form relies on all files
        // sharing it: x.txt and y.txt become folder NUL x.txt NUL y.txt.
        joined = ParentDirectory(chosen.first());
        for (const QString &path : chosen)
            joined += QChar(0) + FileNameOfPath(path);
    }
    // Counts the characters of the packed string, folder and NULs included, not the number of
    // files.
    if (joined.size() > commonDialog.MaxFileSize) {
        MsgBox(QStringLiteral("Попробуйте выбрать меньшее количество файлов."), MessageSeam::Exclamation);
        return false;
    }
    commonDialog.FileName = joined;
    return true;
}

QString BrowseForFolder(const QString &initDir, const QString &caption, bool checkWrite)
{
    const QString title = caption.isEmpty() ? QStringLiteral("Выбор папки") : caption;
    QString start = initDir.isEmpty() ? SystemDirectory() : slashed(initDir);
    for (;;) {
        const QString chosen = FileDialogSeam::pickFolder(title, start);
        if (chosen.isEmpty())
            return QString();
        if (!checkWrite || CheckDirectoryWritable(chosen, true))
            return EnsureTrailingBackslash(chosen);
        // The folder failed the write check, so the next dialog opens there.
        start = chosen;
    }
}

// Goes through the dynamic "text" property, so it serves different widget classes; on cancel the
// old text stays.
bool PickFolderIntoControl(QWidget *ctrl, bool checkWrite)
{
    if (!ctrl)
        return false;
    const QString chosen = BrowseForFolder(ctrl->property("text").toString(), QString(), checkWrite);
    if (chosen.isEmpty())
        return false;
    ctrl->setProperty("text", chosen);
    return true;
}

} // namespace zavUtilities
