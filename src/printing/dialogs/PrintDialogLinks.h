#pragma once

#include <functional>

namespace PrintDialogContext {

// The letter setting: "Список документов" is offered only while it is on.
bool AllowMail();
// The main window shows a document form.
bool HasActiveChild();
// The main window's active document form is the declaration form in use.
bool ActiveChildIsTdForm();

} // namespace PrintDialogContext
