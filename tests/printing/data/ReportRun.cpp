/*
 * Runs reports through the global report object on a private copy of the print folder. The
 * constructor sets the globals and gReports, add opens recordsets into slots, run hands them to a
 * print job, and engine and text read the result. Because the state is global, two of these
 * objects must not live at the same time.
 */
#include "ReportRun.h"

#include "support/PrintTree.h"

#include "printing/host/JEPReportClass.h"
#include "printing/pages/PagesForm.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QRadioButton>

ReportRun::ReportRun(const QString &folder)
    : m_savedWorkPlace(gWorkPlace), m_savedFullYear(gFullYear), m_savedCountryCode(gPrintAddrCountryCode),
      m_savedCountryName(gPrintAddrCountryName)
{
    gWorkPlace = QStringLiteral("01");
    gFullYear = false;
    gPrintAddrCountryCode = false;
    gPrintAddrCountryName = true;
    jep = QDir(folder).filePath(QStringLiteral("JEP/"));
    rpt = jep + QStringLiteral("RES/FJEPL/RPT/");
    lyd = jep + QStringLiteral("RES/LYD/");
    // When the copy fails, ok stays false and gReports is not replaced; engine and text must not
    // be used then.
    if (!PrintTree::copyFolder(PrintTree::sourceTree(), jep))
        return;
    m_output = std::make_unique<PdfOutput>(QDir(folder).filePath(QStringLiteral("printed.pdf")));
    gReports = std::make_unique<JEPReportClass>();
    gReports->setPageOutput(m_output.get());
    gReports->setPreviewRunner([](DispJep &) {});
    gReports->setExtJEPDirectory(jep);
    PagesForm::setAnswerer([](PagesForm &pages) {
        pages.optPages.at(0)->setChecked(true);
        pages.cmdOK_Click();
    });
    ok = gReports->JEP_OK() && gReports->engine();
}

ReportRun::~ReportRun()
{
    PagesForm::setAnswerer({});
    // gReports holds a bare pointer to m_output, so it has to go before the members are destroyed.
    gReports.reset();
    gWorkPlace = m_savedWorkPlace;
    gFullYear = m_savedFullYear;
    gPrintAddrCountryCode = m_savedCountryCode;
    gPrintAddrCountryName = m_savedCountryName;
}

bool ReportRun::add(Database &db, const QString &source, const QVariantList &values)
{
    auto rs = Recordset::open(db, source, Recordset::Snapshot, values);
    if (!rs || !rs->isOpen())
        return false;
    m_slots.push_back(std::move(rs));
    return true;
}

// Moves the slots into a job, slot 0 becoming rows 1, so each run needs its own add calls.
bool ReportRun::run(const QString &report, const QString &form)
{
    if (!ok)
        return false;
    PrintJob job;
    job.ReportFile = report;
    job.FormFile = form;
    job.setCount(int(m_slots.size()));
    for (size_t i = 0; i < m_slots.size(); ++i)
        job.setRows(int(i) + 1, std::move(m_slots[i]));
    m_slots.clear();
    return gReports->PrintReport(job) == PrintOutcome::Printed;
}

DispJep &ReportRun::engine() const { return *gReports->engine(); }

// Pages count from 1: page 1 reads pages.at(0), and page 0 gives missing.
QString ReportRun::text(int page, const QString &field, const QString &missing) const
{
    const QList<PrintedPage> &pages = engine().pages();
    const PrintedField *f = page >= 1 && page <= pages.size() ? pages.at(page - 1).field(field) : nullptr;
    return f ? f->text : missing;
}
