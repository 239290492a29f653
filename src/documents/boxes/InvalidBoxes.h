#pragma once

#include <QString>

class QWidget;

namespace Utilities {

// The changed bound boxes of a form, one a line: hint "(" column ")", with a
// comma between lines.
QString ChangedBoxesList(QWidget *form);

// Says that the document cannot be saved and lists the changed boxes (the
// save refused a value of one of them). True: back to the form to correct
// them. With askCancel the user may give the save up: Cancel, then Yes to
// "Действительно отменить сохранение?", gives false. Without askCancel the
// result is true whatever is pressed.
bool ConfirmSaveWithInvalidFields(QWidget *form, bool askCancel);

} // namespace Utilities
