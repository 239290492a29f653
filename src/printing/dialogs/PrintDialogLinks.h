#pragma once

#include <functional>

// What the print dialogs ask of subsystems above printing, filled at start-up.
struct PrintDialogLinks
{
    // The letter setting: "Список документов" is offered only while it is on.
    std::function<bool()> allowMail;
};
PrintDialogLinks &printDialogLinks();

namespace PrintDialogContext {

bool AllowMail();
// The main window shows a document form.
bool HasActiveChild();
// The main window's active document form is the declaration form in use.
bool ActiveChildIsTdForm();

} // namespace PrintDialogContext
