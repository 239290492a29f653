#pragma once

#include "foundation/db/Recordset.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageOutput.h"

#include <QString>

#include <memory>
#include <vector>

// The program's report object (gReports) on a copy of the shipped print folder,
// its sheets written to a PDF file and the page-range dialog answered "все": a
// report runs with the program's own answers to the engine, over the recordsets
// a test opens in the slots the print dialog fills. The settings the answers
// read are the program's defaults (workplace "01", dates "dd.mm.yy", addresses
// with the country's name) while the object lives.
class ReportRun
{
public:
    explicit ReportRun(const QString &folder);
    ~ReportRun();
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    bool ok = false;
    QString jep, rpt, lyd;

    // Opens source (a stored query or a SELECT) of db into the next slot; false when it does not open.
    bool add(Database &db, const QString &source, const QVariantList &values = {});
    // Runs report with form over the slots added since the last run; true when the engine built its sheets.
    bool run(const QString &report, const QString &form);

    DispJep &engine() const;
    // The text of a field of a printed page, or `missing` without such a page or field.
    QString text(int page, const QString &field, const QString &missing) const;

private:
    QString m_savedWorkPlace;
    bool m_savedFullYear = false, m_savedCountryCode = false, m_savedCountryName = false;
    std::unique_ptr<PdfOutput> m_output;
    std::vector<std::unique_ptr<Recordset>> m_slots;
};
