#pragma once

#include "foundation/db/DataControl.h"

#include <QString>

class QWidget;

// The bound boxes of a form. A bound box is a text box (QLineEdit) or label
// (QLabel) that names its column in the property "DataField" and its data
// control as its data source (BindBox); a document form saves them through
// its session's binder (documents/session/DocumentBinder). A text box counts as changed by the user while its
// property "DataChanged" is True or, without that property, while it is modified.
namespace zavUtilitiesDB {

void BindBox(QWidget *box, DataControl *data, const QString &dataField);
DataControl *GetBoundDataSource(const QWidget *control);
QString BoundDataField(const QWidget *control);
bool BoundDataChanged(const QWidget *control);
void SetBoundDataChanged(QWidget *control, bool changed);

// Commits the focused box (number or date clean-up) or grid row; control
// none takes the form's active control.
void CommitActiveControl(QWidget *form, QWidget *&control);

} // namespace zavUtilitiesDB
