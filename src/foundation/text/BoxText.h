#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;

// The text of the controls that the date and mask routines work on: a text
// box (QLineEdit), a label (QLabel) or the current cell of a grid (an item
// view). A line editor open inside a grid counts as that grid's cell editor.
namespace BoxText {

bool isTextBox(const QWidget *ctrl);
bool isLabel(const QWidget *ctrl);
// The grid the control is or whose cell it edits; nullptr for none.
QAbstractItemView *gridOf(const QWidget *ctrl);

// False for a control that holds no text (or a grid without a current cell).
bool hasText(const QWidget *ctrl);
QString text(const QWidget *ctrl);
// Writes the text; a text box keeps its changed mark (what the user typed and
// the program tidied is still the user's change).
void setText(QWidget *ctrl, const QString &value);

// A grid that knows more than its model whether its current cell takes
// typing (the data grid: updates allowed, the column shown and not locked),
// and the data field of its current column (empty for none), which names the
// cell's hint in the status line.
class CellEditing
{
public:
    virtual ~CellEditing() = default;
    virtual bool currentCellReadOnly() const = 0;
    virtual QString currentDataField() const = 0;
};

// A read-only text box or a grid cell that cannot be edited.
bool isLocked(const QWidget *ctrl);
// Not hidden by the program, itself or through a parent on its form.
bool isShown(const QWidget *ctrl);

} // namespace BoxText
