#pragma once

#include <QString>

class Database;
class Field;
class Recordset;

// The header of a transit declaration from one railway document of the
// transport-documents database: an SMGS waybill (17), an internal railway
// waybill (28) or an export shipping instruction (29).
namespace mdlReadWrite {

// Parties, countries from the stations, the border station and the customs
// offices, the wagons as transport means of boxes 18 (and 21 when the user
// shows it), rail as the transport mode, the document number into every goods
// row and, of an SMGS, the packaging. False when the document or the header
// is missing or the user cancelled at a lock.
bool ConvertRailDocToGTD(int kind, const QString &nd, qint32 docId);

// The packaging kinds of the SMGS's cargo lines but containers, joined by ", ",
// into every goods row of nd. True also when there is nothing to write.
bool ConvertSMGSPackagingToQEN(Database &transpDb, qint32 docId, const QString &nd);

// The digits of the code after label in text ("ОКПО 123" gives "123"); a blank ends the code.
QString ExtractCodeAfterLabel(const QString &text, const QString &label);
// The first run of six digits of a text longer than six characters; "" when none.
QString StationCodeFromText(const QString &text);
// The letter code after the party's name, when the setting asks for it.
void AddCountryToPartyName(const Field &field, const QString &countryName, const QString &letterCode);
// The station's name, railway and "(code)", the empty ones left out, joined by blanks.
QString StationText(const QString &stationCode, const QString &stationName);
// A line with the station's name, railway and code after the address, when the setting asks for it.
void AddStationToPartyAddress(const Field &field, const QString &stationCode, const QString &stationName);
// The country of the railway that owns the wagons (WOWNER of the current wagon) into boxes 18 and 21.
void SetVehicleCountryFromWagonOwner(Recordset *wagons, Recordset &header);
// The customs office of the border station RailwaySt into box A and the office of destination.
void FillCustomsOfficesFromStation(Recordset &header);

} // namespace mdlReadWrite
