#include "printing/catalogue/PrintQEN.h"

namespace PrintQEN {

int ReportIndexOfForm(int, bool) { return 0; }
bool ExecuteAktDosmQueries() { return false; }
bool MakeBackSideText(bool) { return false; }
QString GetHostId() { return QStringLiteral("QEN"); }
QString CurrentNd() { return QString(); }

} // namespace PrintQEN
