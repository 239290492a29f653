/*
 * Finds the controls of a form by field name or tag and reads or changes them through BoxControl.
 * Most methods are a search by FindControl with a fixed set of kinds, followed by one BoxControl
 * call when something was found. Searches walk the controls anew each time, so nothing has to be
 * refreshed when the form changes. They share GrafaType, which tells the kind of the last hit and
 * is replaced by the next search, and MatchVisible, which narrows many of them to visible
 * controls. A form or a container has to be set before the first search.
 */
#include "documents/boxes/GrafaClass.h"

#include "documents/boxes/BoxControl.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/FormControls.h"

#include <QApplication>
#include <QWidget>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A grid knows its data control itself; for other controls it comes from the form's bindings.
DataControl *sourceOf(QWidget *control)
{
    if (auto *grid = qobject_cast<TDBGrid *>(control))
        return grid->DataSource();
    return BoxControl::dataSource(control);
}

} // namespace

void GrafaClass::setForm(QWidget *form)
{
    m_form = form;
}

void GrafaClass::setParentControls(QWidget *container)
{
    m_parentControls = container;
}

// A form that is set takes precedence over the container.
QList<QWidget *> GrafaClass::controls() const
{
    return FormControls::of(m_form ? m_form.data() : m_parentControls.data());
}

// The first fitting control in the order of controls() wins; the order of kinds gives no
// precedence. If a label stands before a text box of the same field and both kinds are wanted, the
// label is returned. The result holds either a control or a grid column, or neither when the name
// is empty or unknown. A null dataSource accepts controls of whichever data control.
GrafaClass::Found GrafaClass::FindControl(const QString &name, std::initializer_list<int> kinds,
                                          DataControl *dataSource)
{
    // Reset first, so that a failed search does not leave the kind of an earlier hit.
    GrafaType = BoxControl::None;
    Found found;
    if (name.isEmpty())
        return found;
    for (QWidget *control : controls()) {
        const int kind = BoxControl::kindOf(control);
        for (int wanted : kinds) {
            if (wanted == BoxControl::GridColumn) {
                if (kind != BoxControl::Grid)
                    continue;
                // FindGridColumnExt sets GrafaType itself. Columns are matched by name alone,
                // without the visibility and data control tests below.
                found.column = FindGridColumnExt(control, name);
                if (found.column.isValid())
                    return found;
                continue;
            }
            if (kind != wanted)
                continue;
            // Grids and buttons are bound to no single column, so their key is the tag.
            const bool byTag = kind == BoxControl::Grid || kind == BoxControl::CommandButton;
            if (!sameName(byTag ? BoxControl::tag(control) : BoxControl::dataField(control), name))
                continue;
            // A control failing this or the next test does not end the search: with a hidden and a
            // visible box on one field, the visible one is still found.
            if (MatchVisible && !BoxControl::isVisible(control))
                continue;
            if (dataSource && sourceOf(control) != dataSource)
                continue;
            GrafaType = kind;
            found.control = control;
            return found;
        }
    }
    return found;
}

QWidget *GrafaClass::FindGrafaOrLabel(const QString &FieldName, DataControl *DataSource)
{
    return FindControl(FieldName, {BoxControl::TextBox, BoxControl::Label}, DataSource).control;
}

// Unlike FindGrafa it returns all text boxes of the field, in form order, and hidden ones too
// whatever MatchVisible says.
QList<QWidget *> GrafaClass::CollectGrafa(const QString &FieldName, DataControl *DataSource)
{
    GrafaType = BoxControl::None;
    QList<QWidget *> boxes;
    if (FieldName.isEmpty())
        return boxes;
    for (QWidget *control : controls()) {
        if (BoxControl::kindOf(control) == BoxControl::TextBox && sameName(BoxControl::dataField(control), FieldName)
            && (!DataSource || sourceOf(control) == DataSource))
            boxes.append(control);
    }
    if (!boxes.isEmpty())
        GrafaType = BoxControl::TextBox;
    return boxes;
}

// The result may be a control or a column, so callers have to check both parts.
GrafaClass::Found GrafaClass::FindEditableControl(const QString &FieldName)
{
    return FindControl(FieldName, {BoxControl::TextBox, BoxControl::Label, BoxControl::GridColumn}, nullptr);
}

QWidget *GrafaClass::FindGrafa(const QString &FieldName, DataControl *DataSource)
{
    return FindControl(FieldName, {BoxControl::TextBox}, DataSource).control;
}

QWidget *GrafaClass::FindLabel(const QString &FieldName)
{
    return FindControl(FieldName, {BoxControl::Label}, nullptr).control;
}

QWidget *GrafaClass::FindCheckBox(const QString &FieldName)
{
    return FindControl(FieldName, {BoxControl::CheckBox}, nullptr).control;
}

QWidget *GrafaClass::FindGrid(const QString &GridTag)
{
    return FindControl(GridTag, {BoxControl::Grid}, nullptr).control;
}

QWidget *GrafaClass::FindAnyControl(const QString &FieldNameOrTag, DataControl *DataSource)
{
    return FindControl(FieldNameOrTag,
                       {BoxControl::TextBox, BoxControl::Label, BoxControl::Grid, BoxControl::CheckBox,
                        BoxControl::CommandButton},
                       DataSource)
        .control;
}

// Goes through the grids in form order and returns the first column bound to the field; hidden
// grids are passed over when MatchVisible is set.
TDBColumn GrafaClass::FindGridColumn(const QString &FieldName)
{
    GrafaType = BoxControl::None;
    for (QWidget *control : controls()) {
        if (BoxControl::kindOf(control) != BoxControl::Grid || (MatchVisible && !BoxControl::isVisible(control)))
            continue;
        const TDBColumn column = FindGridColumnExt(control, FieldName);
        if (column.isValid())
            return column;
    }
    return TDBColumn();
}

TDBColumn GrafaClass::FindGridColumnExt(QWidget *GridObject, const QString &FieldName)
{
    GrafaType = BoxControl::None;
    auto *grid = qobject_cast<TDBGrid *>(GridObject);
    if (!grid || FieldName.isEmpty())
        return TDBColumn();
    for (int i = 0; i < grid->ColumnCount(); ++i) {
        const TDBColumn column = grid->Columns(i);
        if (sameName(column.DataField(), FieldName)) {
            GrafaType = BoxControl::GridColumn;
            return column;
        }
    }
    return TDBColumn();
}

// A missing box gives 0.0, which callers cannot tell from a box holding zero.
double GrafaClass::dValue(const QString &FieldName)
{
    QWidget *box = FindGrafa(FieldName);
    return box ? mdlDecimalInString::ToDouble(BoxControl::text(box)) : 0.0;
}

void GrafaClass::setDValue(const QString &FieldName, double value)
{
    if (QWidget *box = FindGrafa(FieldName))
        SetGrafaValueDouble(box, value);
}

void GrafaClass::SetGrafaValueDouble(QWidget *objGrafa, double value)
{
    if (!objGrafa)
        return;
    // A negative DoubleFormat shows the value unrounded; otherwise it is passed to RoundTo.
    const double shown = DoubleFormat < 0 ? value : mdlDecimalInString::RoundTo(value, DoubleFormat).toDouble();
    const QString text = mdlDecimalInString::NumberToLocaleText(shown);
    // An equal text is not written again, because setting the text of an edit box discards its
    // undo history and moves the cursor.
    if (BoxControl::text(objGrafa) != text)
        BoxControl::setText(objGrafa, text);
}

QString GrafaClass::Value(const QString &FieldName)
{
    QWidget *box = FindGrafa(FieldName);
    return box ? BoxControl::text(box) : QString();
}

void GrafaClass::setValue(const QString &FieldName, const QString &text)
{
    QWidget *box = FindGrafa(FieldName);
    // Multi-line boxes are read with CR LF, so a text with bare LF differs from the one shown and
    // is written anew.
    if (box && BoxControl::text(box) != text)
        BoxControl::setText(box, text);
}

QString GrafaClass::lValue(const QString &FieldName)
{
    QWidget *label = FindLabel(FieldName);
    return label ? BoxControl::text(label) : QString();
}

void GrafaClass::setLValue(const QString &FieldName, const QString &caption)
{
    if (QWidget *label = FindLabel(FieldName))
        BoxControl::setText(label, caption);
}

bool GrafaClass::cbValue(const QString &FieldName)
{
    QWidget *box = FindCheckBox(FieldName);
    // A grayed box (2) counts as true, although setCbValue can only check or uncheck.
    return box && BoxControl::checkValue(box) != 0;
}

void GrafaClass::setCbValue(const QString &FieldName, bool checked)
{
    if (QWidget *box = FindCheckBox(FieldName))
        BoxControl::setCheckValue(box, checked ? 1 : 0);
}

// An invalid result means no control was found or that it is a grid, which has no value of its
// own.
QVariant GrafaClass::GetValueAny(const QString &FieldName, DataControl *DataSource)
{
    QWidget *control = FindAnyControl(FieldName, DataSource);
    return control ? BoxControl::value(control) : QVariant();
}

// Hidden controls keep their value. On a button, a true value presses it.
void GrafaClass::LetValueAny(const QString &FieldName, const QVariant &value, DataControl *DataSource)
{
    QWidget *control = FindAnyControl(FieldName, DataSource);
    if (control && BoxControl::isVisible(control))
        BoxControl::setValue(control, value);
}

QString GrafaClass::EditableValue(const QString &FieldName)
{
    const Found found = FindEditableControl(FieldName);
    if (found.control)
        return BoxControl::text(found.control);
    return found.column.isValid() ? found.column.Text() : QString();
}

void GrafaClass::setEditableValue(const QString &FieldName, const QString &text)
{
    const Found found = FindEditableControl(FieldName);
    // A hidden control ends the matter: the result then holds no column, so the second branch does
    // not apply and nothing is written.
    if (found.control && BoxControl::isVisible(found.control))
        BoxControl::setText(found.control, text);
    else if (found.column.isValid() && found.column.Visible())
        found.column.setText(text);
}

// Names the field of the focused text box or label in upper case, so comparisons need upper-case
// names. With the focus elsewhere, or nowhere, the result is empty.
QString GrafaClass::FieldName() const
{
    const QWidget *focused = QApplication::focusWidget();
    const int kind = BoxControl::kindOf(focused);
    if (kind != BoxControl::TextBox && kind != BoxControl::Label)
        return QString();
    return BoxControl::dataField(focused).trimmed().toUpper();
}

bool GrafaClass::Visible(const QString &FieldName)
{
    QWidget *control = FindAnyControl(FieldName);
    return control && BoxControl::isVisible(control);
}

// Shows or hides text boxes only, while Visible asks about other kinds as well.
void GrafaClass::setVisible(const QString &FieldName, bool visible)
{
    if (QWidget *box = FindGrafa(FieldName))
        box->setVisible(visible);
}

int GrafaClass::TabIndex(const QString &FieldName)
{
    QWidget *box = FindGrafa(FieldName);
    return box ? BoxControl::tabIndex(box) : 0;
}

void GrafaClass::setTabIndex(const QString &FieldName, int index)
{
    if (QWidget *box = FindGrafa(FieldName))
        BoxControl::setTabIndex(box, index);
}

// Moves the focus to the field, opening a hidden control first if that is agreed. Labels are not
// looked for, as they take no input. With MatchVisible set a hidden control is not found, so the
// question does not come up.
void GrafaClass::SetFocus(const QString &FieldName, bool bOpenConfirm, bool bDefaultOpen)
{
    QWidget *control = FindControl(FieldName,
                                   {BoxControl::TextBox, BoxControl::CheckBox, BoxControl::Grid,
                                    BoxControl::CommandButton},
                                   nullptr)
                           .control;
    if (!control)
        return;
    if (!BoxControl::isVisible(control)) {
        // bDefaultOpen decides alone when no question is asked. Otherwise it sets the default
        // button: Yes when true, No when false.
        bool open = bDefaultOpen;
        if (bOpenConfirm) {
            const int style = MessageSeam::YesNo | MessageSeam::Question | (bDefaultOpen ? 0 : MessageSeam::DefaultButton2);
            open = MsgBox(QStringLiteral("Открыть графу ") + FieldName + QStringLiteral(" ?"), style) == MessageSeam::Yes;
        }
        if (!open)
            return;
        // The control is shown before the focus is set, since a hidden widget cannot hold the
        // keyboard focus.
        control->setVisible(true);
    }
    control->setFocus(Qt::OtherFocusReason);
}
