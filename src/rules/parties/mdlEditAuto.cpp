/*
 * Copies the parties named in a customs document into the firms directory, either from the boxes
 * of an open window or from an archive row. A Party table pairs directory members with box or
 * column names, and a Reader hides which of the two sources supplies the text. The document kind
 * picks the tables and, through russianStores, a default store for consignor and consignees.
 * Run::store then settles Russian or foreign for the party at hand, builds its FirmInfo with
 * recordOf and passes it to mdlFirmsService. Both entry points share the tables, so a changed
 * field name affects windows and imports alike.
 */
#include "rules/parties/mdlEditAuto.h"

#include "reference/firms/mdlFirmsService.h"
#include "reference/info/mdlInfo.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"

#include "shell/app/UtilitiesShell.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"

#include <QDateTime>

#include <functional>
#include <initializer_list>

namespace mdlEditAuto {

namespace {

using F = FirmInfo;

// The party's fields and the boxes (or columns) they come from.
struct Mapping
{
    // A pointer to member, so one loop in recordOf can fill any QString member of FirmInfo;
    // members of another type cannot be mapped this way.
    QString FirmInfo::*member;
    const char *field;
};

// The tables below fill this struct by position, so the order of its members matters: a carrier
// passes nullptr for the tax number just to reach the flag after it.
struct Party
{
    QList<Mapping> fields;
    quint8 role;
    const char *ownTaxNumber = nullptr; // a receiver's own tax number: INN in the Russian store, FirmINN in the foreign one
    bool countryLookedUp = false;       // carrier and principal: the country code defaults to "643", the name comes from it
};

// The six identity document members go together; callers append them to a table because just the
// declaration parties, the carrier and the principal have such boxes.
QList<Mapping> documentOf(const char *code, const char *name, const char *series, const char *number,
                                const char *org, const char *date)
{
    return {{&F::DocCode, code}, {&F::DocName, name}, {&F::PassportSeries, series},
            {&F::PassportNumber, number}, {&F::DocOrg, org}, {&F::DocDate, date}};
}

Party declarationConsignor()
{
    Party p {{{&F::Name, "G022"}, {&F::Address, "G023"}, {&F::OKPO, "G021"}, {&F::INN, "M021"}, {&F::KPP, "KPP"},
              {&F::OGRN, "SenderOgrn"}, {&F::ITN, "SenderItn"}, {&F::RailStationCode, "STATIONOFF"},
              {&F::CountryCode, "G02_CountryCode"}, {&F::Country, "G02_CountryName"}, {&F::PostIndex, "G02_PostalCode"},
              {&F::Region, "G02_Region"}, {&F::City, "G02_City"}, {&F::Street, "G02_StreetHouse"}},
             FirmRole::Sender};
    p.fields << documentOf("G02_PersCardCode", "G02_PersCardName", "G02_PersCardSeries", "G02_PersCardNum",
                           "G02_PersCardOrg", "G02_PersCardDate");
    return p;
}

// M081 is kept out of the field list because its target member depends on the store, which is not
// known until russianParty has run. The consignor's number is an ordinary mapping and goes to INN
// in either store.
Party declarationConsignee()
{
    Party p {{{&F::Name, "G082"}, {&F::Address, "G083"}, {&F::OKPO, "G081"}, {&F::KPP, "RECEIV_KPP"},
              {&F::OGRN, "ReceivOgrn"}, {&F::ITN, "ReceivItn"}, {&F::RailStationCode, "RAILWAYST"},
              {&F::CountryCode, "G08_CountryCode"}, {&F::Country, "G08_CountryName"}, {&F::PostIndex, "G08_PostalCode"},
              {&F::Region, "G08_Region"}, {&F::City, "G08_City"}, {&F::Street, "G08_StreetHouse"}},
             FirmRole::Receiver, "M081"};
    p.fields << documentOf("G08_PersCardCode", "G08_PersCardName", "G08_PersCardSeries", "G08_PersCardNum",
                           "G08_PersCardOrg", "G08_PersCardDate");
    return p;
}

Party carnetConsignor()
{
    return {{{&F::Name, "G022"}, {&F::Address, "G023"}, {&F::INN, "INN"}, {&F::KPP, "KPP"}, {&F::OGRN, "OGRN"},
             {&F::ITN, "ITN"}, {&F::RailStationCode, "STATIONOFF"}, {&F::CountryCode, "Csgnor_CountryCode"},
             {&F::PostIndex, "Csgnor_PostalCode"}, {&F::Region, "Csgnor_Region"}, {&F::City, "Csgnor_City"},
             {&F::Street, "Csgnor_StreetHouse"}},
            FirmRole::Sender};
}

Party carnetConsignee()
{
    return {{{&F::Name, "G082"}, {&F::Address, "G083"}, {&F::OKPO, "G081"}, {&F::KPP, "KPP_RECEIV"}, {&F::OGRN, "OGRNR"},
             {&F::ITN, "ITNR"}, {&F::RailStationCode, "RAILWAYST"}, {&F::CountryCode, "Csgnee_CountryCode"},
             {&F::PostIndex, "Csgnee_PostalCode"}, {&F::Region, "Csgnee_Region"}, {&F::City, "Csgnee_City"},
             {&F::Street, "Csgnee_StreetHouse"}},
            FirmRole::Receiver, "INNR"};
}

// Serves the additional consignees of a carnet, whose boxes differ just by suffix (G082S, G082T).
// No country is mapped, so the store follows from the tax number or the default for the document
// kind.
Party carnetReceiver(const char *name, const char *address, const char *kpp, const char *inn)
{
    return {{{&F::Name, name}, {&F::Address, address}, {&F::KPP, kpp}}, FirmRole::Receiver, inn};
}

Party carnetCarrier()
{
    return {{{&F::Name, "G501"}, {&F::Address, "G502"}, {&F::INN, "INN_DRIVER"}, {&F::OGRN, "DRIVEROGRN"},
             {&F::ITN, "DRIVERITN"}, {&F::CountryCode, "DRIVE_ABC2"}, {&F::PostIndex, "Carrier_PostalCode"},
             {&F::Region, "Carrier_Region"}, {&F::City, "Carrier_City"}, {&F::Street, "Carrier_StreetHouse"}},
            FirmRole::Carrier, nullptr, true};
}

// With no country box in this table, a foreign default can be overturned just by a valid Russian
// number in INN.
Party destinationConsignor()
{
    return {{{&F::Name, "G022"}, {&F::Address, "G023"}, {&F::OKPO, "CODEOKPO"}, {&F::INN, "INN"}, {&F::OGRN, "OGRN"},
             {&F::ITN, "ITN"}, {&F::RailStationCode, "STATIONOFF"}},
            FirmRole::Sender};
}

Party destinationConsignee()
{
    return {{{&F::Name, "G082"}, {&F::Address, "G083"}, {&F::OKPO, "CODEOKPOR"}, {&F::OGRN, "OGRNR"}, {&F::ITN, "ITNR"},
             {&F::RailStationCode, "RAILWAYST"}},
            FirmRole::Receiver, "INNR"};
}

// The same box name can mean different things per kind: G021 is the INN here but the OKPO in
// declarationConsignor, so mappings must not be copied between tables unchecked.
Party exportConsignor()
{
    Party p {{{&F::Name, "G022"}, {&F::Address, "G023"}}, FirmRole::Sender};
    if (Utilities::IsVersionAtLeast450())
        p.fields << Mapping {&F::OKPO, "G024C"} << Mapping {&F::OGRN, "OGRN"} << Mapping {&F::INN, "G021"}
                 << Mapping {&F::KPP, "KPP"};
    return p;
}

// When the version check fails there is no tax number to read, and with no country mapped either,
// the default store passed by the caller decides alone.
Party exportConsignee()
{
    return {{{&F::Name, "G082"}, {&F::Address, "G083"}}, FirmRole::Receiver,
            Utilities::IsVersionAtLeast450() ? "G081" : nullptr};
}

Party carrier()
{
    Party p {{{&F::Name, "G501"}, {&F::Address, "G502"}, {&F::CountryCode, "DRIVE_ABC2"}, {&F::PostIndex, "G14_PostalCode"},
              {&F::Region, "G14_Region"}, {&F::City, "G14_City"}, {&F::Street, "G14_StreetHouse"}, {&F::INN, "INN_DRIVER"},
              {&F::KPP, "KPP_DRIVER"}, {&F::OGRN, "DRIVEROGRN"}, {&F::ITN, "DRIVERITN"}},
             FirmRole::Carrier, nullptr, true};
    p.fields << documentOf("G14_PersCardCode", "G14_PersCardName", "G14_PersCardSeries", "G14_PersCardNum",
                           "G14_PersCardOrg", "G14_PersCardDate");
    return p;
}

// Unlike the carrier, the principal has a country name box; its text wins, and the lookup by code
// happens just when that box is empty.
Party principal()
{
    Party p {{{&F::Name, "FAGENTNAME"}, {&F::Address, "FAGENTADDR"}, {&F::CountryCode, "FA_CountryCode"},
              {&F::Country, "FA_CountryName"}, {&F::PostIndex, "FA_PostalCode"}, {&F::Region, "FA_Region"},
              {&F::City, "FA_City"}, {&F::Street, "FA_StreetHouse"}, {&F::INN, "FA_INN"}, {&F::KPP, "FA_KPP"},
              {&F::OGRN, "FA_OGRN"}},
             FirmRole::Principal, nullptr, true};
    p.fields << documentOf("FA_PersCardCode", "FA_PersCardName", "FA_PersCardSeries", "FA_PersCardNum",
                           "FA_PersCardOrg", "FA_PersCardDate");
    return p;
}

// The name of a country by its numeric or its two-letter code.
QString countryName(const QString &code)
{
    if (code.isEmpty())
        return QString();
    bool numeric = false;
    // Only the success flag matters, the number itself is dropped: "643" is looked up as a numeric
    // code, "RU" as a letter code.
    code.toInt(&numeric);
    QString other;
    return mdlInfo::GetCountryName(code, !numeric, other);
}

// Compares exactly, so "ru" or " RU" does not match; russianParty trims and uppercases the code
// before asking.
bool isRussia(const QString &code) { return code == QLatin1String("RU") || code == QLatin1String("643"); }

// The control digit of a Russian tax number over the digits before it.
int controlDigit(const QString &digits, std::initializer_list<int> weights)
{
    // Needs at least as many digits as there are weights, which isRussianTaxNumber ensures by
    // checking the length first. For 123456789 with the ten-digit weights the sum is 279, 279 % 11
    // is 4, so 1234567894 passes. A remainder of 10 becomes 0 through the second modulo.
    int sum = 0;
    int i = 0;
    for (int weight : weights)
        sum += weight * digits.at(i++).digitValue();
    return sum % 11 % 10;
}

// A tax number of a Russian firm (10 digits) or person (12 digits) whose control digits agree.
bool isRussianTaxNumber(const QString &number)
{
    // Compares with '0' and '9' instead of using isDigit, so digits of other scripts are refused
    // too. An empty text passes this loop and is rejected by the length tests below.
    for (QChar ch : number)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    if (number.size() == 10)
        return controlDigit(number, {2, 4, 10, 3, 5, 9, 4, 6, 8}) == number.at(9).digitValue();
    // The eleventh digit is checked over the first ten, the twelfth over the first eleven, so the
    // second sum includes the first control digit. Both must agree.
    if (number.size() == 12)
        return controlDigit(number, {7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == number.at(10).digitValue()
            && controlDigit(number, {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8}) == number.at(11).digitValue();
    return false;
}

using Reader = std::function<QString(const QString &field)>;

// Builds the directory record in a fixed order: mapped fields, own tax number, then country
// defaults. The flag russianStore affects just where the own tax number lands, so russianParty can
// call this with true before the store is known.
FirmInfo recordOf(const Party &party, const Reader &read, bool russianStore)
{
    FirmInfo firm;
    for (const Mapping &m : party.fields)
        firm.*m.member = read(QLatin1String(m.field));
    if (party.ownTaxNumber)
        (russianStore ? firm.INN : firm.FirmINN) = read(QLatin1String(party.ownTaxNumber));
    // The code must be defaulted before the name is looked up: with both boxes empty the code
    // becomes "643" and the name is that of 643. Other parties keep an empty code, which
    // russianParty reads as "country not told".
    if (party.countryLookedUp) {
        if (firm.CountryCode.isEmpty())
            firm.CountryCode = QStringLiteral("643");
        if (firm.Country.isEmpty())
            firm.Country = countryName(firm.CountryCode);
    }
    firm.WorkingId = party.role;
    return firm;
}

// Bundles the source of the texts with the question settings of one pass. dontCheck is a
// reference, so the const methods can still hand back a changed value, and the caller's variable
// must outlive the Run.
struct Run
{
    Reader read;
    bool noQuestions;
    bool &dontCheck;

    // A party's own country, or else its Russian tax number, names its store; a party that
    // tells neither goes to the store of the document's regime.
    bool russianParty(const Party &party, bool regimeRussian) const
    {
        const FirmInfo probe = recordOf(party, read, true); // the own tax number lands in INN
        const QString country = probe.CountryCode.trimmed();
        // A stated country outranks the tax number: "kz" with a valid Russian number still goes to
        // the foreign store.
        if (!country.isEmpty())
            return isRussia(country.toUpper());
        // The number can only move a party to the Russian store. A missing or invalid one proves
        // nothing, so the default then decides.
        return isRussianTaxNumber(probe.INN.trimmed()) || regimeRussian;
    }

    void store(const Party &party, bool regimeRussian) const
    {
        const bool russian = russianParty(party, regimeRussian);
        // The party is read a second time because the probe always put the own tax number into
        // INN, while a foreign receiver needs it in FirmINN.
        FirmInfo firm = recordOf(party, read, russian);
        // a received file asks nothing, so it only adds firms and fills what the directory lacks
        const auto overwrite = noQuestions ? mdlFirmsService::Overwrite::EmptyOnly : mdlFirmsService::Overwrite::Allowed;
        if (russian)
            mdlFirmsService::SaveRusFirm(firm, true, noQuestions, dontCheck, nullptr, overwrite);
        else
            mdlFirmsService::SaveInoFirm(firm, true, noQuestions, dontCheck, nullptr, overwrite);
        PendingError::clear();
    }

    // Carrier and principal go by their country; a failure ends the step.
    void storeByCountry(const Party &party) const
    {
        PendingError::clear();
        // Read with the country default applied, so an empty country box makes the party Russian.
        // The value passed on is just the fallback; store examines the country again itself.
        const FirmInfo firm = recordOf(party, read, true);
        store(party, isRussia(firm.CountryCode));
        if (PendingError::isSet()) {
            ErrorHandle::ShowError();
            PendingError::clear();
        }
    }
};

// Which store takes the consignor (first) and the consignees (second).
QPair<bool, bool> russianStores(int kind)
{
    switch (kind) {
    case 0:
    case 5:
    case 11:
        return {true, false};
    case 1:
    case 6:
        return {false, true};
    case 2:
    case 7:
        return {false, false};
    case 3:
    case 8:
        return {true, true};
    default: {
        // an empty direction occurs in both lists, so both parties are foreign
        const QString direction = Utilities::CurrentTransitDirectionCode();
        // A direction found in a list makes that party foreign: "ИМ" gives a foreign consignor and
        // a Russian consignee, "ЭК" the reverse, "ТР" two foreign parties. A code in neither list
        // makes both Russian.
        return {!QStringLiteral("ИМ,ТР").contains(direction), !QStringLiteral("ЭК,ТР").contains(direction)};
    }
    }
}

// These three ranges do not overlap, and kinds outside them, apart from 11, store just the carrier
// and the principal. Destination kinds are absent from the switch in russianStores, so their
// stores follow the transit direction.
bool isDeclaration(int kind) { return kind >= 0 && kind <= 3; }
bool isCarnet(int kind) { return kind >= 5 && kind <= 8; }
bool isDestination(int kind) { return kind == 9 || kind == 10 || kind == 14; }

void carrierAndPrincipal(const Run &run)
{
    run.storeByCountry(carrier());
    run.storeByCountry(principal());
}

QString textOfValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // Archive dates must become plain day text, since FirmInfo members such as DocDate are
    // strings; the time part is dropped.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// The reader holds a reference and returns values of the row the recordset stands on at the time
// of the call, so the recordset must outlive it. A column the table lacks reads as empty, which
// lets one Party table serve recordsets with different columns.
Reader recordReader(const Recordset &row)
{
    return [&row](const QString &field) {
        return row.hasField(field) ? textOfValue(row.value(field)) : QString();
    };
}

} // namespace

void SaveFirmsAttrib(QWidget *form, bool &dontCheck)
{
    if (!form)
        return;
    GrafaClass boxes(form);
    // Both runs refer to the same dontCheck, so a choice made while storing the consignor also
    // holds for the carrier and the principal. The readers capture local objects and must not be
    // kept after this function returns.
    const Run parties {[&boxes](const QString &field) { return boxes.Value(field); }, false, dontCheck};
    const Run boxTexts {[form](const QString &field) { return GrafaUtilities::GetGrafaText(field, form); }, false,
                        dontCheck};
    const int kind = Utilities::MainFormDocId();
    const auto [consignorRussian, consigneeRussian] = russianStores(kind);
    if (isDeclaration(kind)) {
        parties.store(declarationConsignor(), consignorRussian);
        parties.store(declarationConsignee(), consigneeRussian);
        carrierAndPrincipal(boxTexts);
    } else if (isCarnet(kind)) {
        parties.store(carnetConsignor(), consignorRussian);
        parties.store(carnetConsignee(), consigneeRussian);
        // The additional consignee counts just while its box is shown, so text left in a hidden
        // box is not stored.
        if (boxes.Visible(QStringLiteral("G082S")))
            parties.store(carnetReceiver("G082S", "G083S", "GKPPS", "GINNS"), consigneeRussian);
        if (boxes.Visible(QStringLiteral("G082T")))
            parties.store(carnetReceiver("G082T", "G083T", "GKPPT", "GINNT"), consigneeRussian);
        parties.storeByCountry(carnetCarrier());
    } else if (isDestination(kind)) {
        parties.store(destinationConsignor(), consignorRussian);
        parties.store(destinationConsignee(), consigneeRussian);
        carrierAndPrincipal(boxTexts);
    } else if (kind == 11) {
        parties.store(exportConsignor(), true);
        parties.store(exportConsignee(), false);
    } else {
        carrierAndPrincipal(boxTexts);
    }
}

namespace {

// Consignor and consignee of an imported carnet are taken from the consignment rows, not the
// header, so each row can add its own pair. The caller has already checked that the archive is
// open.
void carnetConsignments(int kind, const QString &nd, bool &dontCheck)
{
    Database *db = gArchiveDb.get();
    std::unique_ptr<Recordset> rows;
    const QString key = Utilities::KeyFieldName(kind);
    if (!zavUtilitiesDB::OpenRecordsetSafe(*db, rows,
                                           QStringLiteral("SELECT * FROM jTIR_XX_CSGNT WHERE (%1 = ?1) ORDER BY COUNTER").arg(key),
                                           QStringLiteral("при выборке партий из декларации МДП (") + nd + QLatin1Char(')'),
                                           false, Recordset::Snapshot, false, {nd}))
        return;
    const auto [consignorRussian, consigneeRussian] = russianStores(kind);
    for (bool more = rows->moveFirst(); more && !rows->isEOF(); more = rows->moveNext()) {
        // Made anew for each row but on the shared dontCheck; its reader sees the current row, so
        // both parties must be stored before moveNext.
        const Run consignment {recordReader(*rows), true, dontCheck};
        consignment.store(carnetConsignor(), consignorRussian);
        consignment.store(carnetConsignee(), consigneeRussian);
    }
}

} // namespace

void SaveFirmsAttribOfImported(int kind, const QString &nd)
{
    Database *db = gArchiveDb.get();
    if (!db || !db->isOpen())
        return;
    std::unique_ptr<Recordset> header;
    // The key column name depends on the kind and is built into the SQL text, while the document
    // number is bound as ?1.
    const QString sql = mdlGoods::BuildDocumentSelect(kind, Utilities::KeyFieldName(kind) + QStringLiteral(" = ?1"), false,
                                                       QStringLiteral("*"));
    if (!zavUtilitiesDB::OpenRecordsetSafe(*db, header, sql, QStringLiteral("при выборке декларации (") + nd + QLatin1Char(')'),
                                           false, Recordset::Snapshot, false, {nd})
        || header->isEmpty())
        return;
    header->moveFirst();
    // Exists because the saving calls require a reference; no questions are asked in this pass,
    // and the value is discarded at the end.
    bool dontCheck = false;
    const Run row {recordReader(*header), true, dontCheck};
    const auto [consignorRussian, consigneeRussian] = russianStores(kind);
    if (isDeclaration(kind) || isDestination(kind)) {
        const bool declaration = isDeclaration(kind);
        row.store(declaration ? declarationConsignor() : destinationConsignor(), consignorRussian);
        row.store(declaration ? declarationConsignee() : destinationConsignee(), consigneeRussian);
        carrierAndPrincipal(row);
    } else if (isCarnet(kind)) {
        // No window exists here to ask about visibility, so a non-empty name tells that the
        // additional consignee is present.
        if (!row.read(QStringLiteral("G082S")).isEmpty())
            row.store(carnetReceiver("G082S", "G083S", "GKPPS", "GINNS"), consigneeRussian);
        if (!row.read(QStringLiteral("G082T")).isEmpty())
            row.store(carnetReceiver("G082T", "G083T", "GKPPT", "GINNT"), consigneeRussian);
        row.storeByCountry(carnetCarrier());
        carnetConsignments(kind, nd, dontCheck);
    } else if (kind == 11) {
        // Same stores as russianStores gives for kind 11: consignor Russian, consignee foreign.
        // They remain defaults, so a valid Russian tax number still moves the consignee to the
        // Russian store.
        row.store(exportConsignor(), true);
        row.store(exportConsignee(), false);
    } else {
        carrierAndPrincipal(row);
    }
}

} // namespace mdlEditAuto
