#pragma once

#include <QString>
#include <QStringList>

// What the automation objects need of the main window: opening a declaration
// in its journal and form, writing declarations to disk through the write
// dialog, and showing or hiding the window. The main window implements it and
// registers itself while it lives.
class AutomationWindow
{
public:
    virtual ~AutomationWindow() = default;

    // Opens ND in Journal (-1: the declaration journal that holds it); true when it opened.
    virtual bool OpenDeclaration(const QString &ND, int Journal) = 0;
    // Writes the documents to disk as the main window's write command does (the user
    // chooses folder and format); false when it failed or was cancelled, a failure
    // leaving its pending error set.
    virtual bool WriteDeclarationsToDisk(const QStringList &Nds) = 0;
    // Maximises the window and brings it to the foreground.
    virtual void ShowMaximized() = 0;
    virtual void ShowMinimized() = 0;
};

// The window of the program, null while there is no main window.
AutomationWindow *automationWindow();
void setAutomationWindow(AutomationWindow *window);
