#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct DataControl;
class QWidget;

// What the box framework reads and writes on a control of a form. A box's
// column and data control are known to its form's bindings (BoundBoxes, the
// document form's binder); grids and command buttons carry their key in "Tag".
//
// Kinds: a text box is a QLineEdit or QPlainTextEdit, a label a QLabel, a grid
// a TDBGrid, a check box a QCheckBox and a command button a QPushButton.
// Texts of multi-line boxes are read and written with CR LF between lines.
// A check box's value is 0 unchecked, 1 checked, 2 grayed.
//
// Tab order is Qt's focus chain: a control's TabIndex is its place among the
// form's controls in that chain (0 for the first), its TabStop whether it
// takes the focus by Tab.
namespace BoxControl {

enum Kind { None = 0, TextBox = 1, Label = 2, Grid = 3, GridColumn = 4, CheckBox = 5, CommandButton = 6 };

Kind kindOf(const QWidget *control);

QString dataField(const QWidget *control);
DataControl *dataSource(const QWidget *control);
QString tag(const QWidget *control);

// The control's own Visible: true on a form not shown yet, false when it or a
// parent on its form was hidden.
bool isVisible(const QWidget *control);

// Text of a text box, caption of a label, value of a check box as a number text.
QString text(const QWidget *control);
void setText(QWidget *control, const QString &text);

// The default property: Text of a text box, Caption of a label, Value (0, 1, 2)
// of a check box, Value (Boolean) of a button; invalid for other controls.
QVariant value(const QWidget *control);
void setValue(QWidget *control, const QVariant &value);

int checkValue(const QWidget *control);
void setCheckValue(QWidget *control, int value);

int tabIndex(const QWidget *control);
void setTabIndex(QWidget *control, int index);
bool tabStop(const QWidget *control);
void setTabStop(QWidget *control, bool stop);

} // namespace BoxControl

namespace BoxControl {

// The named controls of form in tab order.
QList<QWidget *> tabChain(QWidget *form);
// Puts the controls into the form's tab order one after the other, in list order.
void applyTabChain(const QList<QWidget *> &controls);

} // namespace BoxControl
