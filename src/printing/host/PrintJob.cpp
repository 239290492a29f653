/*
 * Stores a job's recordsets in a vector and maps the 1-based numbers of the callers to it: rows(1)
 * reads element 0, and a number outside 1 to count() gives nullptr.
 */
#include "printing/host/PrintJob.h"

#include "foundation/db/Recordset.h"

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;
PrintJob::PrintJob(PrintJob &&) noexcept = default;
PrintJob &PrintJob::operator=(PrintJob &&) noexcept = default;

void PrintJob::setCount(int count)
{
    m_rows.resize(size_t(count < 0 ? 0 : count));
}

Recordset *PrintJob::rows(int n) const
{
    return n >= 1 && n <= count() ? m_rows[size_t(n - 1)].get() : nullptr;
}

void PrintJob::setRows(int n, std::unique_ptr<Recordset> rows)
{
    // For a number out of range the call changes nothing, and the recordset handed over is
    // destroyed with the parameter.
    if (n >= 1 && n <= count())
        m_rows[size_t(n - 1)] = std::move(rows);
}
