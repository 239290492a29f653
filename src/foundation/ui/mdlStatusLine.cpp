/*
 * Finds the hint row of a control and shows its text in the main window's status label.
 * OpenStatusLines fills one shared recordset; GetControlHint then names the form, builds the
 * control's key, searches for a row and reads the text off the row where the search stopped. The
 * recordset's position is therefore shared state: a search moves it, so the text must be read
 * before the next search. The label and the progress bar are held weakly, and their setters do
 * nothing without them.
 */
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/BoundBoxes.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/DateControls.h"
#include "foundation/ui/clsStatusLineContext.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace mdlStatusLine {

namespace {

const QString CalendarNote = QStringLiteral("F4 - календарь");

struct State
{
    std::unique_ptr<Recordset> hints;
    bool loaded = false;
    // QPointer becomes null when the widget is destroyed, so the functions below need only a null
    // test and never reach a dead label.
    QPointer<QLabel> label;
    QPointer<QProgressBar> bar;
};

State &state()
{
    static State s;
    return s;
}

// The key parts of a control; an absent part is not searched for.
struct ControlKey
{
    std::optional<QString> objectName;
    std::optional<QString> dataField;
};

// A control array's element "cmdGo_2" is keyed by its array's name.
QString controlName(const QObject *ctrl)
{
    static const QRegularExpression arrayIndex(QStringLiteral("_[0-9]+$"));
    QString name = ctrl->objectName();
    name.remove(arrayIndex);
    return name.toUpper();
}

// The classifier card control carries the grid it stands for and its active field.
bool readCardKey(const QWidget *ctrl, ControlKey &key)
{
    const QVariant grid = ctrl->property("ParentGrid");
    const QVariant field = ctrl->property("ActiveDataField");
    // Both properties are needed; otherwise keyOf goes on to its other cases with the key
    // untouched.
    if (!grid.isValid() || !field.isValid())
        return false;
    const QObject *gridObject = grid.value<QObject *>();
    // ParentGrid may hold the grid itself or just its name; both end as an upper-case name.
    key.objectName = gridObject ? controlName(gridObject) : grid.toString().toUpper();
    key.dataField = field.toString();
    return true;
}

// A grid cell or a classifier card gives both parts, a button or a list only its name, and any
// other control only its bound column. The card's branch is empty because readCardKey has already
// filled the key in its condition.
ControlKey keyOf(const QWidget *ctrl)
{
    ControlKey key;
    const QWidget *grid = BoxText::gridOf(ctrl); // a cell editor stands for its grid
    if (const auto *cells = dynamic_cast<const BoxText::CellEditing *>(grid)) {
        key.objectName = controlName(grid);
        key.dataField = cells->currentDataField();
    } else if (readCardKey(ctrl, key)) {
    } else if (qobject_cast<const QPushButton *>(ctrl) || qobject_cast<const QListWidget *>(ctrl)) {
        key.objectName = controlName(ctrl);
    } else {
        key.dataField = BoundBoxes::column(ctrl);
    }
    // An empty part must become absent: columnMatches takes an empty value as "the column is
    // empty", so findHint would try a general row as if it were a specific one.
    if (key.dataField && key.dataField->isEmpty())
        key.dataField.reset();
    if (key.objectName && key.objectName->isEmpty())
        key.objectName.reset();
    return key;
}

QString textOf(const Recordset &rs, const QString &column)
{
    const QVariant v = rs.value(column);
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString();
}

// value null: the column must be Null or empty; otherwise equal to value (letter case aside).
bool columnMatches(const Recordset &rs, const QString &column, const std::optional<QString> &value)
{
    const QString stored = textOf(rs, column);
    if (!value || value->isEmpty())
        return stored.isEmpty();
    return stored.compare(*value, Qt::CaseInsensitive) == 0;
}

// Moves the hint recordset to the first row that matches all three parts.
bool findRow(const QString &form, const std::optional<QString> &object, const std::optional<QString> &field)
{
    // The hints must be open here, which GetControlHint ensures by testing loaded first. On
    // success the recordset stays on the matching row, and hintText reads from there.
    Recordset &rs = *state().hints;
    for (bool ok = rs.moveFirst(); ok && !rs.isEOF(); ok = rs.moveNext()) {
        if (columnMatches(rs, QStringLiteral("FormName"), form)
            && columnMatches(rs, QStringLiteral("ObjectName"), object)
            && columnMatches(rs, QStringLiteral("ObjectDataField"), field))
            return true;
    }
    // Running out of rows is an ordinary miss, so an error left by the moves must not reach later
    // code.
    PendingError::clear();
    return false;
}

// For object GRID and field G31 the order is: a row with both, a row with G31 and no object, a row
// with GRID and no field, then the form's row with neither. The field thus outranks the object,
// and a row that names some other object or field is never taken.
bool findHint(const QString &form, const ControlKey &key)
{
    if (key.objectName && key.dataField && findRow(form, key.objectName, key.dataField))
        return true;
    if (key.dataField && findRow(form, std::nullopt, key.dataField))
        return true;
    if (key.objectName && findRow(form, key.objectName, std::nullopt))
        return true;
    return findRow(form, std::nullopt, std::nullopt);
}

QString hintText(bool firstLineOnly)
{
    // Valid only straight after findRow returned true, since it reads the current row.
    const Recordset &rs = *state().hints;
    const QString first = textOf(rs, QStringLiteral("StatusLine_1"));
    const QString second = textOf(rs, QStringLiteral("StatusLine_2"));
    if (firstLineOnly || second.isEmpty())
        return first;
    return StringUtilities::MergeTextParts(QStringLiteral("."), {first, second});
}

// The form a control stands on: the document window inside its MDI frame, or its window.
QWidget *formOf(QWidget *ctrl)
{
    for (QWidget *w = ctrl; w; w = w->parentWidget()) {
        // Tested before isWindow, because a document inside the MDI area is not a window of its
        // own and the walk would otherwise end at the main window.
        if (qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return w;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

QWidget *activeForm()
{
    if (QWidget *focus = QApplication::focusWidget())
        return formOf(focus);
    return QApplication::activeWindow();
}

QString formNameOf(const QWidget *form)
{
    const QString name = form->objectName();
    return name.isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : name;
}

} // namespace

void setStatusLabel(QLabel *label)
{
    state().label = label;
}

void setProgressBar(QProgressBar *bar)
{
    state().bar = bar;
}

QString HostId()
{
    return QStringLiteral("QEN");
}

void OpenStatusLines()
{
    // Closing first drops the old rows and resets loaded, so a failed reopening leaves no stale
    // hints in use.
    CloseStatusLines();
    PendingError::clear();
    Database *db = AppDatabases::system();
    if (db)
        state().hints = Recordset::open(*db, QStringLiteral("SELECT * FROM STATUS_LINES_") + HostId(),
                                        Recordset::Snapshot);
    else
        PendingError::set(3420, QStringLiteral("Системная база данных не открыта."));
    // Catches both a failed query and the error set above for a missing system database.
    if (PendingError::isSet()) {
        ErrorHandle::ShowErrorMessage(QStringLiteral(" при открытии таблицы STATUS_LINES "));
        PendingError::clear();
        state().hints.reset();
        return;
    }
    // The hints are read whole at once, so the system database is not held open for reading
    // while the program runs (another workstation may have to bring it up to date).
    state().loaded = state().hints && state().hints->isOpen() && state().hints->moveLast()
        && state().hints->recordCount() > 0;
    // An empty table is no failure: loaded stays false, and whatever error moveLast left is
    // dropped.
    PendingError::clear();
}

void CloseStatusLines()
{
    if (state().hints)
        state().hints->close();
    state().hints.reset();
    state().loaded = false;
    PendingError::clear();
}

bool StatusLinesLoaded()
{
    return state().loaded;
}

QString WithCalendarNote(const QString &hint)
{
    if (hint.contains(CalendarNote))
        return hint;
    QString text = hint.trimmed();
    if (text.isEmpty())
        return CalendarNote;
    // "Дата." becomes "Дата, F4 - календарь"; a text that already ends with a comma does not get a
    // second one.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.endsWith(QLatin1Char(',')))
        text += QLatin1Char(',');
    return text + QLatin1Char(' ') + CalendarNote;
}

QString GetControlHint(QWidget *parentForm, QWidget *control, bool firstLineOnly)
{
    // Without loaded hints even a date box gets no calendar note.
    if (!state().loaded)
        return QString();
    // Form and control fall back separately: a control passed without its form is looked up under
    // the active form, not under the form it stands on.
    QWidget *form = parentForm ? parentForm : activeForm();
    QWidget *ctrl = control ? control : QApplication::focusWidget();
    const QString formKey = form ? GetStatusFormName(form) : QString();
    const ControlKey key = ctrl ? keyOf(ctrl) : ControlKey {};
    QString text = findHint(formKey, key) ? hintText(firstLineOnly) : QString();
    PendingError::clear();
    // The note does not depend on a row being found: a date box without a hint shows the note
    // alone. A caller that asks for the first line only does not get it.
    if (ctrl && !firstLineOnly && DateUtilities::IsDateControl(ctrl))
        text = WithCalendarNote(text);
    return text;
}

void ShowActiveControlHint()
{
    // A control without a hint gives an empty text, which wipes whatever the label showed before.
    SetStatusText(GetControlHint(nullptr, nullptr, false));
}

QString GetStatusFormName(const QWidget *form)
{
    if (!form)
        return QString();
    // A form that implements the context can choose the name its hints are stored under; an empty
    // name falls back to the object name, then to the class name.
    if (const clsStatusLineContext *context = AsStatusLineContext(form)) {
        const QString name = context->FormName();
        if (!name.isEmpty())
            return name.toUpper();
    }
    return formNameOf(form).toUpper();
}

const clsStatusLineContext *AsStatusLineContext(const QWidget *form)
{
    return dynamic_cast<const clsStatusLineContext *>(form);
}

QString GetFieldStatusText(const QString &formName, const QString &dataField)
{
    // Unlike GetControlHint this tests the recordset itself, not loaded. ObjectName is not
    // compared, so with several rows for one field the first in table order wins.
    if (!state().hints || !state().hints->isOpen())
        return QString();
    Recordset &rs = *state().hints;
    for (bool ok = rs.moveFirst(); ok && !rs.isEOF(); ok = rs.moveNext()) {
        if (textOf(rs, QStringLiteral("FormName")).compare(formName, Qt::CaseInsensitive) == 0
            && textOf(rs, QStringLiteral("ObjectDataField")).compare(dataField, Qt::CaseInsensitive) == 0)
            return textOf(rs, QStringLiteral("StatusLine_1"));
    }
    PendingError::clear();
    return QString();
}

void SetStatusText(const QString &text)
{
    QLabel *label = state().label;
    if (!label)
        return;
    label->setText(text);
    label->setToolTip(text);
    // Paints at once, so the text is visible even while a long operation keeps the event loop from
    // running.
    label->repaint();
}

QString GetStatusText()
{
    return state().label ? state().label->text() : QString();
}

void ClearStatusText()
{
    SetStatusText(QString());
}

void SetProgressValue(int percent)
{
    if (QProgressBar *bar = state().bar)
        bar->setValue(qBound(0, percent, 100));
}

void StepProgressValue(int delta)
{
    // The sum is clamped by SetProgressValue: a step of 10 from 95 stops at 100.
    if (QProgressBar *bar = state().bar)
        SetProgressValue(bar->value() + delta);
}

} // namespace mdlStatusLine
