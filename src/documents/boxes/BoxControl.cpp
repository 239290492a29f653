/*
 * Gives the controls of a form one common interface for text, value, visibility and tab order,
 * whatever widget class they are. kindOf sorts a widget into a kind, and value and setValue choose
 * by that kind, passing the work on to the text and check state functions. Tab order is worked out
 * from Qt's focus chain on each call and nothing is stored here: tabChain reads it, applyTabChain
 * writes it, and the index functions build on both. Except in tabChain's list of controls, a null
 * control is accepted and counts as having nothing.
 */
#include "documents/boxes/BoxControl.h"
#include "foundation/ui/BoundBoxes.h"

#include "foundation/db/DataControl.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/BoxText.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace BoxControl {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Leaves out nameless widgets and Qt's own inner ones, such as "qt_scrollarea_viewport", which
// would otherwise take up places in the tab order.
bool isNamedControl(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

// GridColumn is not returned here, since a grid column is no widget; it is a kind that searches
// ask for.
Kind kindOf(const QWidget *control)
{
    if (!control)
        return None;
    if (mdlFormUtilities::IsTextBox(control))
        return TextBox;
    if (qobject_cast<const QLabel *>(control))
        return Label;
    if (mdlGrid::IsTDBGrid(control))
        return Grid;
    if (qobject_cast<const QCheckBox *>(control))
        return CheckBox;
    if (qobject_cast<const QPushButton *>(control))
        return CommandButton;
    return None;
}

QString dataField(const QWidget *control)
{
    return BoundBoxes::column(control);
}

DataControl *dataSource(const QWidget *control)
{
    return BoundBoxes::data(control);
}

QString tag(const QWidget *control)
{
    return control ? control->property("Tag").toString() : QString();
}

bool isVisible(const QWidget *control)
{
    return control && BoxText::isShown(control);
}

QString text(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    // The widget keeps lines apart by LF. Texts leave as CR LF and setText turns them back, so
    // "a", LF, "b" is read with CR LF between the letters.
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText().replace(QLatin1Char('\n'), CrLf);
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (qobject_cast<const QCheckBox *>(control))
        return QString::number(checkValue(control));
    return QString();
}

void setText(QWidget *control, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(QString(text).replace(CrLf, QStringLiteral("\n")));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (qobject_cast<QCheckBox *>(control)) {
        // A check box takes its state from a number text: "2" grays it, and a text that is no
        // number unchecks it.
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        setCheckValue(control, ok ? number : 0);
    }
}

QVariant value(const QWidget *control)
{
    switch (kindOf(control)) {
    case TextBox:
    case Label:
        return text(control);
    case CheckBox:
        return checkValue(control);
    case CommandButton:
        // A button's value is whether it is held down at this moment.
        return static_cast<const QPushButton *>(control)->isDown();
    default:
        return QVariant();
    }
}

void setValue(QWidget *control, const QVariant &value)
{
    switch (kindOf(control)) {
    case TextBox:
    case Label:
        setText(control, value.toString());
        break;
    case CheckBox:
        // A Boolean must not go through setText: its text is "true", which is no number and would
        // uncheck the box.
        if (value.typeId() == QMetaType::Bool)
            setCheckValue(control, value.toBool() ? 1 : 0);
        else
            setText(control, value.toString());
        break;
    case CommandButton:
        // Setting true presses the button and so runs its click handlers; false does nothing.
        if (value.toBool())
            static_cast<QPushButton *>(control)->click();
        break;
    default:
        break;
    }
}

int checkValue(const QWidget *control)
{
    const auto *box = qobject_cast<const QCheckBox *>(control);
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void setCheckValue(QWidget *control, int value)
{
    auto *box = qobject_cast<QCheckBox *>(control);
    if (!box)
        return;
    // Values other than 1 and 2 uncheck the box.
    const Qt::CheckState state = value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    if (box->checkState() != state)
        box->setCheckState(state);
}

QList<QWidget *> tabChain(QWidget *form)
{
    QList<QWidget *> chain;
    if (!form)
        return chain;
    // The focus chain is a ring through all widgets of the window. The walk starts after the form,
    // ends on coming back to it, and keeps only widgets lying inside the form.
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (isNamedControl(w) && form->isAncestorOf(w))
            chain.append(w);
        if (chain.size() > 100000)
            break;
    }
    return chain;
}

// The controls must belong to one window, as Qt's setTabOrder requires. Fewer than two leave
// nothing to order.
void applyTabChain(const QList<QWidget *> &controls)
{
    if (controls.size() < 2)
        return;
    // Qt leaves the order alone when the second widget already follows the
    // first by wrapping around the end of the chain; a Tab stop at the end
    // keeps the wrap from counting.
    auto *end = new QWidget(controls.first()->window());
    end->setFocusPolicy(Qt::TabFocus);
    // Pairs are linked from the front, so each control is in its final place before the next is
    // put behind it.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
    delete end;
}

// A control not found in the chain gives 0, the same as the first one.
int tabIndex(const QWidget *control)
{
    if (!control)
        return 0;
    const QList<QWidget *> chain = tabChain(mdlFormUtilities::FormOf(const_cast<QWidget *>(control)));
    return std::max<int>(0, static_cast<int>(chain.indexOf(const_cast<QWidget *>(control))));
}

// The control is taken out before the index is applied, so the index is its place in the finished
// order. In A, B, C, D, moving A to 2 gives B, C, A, D. A negative index means the first place,
// one too large the last.
void setTabIndex(QWidget *control, int index)
{
    if (!control)
        return;
    QList<QWidget *> chain = tabChain(mdlFormUtilities::FormOf(control));
    if (!chain.removeOne(control))
        return;
    chain.insert(std::clamp<qsizetype>(index, 0, chain.size()), control);
    applyTabChain(chain);
}

bool tabStop(const QWidget *control)
{
    return control && (control->focusPolicy() & Qt::TabFocus);
}

void setTabStop(QWidget *control, bool stop)
{
    if (!control)
        return;
    const int policy = control->focusPolicy();
    // Only the Tab bit changes, so a box with Qt::StrongFocus taken off the Tab order can still be
    // focused by a click.
    const int wanted = stop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus);
    if (wanted != policy)
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>(wanted));
}

} // namespace BoxControl
