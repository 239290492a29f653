/*
 * Keeps the pointer to the registered main window and hands it out without owning it.
 */
#include "exchange/automation/AutomationWindow.h"

namespace {
AutomationWindow *&registered()
{
    static AutomationWindow *window = nullptr;
    return window;
}
} // namespace

AutomationWindow *automationWindow()
{
    return registered();
}

void setAutomationWindow(AutomationWindow *window)
{
    registered() = window;
}
