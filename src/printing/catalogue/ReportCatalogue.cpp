#include "printing/catalogue/ReportCatalogue.h"

std::array<ReportInfo, kReportCatalogueSize> gReportCatalogue;

void InitReports() {}
void SetupRptObject(int, int) {}
void BindReportQueries(int, const QString &) {}
