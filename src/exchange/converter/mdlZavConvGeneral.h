#pragma once

#include <QString>

// Where the XML converter's files lie and whether it offers a transfer.
namespace mdlZavConvGeneral {

// Base (the program folder when empty) + "XSD_SCHEMES/"; always ends in "/".
QString GetXsdSchemesDir(const QString &Base);
// The schemes folder + "XSL_SCHEMES", without a trailing "/".
QString GetXslSchemesDir(const QString &Base);

// Some transformation of the list matches the two patterns (no version test).
bool IsConvAvailable(const QString &SrcLike, const QString &DstLike);

} // namespace mdlZavConvGeneral
