/*
 * Fills the header, transport means and goods fields of a declaration from one railway document.
 * ConvertRailDocToGTD runs convert inside a ConversionWrite; convert reads the source row, opens
 * the header for editing and hands both from step to step. The steps talk through the header: the
 * stations set the countries, the countries feed the party names and the vehicle country, and box
 * 21 is copied from box 18 at the end, so their order matters. Column names come from a table per
 * document kind, which lets the kinds share most of the code. The header is saved once, after the
 * transport means are inserted, and the goods rows are updated after that.
 */
#include "transport/conversions/mdlReadWriteRailDoc.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/info/mdlInfo.h"
#include "rules/offices/DestinationCustoms.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"

#include <QStringList>

namespace mdlReadWrite {

using namespace ConversionFields;

namespace {

const QString kRussia = QStringLiteral("643");

// The source columns of one kind of railway document ("" where it has none).
struct RailKind
{
    QString table, wagons, wagon;
    QString consignorName, consignorAddress, consignorCode;
    QString consigneeName, consigneeAddress, consigneeCode;
    QString destination, departure;
};

// The records are static, so the pointer stays valid after the call. Null for an unlisted kind
// makes convert stop before it reads anything.
const RailKind *railKind(int kind)
{
    static const RailKind smgs {QStringLiteral("SMGS"), QStringLiteral("SMGS_VAGONS"), QStringLiteral("VAGON"),
                                QStringLiteral("G1_1"), QStringLiteral("G1_2"), QStringLiteral("G1_OKPO"),
                                QStringLiteral("G5_1"), QStringLiteral("G5_2"), QStringLiteral("G5_OKPO"),
                                QStringLiteral("G8_3"), QStringLiteral("G3_1")};
    static const RailKind internal {QStringLiteral("INTERNAL_RWB"), QStringLiteral("INTERNAL_RWB_VAGONS"),
                                    QStringLiteral("NUM"), QStringLiteral("EXP_NAME"), QStringLiteral("EXP_ADDR"),
                                    QStringLiteral("EXP_OKPO"), QStringLiteral("IMP_NAME"), QStringLiteral("IMP_ADDR"),
                                    QStringLiteral("IMP_OKPO"), QStringLiteral("DRS_CODE_S"),
                                    QStringLiteral("SRC_S_CODE")};
    // This kind has no station columns; convert skips both station steps for it, and fillCountries
    // reads the destination country from the document itself.
    static const RailKind instruction {QStringLiteral("EXP_INSTR_HEADER"), QStringLiteral("EXP_INSTR_APPENDIX"),
                                       QStringLiteral("VAGON_N"), QStringLiteral("EXP_NAME"), QString(), QString(),
                                       QStringLiteral("IMP_NAME"), QStringLiteral("IMP_ADDR"), QString(), QString(),
                                       QString()};
    switch (kind) {
    case 17: return &smgs;
    case 28: return &internal;
    case 29: return &instruction;
    default: return nullptr;
    }
}

// One lookup serves both results: the name is returned, and the two-letter code goes to letters
// when the caller wants it.
QString countryName(const QString &code, QString *letters = nullptr)
{
    QString name;
    const QString abc2 = mdlInfo::GetCountryAbc2(code, name);
    if (letters)
        *letters = abc2;
    return name;
}

// The numeric code of a country the reference names by its letters ("" when it knows none).
QString numericCountry(const QString &letters)
{
    QString name;
    return letters.isEmpty() ? QString() : mdlInfo::GetCountryByAbc2(letters, name);
}

// The numeric code of the country of a railway station.
QString stationCountry(const QString &station)
{
    return numericCountry(mdlInfo::GetStationCountry(station));
}

// A column the kind lacks, a field missing from the row and a null all leave the header's value as
// it was.
void copyParty(const Recordset &source, Recordset &header, const QString &from, const QString &to, bool oneLine)
{
    if (from.isEmpty() || !source.hasField(from))
        return;
    const QVariant v = source.value(from);
    if (!v.isNull())
        put(header, to, v, oneLine);
}

// An empty code and taxpayer number of a party come from the labels in its name.
void codesFromName(Recordset &header, const QString &name, const QString &code, const QString &taxpayer)
{
    if (text(header, code).trimmed().isEmpty())
        put(header, code, ExtractCodeAfterLabel(text(header, name), QStringLiteral("ОКПО")));
    if (text(header, taxpayer).trimmed().isEmpty())
        put(header, taxpayer, ExtractCodeAfterLabel(text(header, name), QStringLiteral("ИНН")));
}

// Name and code are copied before codesFromName runs, since it searches the name and fills a code
// only where the document gave none. For kind 29, which has no code columns, the name is the sole
// source.
void copyParties(const Recordset &source, Recordset &header, const RailKind &k)
{
    copyParty(source, header, k.consignorName, QStringLiteral("G022"), true);
    copyParty(source, header, k.consignorAddress, QStringLiteral("G023"), true);
    copyParty(source, header, k.consignorCode, QStringLiteral("G021"), false);
    codesFromName(header, QStringLiteral("G022"), QStringLiteral("G021"), QStringLiteral("M021"));
    copyParty(source, header, k.consigneeName, QStringLiteral("G082"), true);
    copyParty(source, header, k.consigneeAddress, QStringLiteral("G083"), true);
    copyParty(source, header, k.consigneeCode, QStringLiteral("G081"), false);
    codesFromName(header, QStringLiteral("G082"), QStringLiteral("G081"), QStringLiteral("M081"));
}

// The station of the Russian railways last on the SMGS's route; "" when none.
QString routeBorderStation(Database &transp, qint32 docId)
{
    // Descending order puts the last matching stop first, so reading one row is enough.
    const auto rs = Recordset::open(transp,
                                    QStringLiteral("SELECT G07 FROM SMGS_STATIONS WHERE DOC_ID = ? AND "
                                                   "((ROAD_KOD like '*РЖД*') OR (ROAD_KOD like '*20*')) ORDER BY [No] DESC"),
                                    Recordset::Snapshot, {docId});
    QString station;
    if (rs && rs->hasCurrent())
        station = text(*rs, QStringLiteral("G07")).trimmed();
    // After an error the user is told and "" is returned, which the caller treats like a route
    // without such a station.
    ErrorHandle::ShowPendingError();
    return station;
}

// A Russian destination goes into the station fields, another one into the consignee's address.
// For an SMGS that does not end in Russia, the station fields are taken from the route instead.
void fillDestination(Database &transp, const Recordset &source, Recordset &header, int kind, qint32 docId,
                     const RailKind &k)
{
    const QString s = text(source, k.destination).trimmed();
    QString c;
    if (!s.isEmpty()) {
        c = stationCountry(s);
        // A station of unknown country leaves the header's country fields untouched, and below it
        // is handled like a foreign one.
        if (!c.isEmpty()) {
            QString letters;
            put(header, QStringLiteral("G17C"), c);
            put(header, QStringLiteral("G17B"), countryName(c, &letters));
            put(header, QStringLiteral("G17C_ABC2"), letters);
        }
        if (c == kRussia) {
            put(header, QStringLiteral("RailwaySt"), s);
            put(header, QStringLiteral("RWSNAME"), mdlInfo::GetStationName(s));
        } else {
            AddStationToPartyAddress(Field(header, QStringLiteral("G083")), s, mdlInfo::GetStationName(s));
        }
    }
    // Also true when the document names no destination station, because c is then still empty.
    if (kind == 17 && c != kRussia) {
        const QString border = routeBorderStation(transp, docId);
        if (!border.isEmpty()) {
            put(header, QStringLiteral("RailwaySt"), border);
            put(header, QStringLiteral("RWSNAME"), mdlInfo::GetStationName(border));
        }
    }
    // Comes last because the search reads the country letters and the station that the lines above
    // may have set.
    FillCustomsOfficesFromStation(header);
}

void fillDeparture(const Recordset &source, Recordset &header, int kind, const RailKind &k)
{
    QString t = text(source, k.departure).trimmed();
    // An SMGS without a station code may still carry it inside the free text of G3.
    if (kind == 17 && t.isEmpty())
        t = StationCodeFromText(text(source, QStringLiteral("G3")));
    if (t.isEmpty())
        return;
    const QString c = stationCountry(t);
    if (!c.isEmpty()) {
        QString letters;
        put(header, QStringLiteral("G15C"), c);
        put(header, QStringLiteral("G15"), countryName(c, &letters));
        put(header, QStringLiteral("G15C_ABC2"), letters);
    }
    // A departure station outside Russia, or of unknown country, is added to the consignor's
    // address, which copyParties has already filled.
    if (c != kRussia)
        AddStationToPartyAddress(Field(header, QStringLiteral("G023")), t, mdlInfo::GetStationName(t));
}

// For an SMGS the countries are already in the header from the stations, and only the party names
// are completed. For the other kinds the departure is set to Russia, replacing what fillDeparture
// may have found.
void fillCountries(const Recordset &source, Recordset &header, int kind)
{
    if (kind == 17) {
        if (text(header, QStringLiteral("G15C")) != kRussia)
            AddCountryToPartyName(Field(header, QStringLiteral("G022")), text(header, QStringLiteral("G15")),
                                  text(header, QStringLiteral("G15C_ABC2")));
        if (text(header, QStringLiteral("G17C")) != kRussia)
            AddCountryToPartyName(Field(header, QStringLiteral("G082")), text(header, QStringLiteral("G17B")),
                                  text(header, QStringLiteral("G17C_ABC2")));
        return;
    }
    QString letters;
    countryName(kRussia, &letters);
    put(header, QStringLiteral("G15C"), kRussia);
    put(header, QStringLiteral("G15"), QStringLiteral("РОССИЯ"));
    put(header, QStringLiteral("G15C_ABC2"), letters);
    if (kind == 29) {
        put(header, QStringLiteral("G17C"), value(source, QStringLiteral("IMP_CNTRY1")));
        put(header, QStringLiteral("G17B"), value(source, QStringLiteral("IMP_CNTRY")));
        QString destination;
        // The letters are looked up from the code put just above, as the document supplies only
        // code and name.
        countryName(text(header, QStringLiteral("G17C")), &destination);
        put(header, QStringLiteral("G17C_ABC2"), destination);
    }
}

// An SMGS has containers when G18 is not blank, kind 28 when DOC_MODE is 2; kind 29 always gives
// "0".
QString containerFlag(const Recordset &source, int kind)
{
    bool containers = false;
    if (kind == 17)
        containers = !text(source, QStringLiteral("G18")).trimmed().isEmpty();
    else if (kind == 28)
        containers = mdlDecimalInString::ToDouble(value(source, QStringLiteral("DOC_MODE"))) == 2;
    return containers ? QStringLiteral("1") : QStringLiteral("0");
}

// The wagons of the document not yet among the transport means of box ngr of nd.
bool addTransportMeans(const QString &ngr, const QString &nd, const QString &flag, const QString &table,
                       const QString &column, qint32 docId, Recordset &wagons)
{
    const QString place = QStringLiteral("ConvertRailDocToGTD");
    if (ConversionWrite::transpAttached()) {
        // The transport-documents file is read by SQLite itself: the names are those of the kind table above.
        const QString sql =
            QStringLiteral("INSERT INTO GTDDKD (ND, NGR, G19, VIDTRANS, NTRANS) "
                           "SELECT ?1, ?2, ?3, '20', w.NTRANS FROM (SELECT %2 AS NTRANS, MIN(rowid) AS FIRST_ROW "
                           "FROM transp.%1 WHERE DOC_ID = ?4 AND %2 IS NOT NULL GROUP BY %2) AS w "
                           "WHERE NOT EXISTS (SELECT 1 FROM GTDDKD AS d WHERE d.ND = ?1 AND d.NGR = ?2 "
                           "AND d.NTRANS = w.NTRANS) ORDER BY w.FIRST_ROW")
                .arg(table, column);
        return WriteStep([&] { return gArchiveDb->executeScript(sql, {nd, ngr, flag, docId}); }, place);
    }
    // Without the file attached (the firms database standing in for it): the wagons read, each bound.
    QStringList seen;
    // Starts from the first row each time, because fillWagons may pass the same recordset again
    // for box 21.
    for (wagons.moveFirst(); !wagons.isEOF(); wagons.moveNext()) {
        const QString number = text(wagons, column);
        // Takes over the work of GROUP BY in the statement above: a number that differs only in
        // letter case counts as a repeat.
        if (seen.contains(number, Qt::CaseInsensitive))
            continue;
        seen << number;
        const bool go = WriteStep([&] {
            return gArchiveDb->execute(
                QStringLiteral("INSERT INTO GTDDKD (ND, NGR, G19, VIDTRANS, NTRANS) SELECT ?, ?, ?, '20', ? "
                               "WHERE NOT EXISTS (SELECT 1 FROM GTDDKD WHERE ND = ? AND NGR = ? AND NTRANS = ?)"),
                {nd, ngr, flag, number, nd, ngr, number});
        }, place);
        if (!go)
            return false;
    }
    return true;
}

// Counts all box 18 rows of the declaration, including those from documents converted earlier, so
// the number is the total and not this document's share. A failed query gives 0.
int countTransportMeans(const QString &nd)
{
    const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND NGR = '18'"),
                                    Recordset::Snapshot, {nd});
    const int n = rs && rs->hasCurrent() ? rs->value(0).toInt() : 0;
    ErrorHandle::ShowPendingError();
    return n;
}

// Steps 10 to 12: false when the user cancelled at a lock.
bool fillWagons(Database &transp, const Recordset &source, Recordset &header, int kind, const QString &nd,
                qint32 docId, const RailKind &k, const QString &flag)
{
    QString table = k.wagons;
    QString column = k.wagon;
    if (kind == 28) {
        const int mode = int(mdlDecimalInString::ToDouble(value(source, QStringLiteral("DOC_MODE"))));
        // In modes 3 and 4 the wagons have a table of their own; in the others the wagon number
        // stands in the document's row, so that row is read as a list of one.
        if (mode != 3 && mode != 4) {
            table = QStringLiteral("INTERNAL_RWB");
            column = QStringLiteral("VAG_NUM");
        }
    }
    const auto wagons = Recordset::open(transp, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE DOC_ID = ? AND ")
                                                    + column + QStringLiteral(" IS NOT NULL"),
                                        Recordset::Snapshot, {docId});
    ErrorHandle::ShowPendingError();
    if (wagons && wagons->hasCurrent()) {
        // The vehicle country is taken from the owner of the last wagon, as
        // SetVehicleCountryFromWagonOwner reads the current row. The wagon number below comes from
        // the first, hence the move back.
        wagons->moveLast();
        if (kind == 17)
            SetVehicleCountryFromWagonOwner(wagons.get(), header);
        else
            put(header, QStringLiteral("G182"), value(header, QStringLiteral("G15C")));
        wagons->moveFirst();
        // A number already present stays, so when several documents go into one declaration the
        // first one's wagon is kept.
        if (text(header, QStringLiteral("G181")).trimmed().isEmpty())
            put(header, QStringLiteral("G181"), value(*wagons, column));
        if (!addTransportMeans(QStringLiteral("18"), nd, flag, table, column, docId, *wagons))
            return false;
        // Box 21 gets its own rows only if the user has that box on display.
        if (userShowsBox(QStringLiteral("G211"))
            && !addTransportMeans(QStringLiteral("21"), nd, flag, table, column, docId, *wagons))
            return false;
    }
    // Counted after the inserts, and also when this document has no wagons, since earlier
    // documents may have left some.
    put(header, QStringLiteral("G183"), countTransportMeans(nd));
    return true;
}

bool convert(Database &transp, int kind, const QString &nd, qint32 docId)
{
    const RailKind *k = railKind(kind);
    if (!k)
        return false;
    // The source is read before the header is opened, so a missing document leaves no edit
    // pending.
    const auto source = ReadSourceDocument(transp, k->table, docId);
    if (!source)
        return false;
    const auto header = EditDeclarationHeader(nd);
    if (!header)
        return false;
    copyParties(*source, *header, *k);
    // Kind 29 names no stations in the kind table; its countries come from fillCountries alone.
    if (kind != 29) {
        fillDestination(transp, *source, *header, kind, docId, *k);
        fillDeparture(*source, *header, kind, *k);
    }
    fillCountries(*source, *header, kind);
    put(*header, QStringLiteral("G251"), QStringLiteral("20"));
    put(*header, QStringLiteral("G26"), QStringLiteral("20"));
    // New transport-means rows take the flag of this document, not the header's older one.
    const QString flag = containerFlag(*source, kind);
    // The header is still in edit mode here, so the pending edit has to be dropped before leaving.
    if (!fillWagons(transp, *source, *header, kind, nd, docId, *k, flag)) {
        header->cancelUpdate();
        return false;
    }
    put(*header, QStringLiteral("g19"), flag);
    // Box 21 repeats box 18, which is final only after fillWagons; copied earlier, it would miss
    // the wagon number, country and count.
    put(*header, QStringLiteral("G212"), value(*header, QStringLiteral("G182")));
    put(*header, QStringLiteral("G213"), value(*header, QStringLiteral("G183")));
    put(*header, QStringLiteral("G211"), value(*header, QStringLiteral("G181")));
    if (!WriteStep([&] { return header->update(); })) {
        header->cancelUpdate();
        return false;
    }
    // The document number goes to every goods row of the declaration by a separate statement, as
    // those rows are in QENDOP and not in the header.
    if (!ArchiveStatement(QStringLiteral("UPDATE QENDOP SET G442 = ? WHERE ND = ?"), {value(*source, QStringLiteral("DOC_N")), nd}))
        return false;
    // The packaging text is an extra: its result is not checked, so a failure there does not undo
    // the success of the conversion.
    if (kind == 17)
        ConvertSMGSPackagingToQEN(transp, docId, nd);
    return true;
}

} // namespace

// False when either database is unavailable, the kind is unknown, the document or the header is
// missing, or a write was given up.
bool ConvertRailDocToGTD(int kind, const QString &nd, qint32 docId)
{
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Идет конвертация из ж.д.накладной ..."));
    QENDeclarations::EnsureTranspDatabase();
    bool done = false;
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (transp && gArchiveDb) {
        ConversionWrite write(QStringLiteral("ConvertRailDocToGTD"));
        // The && chain commits only after convert has succeeded. The block ends the life of write
        // before the status line is cleared.
        done = write.begun() && convert(*transp, kind, nd, docId) && write.commit();
    }
    mdlStatusLine::ClearStatusText();
    return done;
}

// Gathers the distinct packaging texts of the SMGS cargo lines into one list and writes it to all
// goods rows of nd. Both database steps are repeated for as long as the error handler answers
// Retry; any other answer ends the work with false.
bool ConvertSMGSPackagingToQEN(Database &transpDb, qint32 docId, const QString &nd)
{
    const QString place = QStringLiteral("ConvertSMGSPackagingToQEN");
    std::unique_ptr<Recordset> rs;
    while (!(rs = Recordset::open(transpDb,
                                  QStringLiteral("SELECT DISTINCT G10 FROM SMGS_CARGO WHERE DOC_ID = ? AND G10 IS NOT NULL AND G10 <> ''"),
                                  Recordset::Snapshot, {docId}))
           || !rs->isOpen()) {
        if (ErrorHandle::HandleDbError(place) != ErrorHandle::Retry) {
            PendingError::clear();
            return false;
        }
        // Each new attempt starts with no error pending, so an old one cannot be mistaken for its
        // result.
        PendingError::clear();
    }
    QStringList kinds;
    for (; !rs->isEOF(); rs->moveNext()) {
        // Upper case first, so that the two container marks below are found however they were
        // typed. Containers are left out because they are not packaging; "20-фут. конт." is
        // skipped, "ящики" is kept as "ЯЩИКИ".
        const QString kind = text(*rs, QStringLiteral("G10")).toUpper();
        if (kind.contains(QStringLiteral("КОНТ")) || kind.contains(QStringLiteral("К-Р")))
            continue;
        kinds << kind;
    }
    rs->close();
    // With no packaging left the goods keep the G318 they have, and this counts as success.
    if (kinds.isEmpty())
        return true;
    QString list = kinds.join(QStringLiteral(", "));
    // Selects no rows on purpose: the recordset serves only to learn the width of the column.
    const auto goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G318 FROM QENDOP WHERE 1 = 0"), Recordset::Snapshot);
    if (goods && goods->isOpen() && width(*goods, QStringLiteral("G318")) > 0)
        list = list.left(width(*goods, QStringLiteral("G318")));
    // A failure to read the width is harmless and is dropped, so the handler below sees nothing
    // but errors of the update.
    PendingError::clear();
    while (!gArchiveDb->execute(QStringLiteral("UPDATE QENDOP SET G318 = ? WHERE ND = ?"), {list, nd})) {
        if (ErrorHandle::HandleDbError(place) != ErrorHandle::Retry) {
            PendingError::clear();
            return false;
        }
        PendingError::clear();
    }
    return true;
}

// Reads the digits after the label up to the next space. From "АО Луч, ОКПО 12345678, Москва" the
// rest is "12345678, МОСКВА"; the comma is passed over, the space ends the scan, and "12345678" is
// returned.
QString ExtractCodeAfterLabel(const QString &text, const QString &label)
{
    QString u = text.toUpper();
    const int p = label.isEmpty() ? -1 : int(u.indexOf(label.toUpper()));
    // Text and label are both in upper case, so the search ignores case. The trim is needed
    // because a leading space would end the loop at once.
    if (p >= 0)
        u = u.mid(p + 4).trimmed();
    QString code;
    for (const QChar ch : u) {
        if (ch == QLatin1Char(' '))
            break;
        if (ch.isDigit())
            code += ch;
    }
    return code;
}

// Slides a window of six characters over the text and returns the first that is all digits. In
// "ст. 123456 Б" the window at index 4 matches; of a longer run of digits the first six are taken.
QString StationCodeFromText(const QString &text)
{
    if (text.size() <= 6)
        return QString();
    for (int i = 0; i <= text.size() - 6; ++i) {
        const QString run = text.mid(i, 6);
        bool digits = true;
        for (const QChar ch : run)
            digits = digits && ch.isDigit();
        if (digits)
            return run;
    }
    return QString();
}

// Appends the country letters to the party's name: "ООО Луч" with "KZ" becomes "ООО Луч, KZ", and
// an empty name becomes just "KZ". Does nothing when the setting is off, the field is not valid or
// the letters are empty.
void AddCountryToPartyName(const Field &field, const QString &countryName, const QString &letterCode)
{
    Q_UNUSED(countryName)
    if (!ConfigClass::AddCountryInfoBeforeName() || !field.isValid() || letterCode.isEmpty())
        return;
    const QVariant current = field.value();
    const QString name = current.isNull() || !current.isValid() ? QString() : current.toString();
    const QString joined = name.isEmpty() ? letterCode : name + QStringLiteral(", ") + letterCode;
    // A memo field, or one that reports no size, takes the whole text. Otherwise the end is cut,
    // so with a full field the added letters are what is lost.
    if (!field.setValue(joined.left(field.size() > 0 && field.type() != DbTypes::Memo ? field.size() : joined.size())))
        ErrorHandle::ShowError(QStringLiteral("при добавлении страны к названию контрагента в декларации"));
    // The failure has been shown by now, and the conversion goes on without it.
    PendingError::clear();
}

// Joins the parts that are present, so a missing one leaves no double space: name, road and code
// give "Луч МСК (123456)", a code without a road "(123456)", and nothing at all "".
QString StationText(const QString &stationCode, const QString &stationName)
{
    QStringList parts;
    if (!stationName.isEmpty())
        parts << stationName;
    const QString road = stationCode.isEmpty() ? QString() : mdlInfo::GetStationRoad(stationCode, true);
    if (!road.isEmpty())
        parts << road;
    if (!stationCode.isEmpty())
        parts << QStringLiteral("(") + stationCode + QStringLiteral(")");
    return parts.join(QLatin1Char(' '));
}

// Adds the station as a new line under the address, or as the whole text when the address is
// empty.
void AddStationToPartyAddress(const Field &field, const QString &stationCode, const QString &stationName)
{
    if (!ConfigClass::AddStationInfoAfterAddr() || !field.isValid())
        return;
    const QString station = StationText(stationCode, stationName);
    const QVariant current = field.value();
    const QString address = current.isNull() || !current.isValid() ? QString() : current.toString();
    QString joined = address;
    if (!station.isEmpty())
        joined = address.isEmpty() ? station : address + QStringLiteral("\r\n") + station;
    // With no station text nothing has changed, and the field is not written.
    if (joined == address)
        return;
    // Cut as in AddCountryToPartyName: the address at the front survives and the station at the
    // end is shortened.
    if (!field.setValue(joined.left(field.size() > 0 && field.type() != DbTypes::Memo ? field.size() : joined.size())))
        ErrorHandle::ShowError(QStringLiteral("при добавлении станции к адресу контрагента в декларации"));
    PendingError::clear();
}

// Works on the row the recordset stands on, so the caller chooses the wagon. Each return before
// the first put leaves the header's vehicle country as it was.
void SetVehicleCountryFromWagonOwner(Recordset *wagons, Recordset &header)
{
    if (!wagons || !wagons->isOpen() || !wagons->hasField(QStringLiteral("WOWNER")))
        return;
    const double owner = mdlDecimalInString::ExtractNumber(text(*wagons, QStringLiteral("WOWNER")));
    if (owner <= 0)
        return;
    // The owner is passed on as a plain whole number, without a fraction or leading zeros. The
    // lookups then lead from owner to country letters and on to the numeric code.
    const QString country = numericCountry(mdlInfo::GetLandCountry(QString::number(qint64(owner))));
    if (country.isEmpty())
        return;
    put(header, QStringLiteral("G182"), country);
    put(header, QStringLiteral("G212"), country);
    QString letters;
    countryName(country, &letters);
    // The letters of both boxes are set together or not at all; the numeric codes above stay
    // either way.
    if (letters.isEmpty())
        return;
    put(header, QStringLiteral("G182_ABC2"), letters);
    put(header, QStringLiteral("G212_ABC2"), letters);
}

// Looks up the customs offices from the country letters and station in the header, so both must be
// set before the call. cancel and count are required by the search but not used here.
void FillCustomsOfficesFromStation(Recordset &header)
{
    QString office, name, destination, destinationName;
    bool cancel = false;
    int count = 0;
    mdlEditAuto::FindDestinationCustoms(text(header, QStringLiteral("G17C_ABC2")), text(header, QStringLiteral("RailwaySt")).trimmed(),
                                        office, name, destination, destinationName, cancel, count);
    PendingError::clear();
    put(header, QStringLiteral("GA3"), office);
    put(header, QStringLiteral("GA1"), name);
    // Address and phone are looked up only for an office that was found; otherwise empty texts are
    // passed on.
    put(header, QStringLiteral("A_PLACE"), office.isEmpty() ? QString() : mdlInfo::GetCustomsAddress(office));
    put(header, QStringLiteral("GA2"), office.isEmpty() ? QString() : mdlInfo::GetCustomsPhone(office));
    put(header, QStringLiteral("G531"), destination);
    put(header, QStringLiteral("G53"), destinationName);
    PendingError::clear();
}

} // namespace mdlReadWrite
