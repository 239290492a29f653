#pragma once

#include <QString>

class Database;
class Recordset;

// The rules of the IE015 transit declaration that the form, the numbering and
// the file exchange share: the 14-digit document number, the tax code of a
// party (INN "\" KPP in the exchange records, two columns in the header
// table), the link of a country limitation to its guarantee and the copying
// of the consignor and consignee between two records.
namespace mdlIE15 {

// True when a header other than the row with id holds the number (letter
// case ignored); false also when the archive cannot be asked.
bool IE015NumberTaken(Database &db, const QString &number, qint64 id = 0);
// A free new number: the greatest header ID + 1, as 14 digits, raised until
// free; "" after a message when the counter overflows.
QString NextIE015Number(Database &db);

// The exchange column of a party's tax code: "AUTHCNSEE" for "ACNSEE", else party + "TINID".
QString PartyTaxField(const QString &party);
// INN + "\" + KPP; "" when both are empty.
QString JoinInnKpp(const QString &inn, const QString &kpp);
// The text before the first "\" is the INN, the text after it the KPP; a
// text without one is the INN alone.
void SplitInnKpp(const QString &text, QString &inn, QString &kpp);

// Header columns party + "INN" / "KPP" from the exchange record's tax codes
// (parties whose tax column the exchange record lacks are skipped), and back.
void SplitPartyTaxCodes(Recordset &header, Recordset &exchange);
void JoinPartyTaxCodes(Recordset &header, Recordset &exchange, bool alwaysUpCase);

// Sets ID_GARANT of the current (new) country-limitation row to the ID of
// its document's guarantee with the same GRNID (the caller stores the row);
// the archive db holds the guarantees.
void LinkCountryLimitToGuarantee(Recordset &limitation, Database &db);

// Copies the consignor and consignee columns present in both records.
void CopyConsignorConsignee(Recordset &source, Recordset &target, bool alwaysUpCase);

} // namespace mdlIE15
