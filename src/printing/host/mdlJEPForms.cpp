#include "printing/host/mdlJEP.h"

namespace mdlJEP {

void AdjustReportForm(int) {}
void RestoreReportForm(int) {}
void RestorePrintFiles() {}

} // namespace mdlJEP
