#pragma once

#include "platform/pkx/PkxEngine.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class clsPKXTask;

// Receives the engine's calls and passes the completions on as its signals.
class clsPKXEventsHandler : public QObject, public IEventsHandler
{
    Q_OBJECT
public:
    bool ConvEnabled(const QString &, const QString &) override { return true; }
    void ExecuteTaskCompleted(bool bResult, const QString &sPackagePath, const QString &sPackageFileName,
                              const QString &sErrorDescription) override;
    void ReadPackagesCompleted(bool bResult, const QString &sDstDatabaseDir, const QString &sErrorDescription) override;

Q_SIGNALS:
    void PKXExecuteTaskCompleted(bool bResult, const QString &sPackagePath, const QString &sPackageFileName,
                                 const QString &sErrorDescription);
    void PKXReadPackagesCompleted(bool bResult, const QString &sDstDatabaseDir, const QString &sErrorDescription);
};

// The program's link to the package engine: prepares tasks, runs the engine
// on them or on packages to read, and keeps the engine only for a run (run
// option 1) or for later runs (other options).
class clsPKX : public QObject
{
    Q_OBJECT
public:
    clsPKX();
    ~clsPKX() override;

    bool PrepareAndExecuteTask(std::unique_ptr<clsPKXTask> &cTask, const QString &sPackagePath,
                               const QString &sPackageFileName, bool bDeleteTaskAfterExec, int iPKXRunOption,
                               bool bPKXRunMinimized, bool bPKXRunAsync, QWidget *frmCallingProcessWnd,
                               int lWindowPosition, QString &sPKXErrorDsc);
    bool ReadPackages(const QString &sPackagesPath, const QString &sPackagesFileMask, const QString &sDstDatabaseDir,
                      bool bDeleteReadPackages, int iPKXRunOption, bool bPKXRunMinimized, bool bPKXRunAsync,
                      QWidget *frmCallingProcessWnd, int lWindowPosition, QString &sPKXErrorDsc);

    // Whether an engine object is held now.
    bool holdsEngine() const { return m_engine != nullptr; }
    clsPKXEventsHandler &events() { return m_events; }

    // How the engine object is made from its program identifier; tests put their own in.
    using EngineFactory = std::function<std::unique_ptr<PkxEngine>(const QString &progId)>;
    static void setEngineFactory(EngineFactory factory);

private:
    bool ExecuteTask(const QString &taskFile, const QString &sPackagePath, const QString &sPackageFileName,
                     bool bDeleteTaskAfterExec, int iPKXRunOption, bool bPKXRunMinimized, bool bPKXRunAsync,
                     QWidget *window, int lWindowPosition, QString &sPKXErrorDsc);
    bool connectEngine(int runOption);
    void releaseAfterRun(int runOption, bool async);
    void PKXEventsHandler_PKXExecuteTaskCompleted(bool bResult, const QString &, const QString &, const QString &);
    void PKXEventsHandler_PKXReadPackagesCompleted(bool bResult, const QString &, const QString &);

    std::unique_ptr<PkxEngine> m_engine;
    clsPKXEventsHandler m_events;
    int m_executeRunOption = 0;
    bool m_executeAsync = false;
    int m_readRunOption = 0;
    bool m_readAsync = false;
};

// The one instance of the program.
clsPKX &PKX();
