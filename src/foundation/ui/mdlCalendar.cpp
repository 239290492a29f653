/*
 * Shows the modal calendar and writes the picked day into a control or grid cell, and adds the F4
 * hint to the status line. The writing functions take their text from ShowCalendar and leave the
 * target untouched when nothing was picked.
 */
#include "foundation/ui/mdlCalendar.h"

#include "foundation/ui/mdlStatusLine.h"

#include "foundation/text/DateUtilities.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/DateControls.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

namespace mdlCalendar {

QString ShowCalendar()
{
    CalendarForm form;
    form.ShowModal();
    return form.DateResult;
}

bool CalendarForControl(QWidget *Control)
{
    if (!DateUtilities::IsDateControl(Control))
        return false;
    // The result is dropped: True here means that the control is a date box, even when the
    // calendar was cancelled.
    PutCalendarDate(Control);
    return true;
}

bool PutCalendarDate(QWidget *Control)
{
    if (!Control)
        return false;
    const QString picked = ShowCalendar();
    if (!DateUtilities::IsValidDateVariant(picked))
        return false;
    const QString text =
        DateUtilities::NormaliseDateCentury(DateUtilities::DateFromText(picked), QStringLiteral("String")).toString();
    if (auto *box = qobject_cast<QLineEdit *>(Control)) {
        // A read-only box keeps its text, yet the function still returns True because a day was
        // picked.
        if (!box->isReadOnly())
            box->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(Control)) {
        label->setText(text);
    } else {
        Control->setProperty("text", text);
    }
    return true;
}

bool CalendarForGridCell(QAbstractItemView *Grid)
{
    if (!Grid)
        return false;
    const QString picked = ShowCalendar();
    if (picked.isEmpty())
        return false;
    const QModelIndex cell = Grid->currentIndex();
    const bool editable = Grid->editTriggers() != QAbstractItemView::NoEditTriggers && cell.isValid()
        && (cell.flags() & Qt::ItemIsEditable);
    if (editable)
        Grid->model()->setData(cell, DateUtilities::DateVariantToText(picked));
    // True reports the pick, not the write: a cell that cannot be edited also ends here.
    return true;
}

QString WithCalendarHint(const QString &text)
{
    return text.contains(QLatin1String("F4")) ? text : mdlStatusLine::WithCalendarNote(text);
}

void AddCalendarHint()
{
    const QString text = mdlStatusLine::GetStatusText();
    const QString hinted = WithCalendarHint(text);
    // Text that already mentions F4 comes back unchanged, so the status line is not set again.
    if (hinted != text)
        mdlStatusLine::SetStatusText(hinted);
}

} // namespace mdlCalendar
