#pragma once

#include <memory>

class JEPReportClass;
class PrintRequestDispatch;

// The answers to the print engine's requests, over the report object's
// recordsets and settings. The report object makes one when it loads the engine.
std::unique_ptr<PrintRequestDispatch> MakeJepRequests(JEPReportClass &reports);
