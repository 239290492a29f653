#pragma once

#include <QString>

// Declarations from international waybills of the transport-documents
// database: kinds 17 (SMGS), 30 (CMR) and 31 (air waybill); 32 (baggage
// statement) comes only with a letter.
namespace mdlReadWrite {

// "Конвертировать из международной накладной": the kind asked, one waybill
// chosen in the journal, a new declaration of the current journal made from
// its cargo and header in one archive transaction and opened. False when
// nothing was made.
bool ConvertFromWaibillOnly();

// The cargo lines of the waybill as goods rows of nd: a line with a gross
// weight (and the first line) starts an item, the others continue its
// description. True also when the waybill has no cargo lines.
bool ConvertWaybillCargoToQEN(int kind, const QString &nd, qint32 docId);

// Parties, carrier, vehicle and transport mode of a CMR (30), an air waybill
// (31) or a baggage statement (32) into the header of nd, the document
// number into every goods row. False for another kind or a missing row.
bool ConvertCmrAirBaggageToGTD(int kind, const QString &nd, qint32 docId);

} // namespace mdlReadWrite
