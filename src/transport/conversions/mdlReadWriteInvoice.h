#pragma once

#include <QString>

class Recordset;

// Goods of a transit declaration from invoices of the transport-documents
// database (InvoicePrim with its InvoiceDop lines).
namespace mdlReadWrite {

// Each goods line of part 1 of invoice invoiceNd is merged into the first
// goods row of nd whose code begins with the line's code cut to codeLen (0:
// never), or makes a new row; places, containers, values and weights add up,
// and the header takes the invoice's totals, currency and sheets. Several
// invoices add up in one declaration. partiesMode -1 leaves the header's
// parties, invoiceNoMode -1 the goods' invoice numbers; with askMode the user
// places a line that matches no row. False when the invoice or the header is
// missing or the user cancelled at a lock.
bool ConvertInvoiceToGTD(const QString &nd, const QString &invoiceNd, int codeLen, int partiesMode, int invoiceNoMode,
                         int askMode);
// TotalPrice when the row has it and it is not 0, else Total.
double GetInvoiceTotal(const Recordset &invoiceHeader);
// The fifteen invoice columns of every goods row of nd emptied.
void ClearInvoiceDataInDeclCargoes(const QString &nd);
void ClearInvoiceDataInCargo(Recordset &goodsRow);
// The invoices of a border-station package into nd (a new declaration when
// nd is empty). True also when there is nothing to convert.
bool ConvertPackageInvoicesToGTD(qint32 packageId, QString &nd, int codeLen, int invoiceNoMode, int askMode);

} // namespace mdlReadWrite
