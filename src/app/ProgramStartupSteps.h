#pragma once

#include "shell/app/StartupSteps.h"

// The start-up and shutdown steps of the program's subsystems, each called directly.
class ProgramStartupSteps : public StartupSteps
{
public:
    bool run(Step step) override;
    void removeLeftovers() override;
    bool printFolderUsable() override;
    void reloadReports() override;
    void closeLinks() override;
    void closeBeforeDatabases() override;
    void closeAfterDatabases() override;
};

// The program's steps, set for the start-up.
void installStartupSteps();
