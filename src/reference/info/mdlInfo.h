#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Database;

// The small look-ups of the reference database (NSI.db) that turn codes into
// names and back: countries, customs offices, units, currencies and railway
// stations. Every look-up answers an empty text (0, false) when nothing is
// found or the data cannot be read, and none of them fails to its caller; the
// keys are bound values, so no text typed into a box can change a statement.
namespace mdlInfo {

// --- one value of a reference table ---

// The result field of the first row of the table whose key field equals the
// key value (as text for a text field, as a number for another), with the
// extra condition (Jet SQL) when one is given; "" when there is none. A table
// with a " New" edition (the union's tables of 2011) is read in that edition.
// With fieldNames and values both given, the named fields of that row are
// copied into values (same order). db: the reference database when null.
QString GetNsiValue(const QString &table, const QString &keyField, const QString &keyValue,
                    const QString &resultField, const QString &extraCondition = QString(), Database *db = nullptr,
                    const QStringList &fieldNames = {}, QVariantList *values = nullptr);

// --- customs offices ---

// 5 for the years up to 2001, else 8.
int CustomsCodeLen();
// "KODT" while the codes have 5 characters, else "CODE".
QString CustomsCodeField();
QString GetCustomsName(const QString &code);
QString GetCustomsAddress(const QString &code);
QString GetCustomsPhone(const QString &code);
QString GetCustomsCode(const QString &name);
// The office's country; for an office the classifier does not know, the
// country whose code pattern the code has ("BY", "KZ", "KG"), else "RU".
QString GetCustomsCountry(const QString &code);
// A 5-character code in 8 characters or back, among the offices in force;
// an empty code as it is, any other length "".
QString ConvertCustomsCode(const QString &code);
// Converts a code whose length does not fit the target field (5 for 8, 8 for
// 5), asking first when ask is set and no answer is remembered; true with
// newCode when a code came out.
bool ConvertCustomsCodeLen(const QVariant &value, const QString &fieldName, int targetFieldSize, QString &newCode,
                           const QString &documentName, bool ask);
// Forgets the answer remembered by ConvertCustomsCodeLen (each disk write asks again).
void ResetConvertCustomsCodeAnswer();
// The offices serving a station: one gives its code and count 1; several give
// "" and their count; none "" and 0. officesOnly leaves the customs houses out;
// customsCode and customsPart narrow to one office or one customs house (with
// a part given and offices found, the part itself is the answer).
QString GetStationCustoms(const QString &country, const QString &stationCode, bool officesOnly,
                          const QString &customsCode, const QString &customsPart, int &count);

// --- countries ---

// The numeric code of the country of this short name, and its letters into abc2.
QString GetCountryByName(const QString &name, QString &abc2);
// The numeric code of the country of these letters, and its name into name.
QString GetCountryByAbc2(const QString &abc2, QString &name);
// The letters of the country of this numeric code, and its name into name.
QString GetCountryAbc2(const QString &kod, QString &name);
// The name of the country by its letters (byAbc2) or numeric code, the other code into other.
QString GetCountryName(const QString &key, bool byAbc2, QString &other);
// Keeps the numeric and the letter code of a country in step: 1 when kod was
// filled from abc2, 2 when abc2 was filled from kod, 0 when nothing changed.
// prefer 1 or 2 forces that direction when both are given.
int SyncCountryCodes(QString &kod, QString &abc2, int prefer = 0);
// Direction 1: code from letters (true when code changed); direction 2:
// letters from code (true when new, non-empty letters came). Countries, or
// currencies with isCurrency.
bool SyncCodeAndAbc(QString &code, QString &letters, int direction, bool isCurrency);

// --- units and currencies ---

QString GetUnitName(const QString &code);
QString GetValutaBuk(const QString &kod);
// The currency's twin of SyncCountryCodes: the target takes the looked-up
// value, and the answer is the direction whenever the target is filled afterwards.
int SyncValutaCodes(QString &kod, QString &buk, int direction = 0);

// --- railway stations ---

// The station's five-character key: the first five of six characters, five as
// they are, four with "0" in front, "" for any other length.
QString StationCode5(const QString &code);
QString GetStationName(const QString &stationCode);
QString GetStationCountry(const QString &stationCode);
QString GetLandCountry(const QString &landId);
// The railway of the station: its abbreviation (abbr) or its name.
QString GetStationRoad(const QString &stationCode, bool abbr);
// The border station of a customs station; the code itself when none is mapped; "" for a code of no valid form.
QString GetStationCodeOnBorder(const QString &stationCode);

} // namespace mdlInfo
