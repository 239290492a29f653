#pragma once

#include "foundation/db/DataControl.h"

#include <QList>
#include <QString>

class QWidget;

// The bound boxes of a form and saving them into the records of its data
// controls. A bound box is a text box (QLineEdit) or label (QLabel) that
// names its column in the property "DataField" and its data control as its
// data source (BindBox). A text box counts as changed by the user while its
// property "DataChanged" is True or, without that property, while it is modified.
namespace zavUtilitiesDB {

void BindBox(QWidget *box, DataControl *data, const QString &dataField);
DataControl *GetBoundDataSource(const QWidget *control);
QString BoundDataField(const QWidget *control);
bool BoundDataChanged(const QWidget *control);
void SetBoundDataChanged(QWidget *control, bool changed);

// Writes the changed bound boxes of data into its record; with no box
// changed the failure 3020 (no edit in progress) is pending and the result False.
bool UpdateRecord(QWidget *form, DataControl &data);
// Shows the current record in the bound boxes of data (Null as empty).
void UpdateControls(QWidget *form, DataControl &data);

// Commits the focused box (number or date clean-up) or grid row; control
// none takes the form's active control.
void CommitActiveControl(QWidget *form, QWidget *&control);
// True when a changed bound box of a number or date column shows nothing or the empty date mask.
bool HasEmptiedNumberOrDate(QWidget *form);
// Writes the changed bound boxes into the records of the data controls:
// emptied number and date boxes are stored as Null, a number typed with a
// stray character is corrected with a message. Every failure is reported,
// except, when refused is given, a value that does not fit its column: then
// that record is left unsaved, its boxes keep their changed marks and
// *refused tells the caller, who lists the boxes.
void SaveFormData(QWidget *form, const QList<DataControl *> &dataControls, bool *refused = nullptr);

} // namespace zavUtilitiesDB
