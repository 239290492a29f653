/*
 * Tells which column and data control stand behind a widget, and whether the widget counts as
 * changed. Two process-wide tables feed the answers: one maps a form to its BoxBindings, the other
 * maps a single box to what bind gave it. A lookup asks the bindings of the nearest form first and
 * falls back to the box's own entry when they give nothing. The tables own neither widgets nor
 * bindings; entries are dropped when the widget is destroyed.
 */
#include "foundation/ui/BoundBoxes.h"

#include <QHash>
#include <QLineEdit>
#include <QObject>

namespace {

struct Plain
{
    QString column;
    DataControl *data = nullptr;
};

// Never destroyed: a form released by another static object at the very end of
// the program still finds them.
QHash<const QWidget *, BoxBindings *> &attached()
{
    static auto *forms = new QHash<const QWidget *, BoxBindings *>;
    return *forms;
}

QHash<const QWidget *, Plain> &plain()
{
    static auto *boxes = new QHash<const QWidget *, Plain>;
    return *boxes;
}

} // namespace

BoxBindings::~BoxBindings()
{
    // One object may serve several forms, so the whole table is searched; an entry left behind
    // would make of return a dangling pointer.
    auto &forms = attached();
    for (auto it = forms.begin(); it != forms.end();)
        it = it.value() == this ? forms.erase(it) : std::next(it);
}

void BoxBindings::noteChanged(const QWidget *) {}

void BoxBindings::attach(const QWidget *form, BoxBindings *bindings)
{
    if (!form)
        return;
    if (!bindings) {
        attached().remove(form);
        return;
    }
    // Replacing the bindings of a form already in the table reuses the existing destroyed
    // connection.
    const bool fresh = !attached().contains(form);
    attached().insert(form, bindings);
    if (fresh)
        QObject::connect(form, &QObject::destroyed, [form] { attached().remove(form); });
}

BoxBindings *BoxBindings::of(const QWidget *widget)
{
    const auto &forms = attached();
    if (forms.isEmpty())
        return nullptr;
    // The search starts at the widget itself, so a form can be passed too, and an inner form's
    // bindings win over an outer one's.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (BoxBindings *b = forms.value(w))
            return b;
    return nullptr;
}

namespace BoundBoxes {

void bind(QWidget *box, const QString &column, DataControl *data)
{
    if (!box)
        return;
    const bool fresh = !plain().contains(box);
    plain().insert(box, {column, data});
    if (fresh)
        QObject::connect(box, &QObject::destroyed, [box] { plain().remove(box); });
}

QString column(const QWidget *box)
{
    if (!box)
        return {};
    if (const BoxBindings *b = BoxBindings::of(box)) {
        // An empty name counts as not bound here. The column and the data control fall back
        // separately, so each may come from a different table.
        const QString found = b->column(box);
        if (!found.isEmpty())
            return found;
    }
    return plain().value(box).column;
}

DataControl *data(const QWidget *box)
{
    if (!box)
        return nullptr;
    if (const BoxBindings *b = BoxBindings::of(box))
        if (DataControl *found = b->data(box))
            return found;
    return plain().value(box).data;
}

bool changed(const QWidget *box)
{
    if (!box)
        return false;
    // A text box has no such property of its class: only a dynamic one is looked for, which is quick.
    if (const auto *line = qobject_cast<const QLineEdit *>(box)) {
        if (!line->dynamicPropertyNames().contains(QByteArrayLiteral("DataChanged")))
            return line->isModified();
    }
    const QVariant flag = box->property("DataChanged");
    if (flag.isValid())
        return flag.toBool();
    const auto *line = qobject_cast<const QLineEdit *>(box);
    return line && line->isModified();
}

void setChanged(QWidget *box, bool changed)
{
    if (!box)
        return;
    // The property is written only where it already exists: setting it on a plain text box would
    // create it, and changed would then read it instead of the modified flag.
    if (box->dynamicPropertyNames().contains(QByteArrayLiteral("DataChanged"))
        || (!qobject_cast<QLineEdit *>(box) && box->property("DataChanged").isValid()))
        box->setProperty("DataChanged", changed);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setModified(changed);
    // Bindings hear only of boxes being marked; clearing the mark is not reported to them.
    if (changed)
        if (BoxBindings *b = BoxBindings::of(box))
            b->noteChanged(box);
}

} // namespace BoundBoxes
