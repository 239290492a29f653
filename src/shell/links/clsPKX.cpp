/*
 * Runs the package engine for exports and package reads through the single engine object in
 * m_engine. A run goes through connectEngine, the engine's own call and releaseAfterRun;
 * completions come back through m_events, whose signals lead to the two handlers at the end. Run
 * option 1 gives the engine up after its run, at once when synchronous and in the completion
 * handler when asynchronous. Other options keep it for the next call.
 */
#include "shell/links/clsPKX.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/links/clsPKXTask.h"

namespace {

const QString kProgId = QStringLiteral("PKX2005.clsPKX");
const QString kConnectPlace = QStringLiteral("при подключении к серверу pkx2005");

clsPKX::EngineFactory &factory()
{
    static clsPKX::EngineFactory made = [](const QString &progId) { return PkxEngine::create(progId); };
    return made;
}

} // namespace

void clsPKXEventsHandler::ExecuteTaskCompleted(bool bResult, const QString &sPackagePath,
                                               const QString &sPackageFileName, const QString &sErrorDescription)
{
    Q_EMIT PKXExecuteTaskCompleted(bResult, sPackagePath, sPackageFileName, sErrorDescription);
}

void clsPKXEventsHandler::ReadPackagesCompleted(bool bResult, const QString &sDstDatabaseDir,
                                                const QString &sErrorDescription)
{
    Q_EMIT PKXReadPackagesCompleted(bResult, sDstDatabaseDir, sErrorDescription);
}

clsPKX::clsPKX()
{
    // The default connection type applies: a completion emitted on another thread is queued to
    // this object's thread, so the handler does not touch m_engine from the engine's thread.
    connect(&m_events, &clsPKXEventsHandler::PKXExecuteTaskCompleted, this,
            &clsPKX::PKXEventsHandler_PKXExecuteTaskCompleted);
    connect(&m_events, &clsPKXEventsHandler::PKXReadPackagesCompleted, this,
            &clsPKX::PKXEventsHandler_PKXReadPackagesCompleted);
}

clsPKX::~clsPKX()
{
    // An engine still working on a thread is left to finish; it is no longer ours to release.
    if (m_engine && m_engine->busy())
        m_engine.release()->setParent(nullptr);
}

// An empty function restores the standard factory. An engine already held is not replaced; the new
// factory counts from the next creation.
void clsPKX::setEngineFactory(EngineFactory made)
{
    factory() = made ? std::move(made) : [](const QString &progId) { return PkxEngine::create(progId); };
}

// Run option 1 starts with a fresh engine, unless the held one is still busy, in which case that
// one is used again. The events handler is set on each call, before the run, so that completions
// can reach this object.
bool clsPKX::connectEngine(int runOption)
{
    if (runOption == 1 && m_engine && !m_engine->busy())
        m_engine.reset();
    if (!m_engine)
        m_engine = factory()(kProgId);
    if (!m_engine) {
        MsgBox(QStringLiteral("Ошибка ") + kConnectPlace, MessageSeam::Critical);
        return false;
    }
    m_engine->SetEventsHandler(&m_events);
    return true;
}

// After an asynchronous start the engine must stay alive to do its work, so it remains held and
// the completion handler lets it go.
void clsPKX::releaseAfterRun(int runOption, bool async)
{
    if (runOption != 1 || !m_engine)
        return;
    if (!async)
        m_engine.reset();
}

// Takes over the task: once past the null check the caller's pointer is empty, whether or not the
// run succeeds. If Prepare fails, the engine is not touched and sPKXErrorDsc stays as it was.
bool clsPKX::PrepareAndExecuteTask(std::unique_ptr<clsPKXTask> &cTask, const QString &sPackagePath,
                                   const QString &sPackageFileName, bool bDeleteTaskAfterExec, int iPKXRunOption,
                                   bool bPKXRunMinimized, bool bPKXRunAsync, QWidget *frmCallingProcessWnd,
                                   int lWindowPosition, QString &sPKXErrorDsc)
{
    if (!cTask) {
        MsgBox(QStringLiteral("Ошибка в clsPKX.PrepareAndExecuteTask: не определен входной параметр cTask"),
               MessageSeam::Critical);
        return false;
    }
    const std::unique_ptr<clsPKXTask> task = std::move(cTask);
    if (!task->Prepare())
        return false;
    return ExecuteTask(task->ResultTaskFile(), sPackagePath, sPackageFileName, bDeleteTaskAfterExec, iPKXRunOption,
                       bPKXRunMinimized, bPKXRunAsync, frmCallingProcessWnd, lWindowPosition, sPKXErrorDsc);
}

bool clsPKX::ExecuteTask(const QString &taskFile, const QString &sPackagePath, const QString &sPackageFileName,
                         bool bDeleteTaskAfterExec, int iPKXRunOption, bool bPKXRunMinimized, bool bPKXRunAsync,
                         QWidget *window, int lWindowPosition, QString &sPKXErrorDsc)
{
    if (!connectEngine(iPKXRunOption))
        return false;
    // Stored before the engine is called, because the completion handler reads both values and a
    // completion may arrive before the call returns.
    m_executeRunOption = iPKXRunOption;
    m_executeAsync = bPKXRunAsync;
    bool result = false;
    m_engine->ExecuteTask(taskFile, sPackagePath, sPackageFileName, bDeleteTaskAfterExec, bPKXRunMinimized,
                          bPKXRunAsync, window, lWindowPosition, sPKXErrorDsc, result);
    // The general text fills in only when sPKXErrorDsc is empty, so a more exact text from the
    // engine is kept.
    if (!result && sPKXErrorDsc.isEmpty())
        sPKXErrorDsc = QStringLiteral("Ошибка в функции ExecuteTask сервера pkx2005");
    releaseAfterRun(iPKXRunOption, bPKXRunAsync);
    return result;
}

bool clsPKX::ReadPackages(const QString &sPackagesPath, const QString &sPackagesFileMask,
                          const QString &sDstDatabaseDir, bool bDeleteReadPackages, int iPKXRunOption,
                          bool bPKXRunMinimized, bool bPKXRunAsync, QWidget *frmCallingProcessWnd,
                          int lWindowPosition, QString &sPKXErrorDsc)
{
    if (!connectEngine(iPKXRunOption))
        return false;
    // Reads keep their own pair of values, so an export started meanwhile does not change how the
    // completion of a read is handled.
    m_readRunOption = iPKXRunOption;
    m_readAsync = bPKXRunAsync;
    bool result = false;
    m_engine->ReadPackages(sPackagesPath, sPackagesFileMask, sDstDatabaseDir, bDeleteReadPackages, bPKXRunMinimized,
                           bPKXRunAsync, frmCallingProcessWnd, lWindowPosition, sPKXErrorDsc, result);
    if (!result && sPKXErrorDsc.isEmpty())
        sPKXErrorDsc = QStringLiteral("Ошибка в функции ReadPackages сервера pkx2005");
    releaseAfterRun(iPKXRunOption, bPKXRunAsync);
    return result;
}

void clsPKX::PKXEventsHandler_PKXExecuteTaskCompleted(bool, const QString &, const QString &, const QString &)
{
    // The handler may be running inside a call made by the engine itself, so deletion waits for
    // the event loop; release() empties m_engine at once, and the next run creates a new engine.
    // An engine that still reports busy stays held.
    if (m_executeRunOption == 1 && m_executeAsync && m_engine && !m_engine->busy())
        m_engine.release()->deleteLater();
}

void clsPKX::PKXEventsHandler_PKXReadPackagesCompleted(bool, const QString &, const QString &)
{
    if (m_readRunOption == 1 && m_readAsync && m_engine && !m_engine->busy())
        m_engine.release()->deleteLater();
}

clsPKX &PKX()
{
    static clsPKX instance;
    return instance;
}
