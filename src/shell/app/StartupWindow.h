#pragma once

#include <functional>
#include <memory>

class QLabel;
class QMainWindow;

// What start-up needs of the main window. The window is made above the shell;
// the composition root hands start-up its maker (mdlMain::setMainWindowMaker).
class StartupWindow
{
public:
    virtual ~StartupWindow() = default;

    virtual QMainWindow *mainWindow() = 0;
    // The status-line label of the lower bar.
    virtual QLabel *lblStatus() const = 0;
    // Runs when the window has been closed, after its documents were put away.
    virtual void setOnUnload(std::function<void()> onUnload) = 0;
    // Closes the window without the exit question (start-up and settings decide to end).
    virtual void UnloadWithoutQuestion() = 0;
};

using MainWindowMaker = std::function<std::unique_ptr<StartupWindow>()>;
