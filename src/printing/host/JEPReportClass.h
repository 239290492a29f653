#pragma once

#include "platform/printprocessor/DispJep.h"
#include "printing/host/PrintJob.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DispJep;
class PageOutput;
class PagesForm;
class PrintRequests;

// The one report object of the program (gReports): it knows the print folder
// and checks it, starts the print engine, holds the report being printed with
// the document's recordsets, runs it and answers the engine's requests.
// Folders are kept with a trailing "/" (the separator of this platform).
class JEPReportClass
{
public:
    // Modes of KillTmpLYD.
    static constexpr int cAllFiles = 0;
    static constexpr int cFilesOfWP = 1;
    static constexpr int cFilesOfCurrentDoc = 2;
    // Positioning modes of the record requests.
    static constexpr int cToFirst = 0;
    static constexpr int cToNext = 2;
    static constexpr int cToLast = 1;
    static constexpr int cToPrevious = 3;

    JEPReportClass();
    ~JEPReportClass(); // unloads the engine
    JEPReportClass(const JEPReportClass &) = delete;
    JEPReportClass &operator=(const JEPReportClass &) = delete;

    // --- the print folder ---
    QString extJEPDirectory() const { return m_jepDirectory; }
    // A value other than the current one is stored and the object reset without messages.
    void setExtJEPDirectory(const QString &folder);
    QString extPathToDLL() const { return m_pathToDll; }
    QString extJEP_DLL() const { return m_jepDll; }
    bool extMultyUserMode() const { return m_multiUser; }
    void setExtMultyUserMode(bool on) { m_multiUser = on; }
    // "OUT16", "OUT32", "SYSTEM", "RPT", "LYD", "RENEW"; "" for any other.
    QString GetJEPPath(const QString &strDir, bool ProcMultyUserMode = false) const;

    bool JEP_OK() const { return m_ok; }
    void setJEP_OK(bool ok) { m_ok = ok; }

    // --- the engine ---
    void LoadJEP();
    void Reset(bool NoMsg = false);
    // Runs a print job: checks its files, offers the document's kept view, runs the engine over
    // the job's recordsets and offers to keep the view it made.
    PrintOutcome PrintReport(PrintJob &job);
    // The job being run, which the engine's requests answer from; between runs an empty job.
    const PrintJob &job() const;
    // The engine of the loaded host (nullptr before LoadJEP or after a failed start).
    DispJep *engine() const { return m_engine.get(); }
    // Where the engine prints (nullptr: the default printer). Tests give their own.
    void setPageOutput(PageOutput *output);
    // The answers of the loaded engine in place of the program's own (tests);
    // the next reset makes the program's own again.
    void setRequests(std::unique_ptr<PrintRequests> requests);

    // --- views of a run ---
    // Deletes temporary form files of the TMP_LYD folder (see the modes above).
    void KillTmpLYD(int Mode, int AlterRptId = -1);
    // <TMP_LYD>/<WP><ReportId>_<k in hex>.LYD
    QString TmpLydPath(int k) const;
    QString tmpLydFolder() const { return m_tmpLyd; }
    QString arcLydFolder() const { return m_arcLyd; }

    // --- the print folder's renewal ---
    void RenewReports();
    QString updaterName() const { return m_updater; }
    // The form designer's library in OUT32.
    static QString designerLibraryName();
    QString DoGetDes32Path() const;
    QString DoGetHostId() const;

    // The page-range dialog of GetPages (kept loaded while a run prints).
    PagesForm &pagesForm();
    void unloadPagesForm();

private:
    void checkFolders(bool NoMsg);
    void copyWorkplaceForms();
    void updateDirJep();
    void makeTemporaryFolders();
    void unloadHost();
    // The views of this workplace's current report: <WP><ReportId>_
    QString viewPrefix() const;
    QString documentKey(const PrintJob &job) const;
    QString ArchiveFolder(bool create);
    void OfferSavedView();
    void OfferKeepView();

    QString m_jepDirectory;
    QString m_pathToDll;
    QString m_jepDll = QStringLiteral("JEP32.DLL");
    QString m_updater;
    QString m_tmpLyd;
    QString m_arcLyd;
    bool m_multiUser = false;
    bool m_ok = false;
    PrintJob *m_job = nullptr; // while a run goes on
    std::unique_ptr<DispJep> m_engine;
    std::unique_ptr<PrintRequests> m_requests;
    PageOutput *m_output = nullptr;
    std::unique_ptr<PagesForm> m_pagesForm;

public:
    // The preview window and the form adjustment of every engine this object
    // loads (tests give their own); empty: the engine's own windows.
    void setPreviewRunner(DispJep::PreviewRunner runner);
    void setAdjustRunner(DispJep::AdjustRunner runner);
    // The PDF file a run on "PDF-файл" writes: "<chosen name> <title> <number>.pdf" in the
    // folder of the file chosen in the printer dialog, else "<title> <number>.pdf" in the
    // documents folder (the number: the document's key, "/" made "_").
    QString pdfFilePath(const PrintJob &job) const;
    // The PDF files written since the last call, which forgets them.
    QStringList takeWrittenFiles();

private:
    void giveRunners();
    bool runEngine(const QString &reportPath);
    DispJep::PreviewRunner m_previewRunner;
    DispJep::AdjustRunner m_adjustRunner;
    QStringList m_writtenFiles;
};

// The program's report object; nullptr before InitPrintEngine and after shutdown.
extern std::unique_ptr<JEPReportClass> gReports;
