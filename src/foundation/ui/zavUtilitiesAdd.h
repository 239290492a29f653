#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;

// The focus hooks of the document forms, the print-only reminder of the
// boxes filled from a table, and small helpers of the forms.
namespace zavUtilitiesAdd {

// The focused box: upper-case entry from AlwaysUpCase, scrolled into view,
// active colours in a document window (while the main window is enabled),
// its whole text selected (select-text setting, or a numeric text), its hint
// on the status line.
void OnControlGotFocus();
// The box that lost the focus: checked against its classifier (automatic
// check on, its form active, its value changed), normal colours; any control
// other than a text box clears the reminder flag and lets a grid show its
// add-new row.
void OnControlLostFocus(QWidget *Control);
// Calls the two hooks above for every focus change inside form.
void ConnectFocusHooks(QWidget *form);

// The box's colours for the focus state, through the colour scheme.
void ApplyFocusColors(QWidget *control, bool active);

// Reminds once that a box filled from a table (Tag "F5") changes only the
// printed text, while warn (the user's setting) is on; "do not show again" clears it.
void WarnPrintOnlyEdit(bool &warn);
bool ReminderShown();
void ResetReminder();

void SelectAllText(QWidget *Control);

// The folder Name beside the program's folder (the program's folder itself
// when it is the root): its full path ending in "/" and the current
// directory set to it; "" when there is none.
QString FindSiblingDirectory(const QString &Name);

// The largest / smallest value, each later one compared as a 16-bit whole
// number; an empty value when none is given.
QVariant MaxOf(const QVariantList &Values);
QVariant MinOf(const QVariantList &Values);
// The form's name followed by the control's, "(" index ")" for an array element.
QString ControlPathName(const QWidget *Control);

// Scales the form to the user's font step, then lays out its scroll bars.
void ApplyUserScale(QWidget *Form);

} // namespace zavUtilitiesAdd
