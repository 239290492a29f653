#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What the package engine calls back: whether a table may be copied, and the
// completion of an asynchronous run (always on the thread that started it).
class IEventsHandler
{
public:
    virtual ~IEventsHandler() = default;
    virtual bool ConvEnabled(const QString &sSrcTableName, const QString &sDstTableName) = 0;
    virtual void ExecuteTaskCompleted(bool bResult, const QString &sPackagePath, const QString &sPackageFileName,
                                      const QString &sErrorDescription) = 0;
    virtual void ReadPackagesCompleted(bool bResult, const QString &sDstDatabaseDir,
                                       const QString &sErrorDescription) = 0;
};

// The package engine. A task database names the source and destination
// databases, the tables to copy (SRC_INF, INCLUDED) and their row conditions;
// executing it copies those rows either straight into the destination
// database or into a package file: a zip holding one SQLite file "QEN.db"
// with the copied tables. Reading packages adds their documents to the
// destination archive under new numbers, each header keeping the number it
// had in the sending archive in ExternalND (ExternalIE015ID), and copies the
// package's PKX_REPORT rows. Every write to a destination is one transaction,
// committed before the run reports its end. Asynchronous runs work on their
// own thread and connections and report through the events handler.
class PkxEngine : public QObject
{
    Q_OBJECT
public:
    // The entry a package holds, and the biggest one that is read.
    static const QString kPackageEntry;
    static constexpr qint64 kMaxPackageEntry = qint64(2) * 1024 * 1024 * 1024;

    PkxEngine();
    ~PkxEngine() override;

    // The engine registered under the program identifier; null for any other.
    static std::unique_ptr<PkxEngine> create(const QString &progId);

    void SetEventsHandler(IEventsHandler *handler) { m_handler = handler; }

    void ExecuteTask(const QString &sTaskFile, const QString &sPackagePath, const QString &sPackageFileName,
                     bool bDeleteTaskAfterExec, bool bPKXRunMinimized, bool bPKXRunAsync, QWidget *window,
                     int lWindowPosition, QString &sErrorText, bool &bResult);
    void ReadPackages(const QString &sPackagesPath, const QString &sPackagesFileMask, const QString &sDstDatabaseDir,
                      bool bDeleteReadPackages, bool bPKXRunMinimized, bool bPKXRunAsync, QWidget *window,
                      int lWindowPosition, QString &sErrorText, bool &bResult);

    // Whether an asynchronous run is still working.
    bool busy() const { return m_running > 0; }

private:
    IEventsHandler *m_handler = nullptr;
    int m_running = 0;
};
