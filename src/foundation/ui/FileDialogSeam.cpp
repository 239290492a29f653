/*
 * Sends each pick to an installed picker first, then to the Qt dialog, and answers "cancelled"
 * where no dialog can be shown. The pickers live in function-local statics, so they are ready
 * whenever they are first used, and they stay set until replaced.
 */
#include "foundation/ui/FileDialogSeam.h"

#include <QApplication>
#include <QFileDialog>

namespace FileDialogSeam {
namespace {

FolderPicker &folderPicker()
{
    static FolderPicker value;
    return value;
}

FilesPicker &filesPicker()
{
    static FilesPicker value;
    return value;
}

// The cast also fails when there is no application object or only a console one, so platformName()
// is asked only once a widget application exists.
bool canShowDialogs()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString qtPatterns(const QString &patterns)
{
    QStringList out;
    for (const QString &part : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString one = part.trimmed();
        // Taken literally, "*.*" needs a dot in the name; "*" also matches names without one.
        out.append(one == QLatin1String("*.*") ? QStringLiteral("*") : one);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

QString pickFolder(const QString &title, const QString &start)
{
    if (folderPicker())
        return folderPicker()(title, start);
    if (!canShowDialogs())
        return QString();
    return QFileDialog::getExistingDirectory(nullptr, title, start);
}

QStringList pickOpenFiles(const QString &title, const QString &folder, const QString &filter, bool multi)
{
    if (filesPicker())
        return filesPicker()(title, folder, filter, multi);
    if (!canShowDialogs())
        return QStringList();
    if (multi)
        return QFileDialog::getOpenFileNames(nullptr, title, folder, filter);
    const QString one = QFileDialog::getOpenFileName(nullptr, title, folder, filter);
    // Turns Qt's empty path into an empty list, so "cancelled" looks the same for one file and for
    // several.
    return one.isEmpty() ? QStringList() : QStringList {one};
}

void setFolderPicker(FolderPicker picker)
{
    folderPicker() = std::move(picker);
}

void setFilesPicker(FilesPicker picker)
{
    filesPicker() = std::move(picker);
}

QString qtFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps through pairs of description and patterns; a last part without a partner is dropped.
    // "A|*.xml;*.txt|B|*.*" gives "A (*.xml *.txt);;B (*)", and an empty filter gives an empty
    // string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = qtPatterns(parts[i + 1]);
        if (!patterns.isEmpty())
            out.append(parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace FileDialogSeam
