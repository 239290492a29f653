#pragma once

#include "platform/printprocessor/DispJep.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class DispJep;
class PageOutput;
class PagesForm;
class PrintRequests;
class Recordset;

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

    // --- the run's options ---
    bool PrintToWin = false;
    bool PrintDirectToPrn = false;
    short PrintStepNumber = 1;
    bool extCloseRSOnExit = true;
    bool extKillTmpOnExit = true;

    // --- the loaded catalogue entry ---
    short ReportId = -1; // -1 none, 999 while a form is adjusted
    QString rptTitle;
    bool rptIsEnabled = false;
    QString rptJEPName;
    QString rptLYDName;
    bool rptToArc = false;
    QString rptKeyField;

    // Highest index of rptRS; setting it empties every slot (0 .. bound).
    short rptRSBound() const { return m_rsBound; }
    void setRptRSBound(short bound);
    // Recordset n (1 .. rptRSBound); nullptr when empty or out of range.
    Recordset *rptRS(int index) const;
    // Stores the recordset of slot index (1 .. rptRSBound), closing the one there.
    void setRptRS(int index, std::unique_ptr<Recordset> recordset);

    bool JEP_OK() const { return m_ok; }
    void setJEP_OK(bool ok) { m_ok = ok; }

    // --- the engine ---
    void LoadJEP();
    void Reset(bool NoMsg = false);
    void PrintReport();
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
    void closeRecordsets();
    // The views of this workplace's current report: <WP><ReportId>_
    QString viewPrefix() const;
    QString documentKey() const;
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
    short m_rsBound = 0;
    std::vector<std::unique_ptr<Recordset>> m_rs;
    std::unique_ptr<DispJep> m_engine;
    std::unique_ptr<PrintRequests> m_requests;
    PageOutput *m_output = nullptr;
    std::unique_ptr<PagesForm> m_pagesForm;

public:
    // The preview window and the form adjustment of every engine this object
    // loads (tests give their own); empty: the engine's own windows.
    void setPreviewRunner(DispJep::PreviewRunner runner);
    void setAdjustRunner(DispJep::AdjustRunner runner);
    // The PDF file a run on "PDF-файл" writes: <documents folder>/<title> <key>.pdf
    QString pdfFilePath() const;

private:
    void giveRunners();
    void runEngine(const QString &reportPath);
    DispJep::PreviewRunner m_previewRunner;
    DispJep::AdjustRunner m_adjustRunner;
};

// The program's report object; nullptr before InitPrintEngine and after shutdown.
extern std::unique_ptr<JEPReportClass> gReports;
