#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;

// The calendar joined to date boxes, labels and grid cells.
namespace mdlCalendar {

// The confirmed day as dd.mm.yy; empty when the calendar was cancelled.
QString ShowCalendar();
// False for a control that is no date box; else PutCalendarDate and True.
bool CalendarForControl(QWidget *Control);
// The picked day as dd.mm.yyyy into a text box (unless it is read-only), a
// label, or the control's "text" property; False when nothing was picked.
bool PutCalendarDate(QWidget *Control);
// The picked day as dd.mm.yyyy into the grid's current cell when the grid
// may be edited; False when nothing was picked.
bool CalendarForGridCell(QAbstractItemView *Grid);

// The status line's text with "F4 - календарь" added as a date box's hint
// has it (mdlStatusLine::WithCalendarNote), unless it mentions F4 already.
QString WithCalendarHint(const QString &text);
// The status line shows WithCalendarHint of its text.
void AddCalendarHint();

} // namespace mdlCalendar
