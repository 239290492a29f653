#pragma once

#include <QString>

#include <memory>
#include <vector>

class Recordset;

// One run of the print engine: the catalogue entry of the form, where its sheets go and
// the rows of the document it prints. The report object runs it and answers how it went;
// the rows stay with the job after the run, so its caller may still read them.
struct PrintJob
{
    PrintJob();
    ~PrintJob();
    PrintJob(PrintJob &&) noexcept;
    PrintJob &operator=(PrintJob &&) noexcept;

    short ReportId = -1;         // the catalogue entry; 999 while a form is adjusted
    QString Title;
    QString ReportFile;          // the report of the RPT folder
    QString FormFile;            // the form of the workplace's LYD folder
    QString KeyField;            // the column of recordset 1 that names the document's kept views
    bool KeepsViews = false;     // the run offers a kept view of the document and to keep its own
    bool ToWindow = false;       // the preview window instead of the printer
    bool DirectToPrinter = false;
    short StepNumber = 1;
    bool RemoveViews = true;     // the run's temporary views go when it ends (a kept view is copied first)

    // Recordsets 1 .. count() of the engine's requests; a slot may be empty. A new count keeps
    // the slots below it.
    int count() const { return int(m_rows.size()); }
    void setCount(int count);
    Recordset *rows(int n) const;
    void setRows(int n, std::unique_ptr<Recordset> rows);

private:
    std::vector<std::unique_ptr<Recordset>> m_rows;
};

// How a run went: printed (or shown), refused before the engine ran (printing off, a file of
// the form missing: the user was told), or failed in the engine.
enum class PrintOutcome { Printed, Refused, Failed };
