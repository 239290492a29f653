#pragma once

#include <QString>

// Where the XML converter's files lie and whether it offers a transfer.
namespace mdlZavConvGeneral {

// Base (the program folder when empty) + "XSD_SCHEMES/"; always ends in "/".
QString GetXsdSchemesDir(const QString &Base);
// The schemes folder + "XSL_SCHEMES", without a trailing "/".
QString GetXslSchemesDir(const QString &Base);

// The scheme whose schema declares the table as its root element (names
// compared without regard to case), in the case the folder gives it; "" when none.
QString GuessSchemeForTable(const QString &TableName);
// The scheme of an XML file, by its root element; "" when none or when the
// file does not load (the loader has told the user).
QString GuessSchemeForFile(const QString &FileName);
// The field that identifies a document of the scheme: "DECLGUID" for the
// preliminary information "qnpi", "ND" for every other scheme.
QString GetSchemeKeyField(const QString &SchemeId);

// Some transformation of the list matches the two patterns (no version test).
bool IsConvAvailable(const QString &SrcLike, const QString &DstLike);

} // namespace mdlZavConvGeneral
