#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The one road of the program's folder and file pickers. A test installs its
// own picker; without one, the Qt dialogs are shown, except on the offscreen
// platform, where every pick answers "cancelled" instead of blocking.
namespace FileDialogSeam {

using FolderPicker = std::function<QString(const QString &title, const QString &start)>;
using FilesPicker = std::function<QStringList(const QString &title, const QString &folder,
                                              const QString &filter, bool multi)>;

// The chosen folder; "" when cancelled.
QString pickFolder(const QString &title, const QString &start);

// The chosen files (full paths); empty when cancelled. The filter is in Qt's
// form ("Тексты (*.txt);;Все (*)").
QStringList pickOpenFiles(const QString &title, const QString &folder, const QString &filter, bool multi);

// A test's pickers; an empty function removes one.
void setFolderPicker(FolderPicker picker);
void setFilesPicker(FilesPicker picker);

// An open dialog's settings and result, as the callers fill them in.
struct OpenRequest
{
    QString DialogTitle;
    QString InitDir;
    QString Filter;   // "Описание|*.xml;*.txt|Все файлы|*.*"
    QString FileName; // the result: a path, or folder NUL name NUL name ...
    int Flags = 0;
    int MaxFileSize = 260;
};

enum OpenFlags { AllowMultiSelect = 0x200, Explorer = 0x80000, LongNames = 0x200000 };

// "Описание|*.xml;*.txt|Все|*.*" in Qt's form: "Описание (*.xml *.txt);;Все (*)".
QString qtFilter(const QString &pipeFilter);

} // namespace FileDialogSeam
