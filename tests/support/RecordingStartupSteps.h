/*
 * Stands in for the program's start-up steps by registering itself with mdlMain, then forwards the
 * reload and closing steps to hooks a test may fill in.
 */
#pragma once

#include "shell/app/StartupSteps.h"

#include <QStringList>

#include <functional>

// Start-up steps that do what a test gives them, set for the life of the object.
class RecordingStartupSteps : public StartupSteps
{
public:
    RecordingStartupSteps() { mdlMain::setStartupSteps(this); }
    // Null is set here, not the steps registered earlier, so these objects are not meant to nest.
    ~RecordingStartupSteps() override { mdlMain::setStartupSteps(nullptr); }

    bool run(Step) override { return false; }
    void removeLeftovers() override {}
    bool printFolderUsable() override { return folderUsable; }
    void reloadReports() override { call(onReloadReports); }
    void closeLinks() override { call(onCloseLinks); }
    void closeBeforeDatabases() override { call(onCloseBeforeDatabases); }
    void closeAfterDatabases() override { call(onCloseAfterDatabases); }

    bool folderUsable = true;
    std::function<void()> onReloadReports, onCloseLinks, onCloseBeforeDatabases, onCloseAfterDatabases;

private:
    static void call(const std::function<void()> &f)
    {
        // Calling an empty std::function throws, so a hook left unset does nothing.
        if (f)
            f();
    }
};
