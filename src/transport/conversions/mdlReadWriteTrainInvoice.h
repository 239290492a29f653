#pragma once

#include <QList>
#include <QString>

#include <memory>

class Database;
class Recordset;

// Declarations of the railway declaration window: the header from the wagons,
// the goods from the invoices of their border-station package, then the
// wagon list and totals; or a sample copied and given the invoices' goods.
namespace mdlReadWrite {

// The wagons ids (TRAINS_VAG.ID) with their statement's columns; null when none could be read.
std::unique_ptr<Recordset> OpenChosenWagons(Database &transp, const QList<qint32> &ids);

// One declaration from the wagon rows (only the current one with perWagon)
// and the invoices of their package, merged by unifyLength digits of the code
// (0: none); a copy of sampleNd when one is given. keepNd: the number to take
// (the caller removed the declaration that had it), else a new one. The whole
// declaration is one archive transaction: written complete, or not at all.
// Its number goes into gLastAddedNd; false when none was made.
bool ConvertVagonsAndInvoiceToQen(Recordset &wagons, bool perWagon, int unifyLength, const QString &sampleNd,
                                  const QString &keepNd);

} // namespace mdlReadWrite
