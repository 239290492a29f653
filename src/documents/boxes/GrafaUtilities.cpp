/*
 * Looks up the boxes of a form anew on each call and keeps no state of its own. The helpers get
 * the control list from FormControls::of, directly or through one another, and pick controls by
 * BoxControl kind and data field. SetGrafaText writes through SetBoxText, so that the write is
 * also marked in BoundBoxes, and IsGrafaDataChanged reads that mark back.
 */
#include "documents/boxes/GrafaUtilities.h"

#include "documents/boxes/BoxControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/FormControls.h"

#include <QPalette>
#include <QWidget>

namespace GrafaUtilities {

namespace {

// The first text box of the field, compared exactly.
QWidget *firstTextBox(const QString &fieldName, QWidget *form)
{
    // Visibility is not looked at: when a hidden box of the field stands before a visible one, the
    // callers judge the hidden one.
    for (QWidget *control : FormControls::of(form)) {
        if (BoxControl::kindOf(control) == BoxControl::TextBox && BoxControl::dataField(control) == fieldName)
            return control;
    }
    return nullptr;
}

bool fieldMatchesAnyCase(const QWidget *control, const QString &fieldName)
{
    return BoxControl::dataField(control).compare(fieldName, Qt::CaseInsensitive) == 0;
}

} // namespace

QString GetGrafaText(const QString &fieldName, QWidget *form)
{
    // Hidden controls count too, and a label can come first, so the text read may belong to
    // another control than the one SetGrafaText writes.
    for (QWidget *control : FormControls::of(form)) {
        const int kind = BoxControl::kindOf(control);
        if ((kind == BoxControl::TextBox || kind == BoxControl::Label || kind == BoxControl::CheckBox)
            && fieldMatchesAnyCase(control, fieldName))
            return BoxControl::text(control);
    }
    return QString();
}

void SetGrafaText(const QString &text, const QString &fieldName, QWidget *form)
{
    for (QWidget *control : FormControls::of(form)) {
        if (BoxControl::kindOf(control) == BoxControl::TextBox && fieldMatchesAnyCase(control, fieldName)
            && BoxControl::isVisible(control)) {
            SetBoxText(control, text);
            return;
        }
    }
}

void SetBoxText(QWidget *box, const QString &text)
{
    // What the form writes into a box of the document is a change of it, saved as typed text is.
    const bool differs = BoxControl::text(box) != text;
    // The comparison must come before this write, since afterwards the old text is gone. The mark
    // is only ever raised here: writing an equal text leaves an earlier change standing.
    BoxControl::setText(box, text);
    if (differs)
        BoundBoxes::setChanged(box, true);
}

QString FirstNonEmptyGrafaText(QWidget *form, const QStringList &fieldNames)
{
    // The order of the names is their priority. A name without a control and an empty box are
    // passed over alike, but an unchecked check box gives "0" and so ends the search.
    for (const QString &name : fieldNames) {
        const QString text = GetGrafaText(name, form);
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

bool FocusGrafa(const QString &fieldName, QWidget *form)
{
    for (QWidget *control : FormControls::of(form)) {
        // A hidden or disabled box does not end the search; a later box of the same field may
        // still take the focus.
        if (BoxControl::kindOf(control) == BoxControl::TextBox && BoxControl::dataField(control) == fieldName
            && BoxControl::isVisible(control) && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool IsGrafaAvailable(const QString &fieldName, QWidget *form, bool requireEnabled, bool defaultValue)
{
    const QWidget *box = firstTextBox(fieldName, form);
    if (!box)
        return defaultValue;
    // A visible but disabled box gives true without requireEnabled and false with it.
    return BoxControl::isVisible(box) && (box->isEnabled() || !requireEnabled);
}

void SetGrafaTabStop(bool tabStop, const QString &fieldName, QWidget *form)
{
    BoxControl::setTabStop(firstTextBox(fieldName, form), tabStop);
}

int GetGrafaTabIndex(const QString &fieldName, QWidget *form)
{
    const QWidget *box = firstTextBox(fieldName, form);
    return box ? BoxControl::tabIndex(box) : 0;
}

bool IsGrafaDataChanged(const QString &fieldName, QWidget *form)
{
    const QWidget *box = firstTextBox(fieldName, form);
    // A missing box counts as unchanged.
    return box && BoundBoxes::changed(box);
}

void GrafaDisableNotConnected(QWidget *form, const Recordset &fields)
{
    for (QWidget *control : FormControls::of(form)) {
        if (BoxControl::kindOf(control) != BoxControl::TextBox || fields.hasField(BoxControl::dataField(control)))
            continue;
        // Nothing is enabled again here, so a second call with other fields does not undo the
        // first.
        control->setEnabled(false);
        if (const QWidget *container = control->parentWidget()) {
            QPalette palette = control->palette();
            // Only Base, the background of text entry, is replaced in a copy of the box's own
            // palette. Without a colour group the colour holds for the disabled state too.
            palette.setColor(QPalette::Base, container->palette().color(container->backgroundRole()));
            control->setPalette(palette);
        }
    }
}

void SetGrafaVisible(bool visible, const QString &fieldName, QWidget *form, bool clearHidden)
{
    for (QWidget *control : FormControls::of(form)) {
        const int kind = BoxControl::kindOf(control);
        if ((kind != BoxControl::TextBox && kind != BoxControl::CheckBox) || BoxControl::dataField(control) != fieldName)
            continue;
        control->setVisible(visible);
        // Clearing belongs to hiding only; showing the box again does not bring its old value
        // back.
        if (visible || !clearHidden)
            continue;
        if (kind == BoxControl::TextBox)
            BoxControl::setText(control, QString());
        else
            BoxControl::setCheckValue(control, 0);
    }
}

} // namespace GrafaUtilities
