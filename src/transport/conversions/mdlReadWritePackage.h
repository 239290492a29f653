#pragma once

#include <QString>

// Declarations from the document packages of the border-station program: the
// package's invoices make the goods, its SMGS the header.
namespace mdlReadWrite {

// Opens declaration declNd of the package, or builds a new one (also when
// declNd is no longer in the archive and the user agrees). True when the
// declaration was opened or built.
// *Cancelled tells a false that the user chose (a question answered No or Cancel) from a failure.
bool OpenOrCreateDeclByPackage(qint32 packageId, QString &declNd, bool *Cancelled = nullptr);
// The border station's database read as the transport-documents database for
// one build: the invoice pass, then the SMGS pass, and the declaration opens.
bool CreateDeclFromPackage(qint32 packageId, QString &nd);
// One pass over the package's documents of one type (1 SMGS, 2 invoice).
bool ConvertPackageDocsToGTD(qint32 packageId, int docType, QString &nd);
// The transit type code of a journey between two countries (numeric codes).
QString TransitTypeByCountries(const QString &departureCountry, const QString &destinationCountry,
                               const QString &defaultType);
// "СМГС", "Инвойс" or "".
QString PackageDocTypeName(int docType);

} // namespace mdlReadWrite
