#pragma once

#include <QString>

struct DataControl;
class QWidget;

// What a form knows of its bound boxes: the column behind each box and the
// rows (data control) it shows. A document form's binder is one
// (documents/session/DocumentBinder); it attaches itself to its form, and every
// reader of a box's column asks through BoundBoxes, never a widget property.
class BoxBindings
{
public:
    virtual ~BoxBindings();
    // Empty and null when the box is not bound here.
    virtual QString column(const QWidget *box) const = 0;
    virtual DataControl *data(const QWidget *box) const = 0;
    // The program marked the box changed: it counts in the next save.
    virtual void noteChanged(const QWidget *box);

    // Makes bindings answer for the boxes of form (null detaches).
    static void attach(const QWidget *form, BoxBindings *bindings);
    // The bindings of the nearest of widget and its parents that has some; null when none.
    static BoxBindings *of(const QWidget *widget);
};

namespace BoundBoxes {

// Names the column (and the rows) of a box of a form that has no binder of
// its own: dialogs, filter forms, settings. Forgotten when the box goes.
void bind(QWidget *box, const QString &column, DataControl *data = nullptr);
// The column and the rows of a box, from its form's bindings or from bind; empty and null when unbound.
QString column(const QWidget *box);
DataControl *data(const QWidget *box);

// A text box counts as changed by the user while its property "DataChanged"
// is True or, without that property, while it is modified.
bool changed(const QWidget *box);
void setChanged(QWidget *box, bool changed);

} // namespace BoundBoxes
