#pragma once

#include <memory>

class JEPReportClass;
class PrintRequestDispatch;
struct PrintJob;

// The answers to the print engine's requests, over the recordsets of the job the report object
// runs and the settings. The report object makes one when it loads the engine; given a job,
// they answer from that job instead (tests of the requests, outside a run).
std::unique_ptr<PrintRequestDispatch> MakeJepRequests(JEPReportClass &reports, const PrintJob *job = nullptr);
