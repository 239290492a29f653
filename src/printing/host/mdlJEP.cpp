#include "printing/host/mdlJEP.h"

#include "printing/host/JEPReportClass.h"

namespace mdlJEP {

void InitPrintEngine() { gReports = std::make_unique<JEPReportClass>(); }
void FreePrintEngine() { gReports.reset(); }

} // namespace mdlJEP
