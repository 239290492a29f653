#include "printing/host/JEPReportClass.h"

void JEPReportClass::RenewReports() {}
QString JEPReportClass::designerLibraryName() { return QStringLiteral("DES32.DLL"); }
QString JEPReportClass::DoGetDes32Path() const { return QString(); }
