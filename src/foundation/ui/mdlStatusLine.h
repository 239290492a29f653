#pragma once

#include <QString>

class QLabel;
class QProgressBar;
class QWidget;
class clsStatusLineContext;

// The status line of the main window: progress texts of long operations and
// the hint of the control that has the focus. Hints are rows of the system
// database's table STATUS_LINES_QEN keyed by form, control and data field,
// looked up from the most specific key to the most general one.
namespace mdlStatusLine {

// The main window hands over its status label (and progress bar, if it has
// one) when it loads; while none is registered, or after it is destroyed,
// the main window counts as not loaded.
void setStatusLabel(QLabel *label);
void setProgressBar(QProgressBar *bar);

// Host id of the program, the suffix of the hint table's name.
QString HostId();

// Opens the hint table; a failure is reported once and the hints stay unloaded.
void OpenStatusLines();
void CloseStatusLines();
bool StatusLinesLoaded();

// The hint of a date box: "F4 - календарь" after it (a final "." becoming
// ","), unless the hint holds it already.
QString WithCalendarNote(const QString &hint);
// The hint of control on form; a null form means the active form, a null
// control the focused one.
QString GetControlHint(QWidget *parentForm = nullptr, QWidget *control = nullptr, bool firstLineOnly = false);
void ShowActiveControlHint();

QString GetStatusFormName(const QWidget *form);
const clsStatusLineContext *AsStatusLineContext(const QWidget *form);

// StatusLine_1 of the first row with that form name and data field.
QString GetFieldStatusText(const QString &formName, const QString &dataField);

void SetStatusText(const QString &text);
QString GetStatusText();
void ClearStatusText();

void SetProgressValue(int percent);
void StepProgressValue(int delta);

} // namespace mdlStatusLine
