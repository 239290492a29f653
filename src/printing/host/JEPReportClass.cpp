#include "printing/host/JEPReportClass.h"

#include "foundation/db/Recordset.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PrintRequests.h"
#include "printing/pages/PagesForm.h"

std::unique_ptr<JEPReportClass> gReports;

JEPReportClass::JEPReportClass() = default;
JEPReportClass::~JEPReportClass() = default;

void JEPReportClass::setExtJEPDirectory(const QString &folder)
{
    m_jepDirectory = folder;
}

QString JEPReportClass::GetJEPPath(const QString &, bool) const { return QString(); }

void JEPReportClass::setRptRSBound(short bound)
{
    m_rsBound = bound < 0 ? 0 : bound;
    m_rs.clear();
    m_rs.resize(m_rsBound + 1);
}

Recordset *JEPReportClass::rptRS(int index) const
{
    return index >= 1 && index < int(m_rs.size()) ? m_rs[index].get() : nullptr;
}

void JEPReportClass::setRptRS(int index, std::unique_ptr<Recordset> recordset)
{
    if (index >= 1 && index < int(m_rs.size()))
        m_rs[index] = std::move(recordset);
}

void JEPReportClass::LoadJEP() {}
void JEPReportClass::Reset(bool) { ReportId = -1; }
void JEPReportClass::PrintReport() {}
void JEPReportClass::setPageOutput(PageOutput *output) { m_output = output; }
void JEPReportClass::KillTmpLYD(int, int) {}
QString JEPReportClass::TmpLydPath(int) const { return QString(); }

PagesForm &JEPReportClass::pagesForm()
{
    if (!m_pagesForm)
        m_pagesForm = std::make_unique<PagesForm>();
    return *m_pagesForm;
}

void JEPReportClass::unloadPagesForm() { m_pagesForm.reset(); }
