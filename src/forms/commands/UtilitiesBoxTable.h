#pragma once

#include <QString>
#include <QStringList>

class DataControl;
class TDBGrid;
class QWidget;

// The commands around the declaration's boxes whose text comes from a list of
// the goods item (vehicles of boxes 18 and 21, documents of boxes 40 and 44,
// packages, supplement texts): the list's editor on F5, the box brought in line
// with the list, the supplement reference phrase, and the Edit menu on the
// focused box.
namespace Utilities {

// F5 on box of form: the box's list for goods item goodsNo, then the box in line with it.
void GrafaTableDialog(QWidget *form, QWidget *box, int goodsNo);
// Opens the editor of the list behind column dataField of goods item goodsNo. True when
// the boxes of fields are to be brought in line with summaryTexts by the caller.
bool ViewBackSide(QWidget *form, int goodsNo, const QString &dataField, QStringList &summaryTexts,
                  QStringList &fields, bool &appendixed);
// Offers to put text into box when it differs from the box's text (letter case ignored).
void CheckGrafaWithTableSummary(QWidget *box, const QString &text);
// The vehicle numbers of boxes 18 and 21 of the form's document into its box GB1; false.
bool FillGrafa18_21(QWidget *form);
// Offers to add the supplement phrase to a box whose list went to the supplement, or to
// remove the reference from a box whose list stays in it; true when the box text changed.
bool CheckAppendixReference(bool appendixed, QWidget *box);

// The boxes G318 and G313 take their text from the packages list: their Tag is "F5".
void MarkTableGrafas(QWidget *form);
// The simple search over the data control's rows, modally, then the grid refreshed.
void ShowSearchForm(DataControl *data, TDBGrid *grid, int fieldsCount = 0);
// Enables or disables every control of form inside frame.
void EnableFrameControls(QWidget *form, QWidget *frame, bool enabled);

// The Edit menu on the focused box: 0 cut, 1 copy, 2 paste, 3 delete.
void EditCommand(int mode);
void PasteIntoActiveControl();

} // namespace Utilities
