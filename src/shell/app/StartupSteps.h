#pragma once

// The start-up and shutdown steps of the subsystems above the shell. The program implements
// them and sets them before start-up runs; without them every step is skipped.
class StartupSteps
{
public:
    // The steps of the start-up, in their order.
    enum class Step {
        PrintEngine,    // printing
        Backup,         // archive backups
        StoresList,     // warehouse list
        BoxSamples,     // box samples of the documents
        StationsImport, // railway stations reference
        DiskFiles,      // disk exchange
        XmlSchemas,     // customs XML
    };

    virtual ~StartupSteps() = default;
    // Runs a step; false when its subsystem is not part of the program yet.
    virtual bool run(Step step) = 0;
    // What killed backups and restores left, removed before the databases are prepared.
    virtual void removeLeftovers() = 0;
    // The print folder passed its check.
    virtual bool printFolderUsable() = 0;
    // The report catalogue, loaded again after the archive is reopened.
    virtual void reloadReports() = 0;
    // At shutdown: the links to other programs, before anything is stored.
    virtual void closeLinks() = 0;
    // At shutdown, before the databases close: what still reads them.
    virtual void closeBeforeDatabases() = 0;
    // At shutdown, after the databases closed and the settings were stored.
    virtual void closeAfterDatabases() = 0;
};

namespace mdlMain {
// The program's steps; nullptr until set (then every step is skipped).
StartupSteps *startupSteps();
void setStartupSteps(StartupSteps *steps);
} // namespace mdlMain
