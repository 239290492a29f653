/*
 * Turns wagons of train transfer statements, kept in the transport-documents database, into
 * transit declarations of the archive. ConvertTRainDocToQen selects the wagons and calls
 * buildDeclaration for one wagon at a time or once for all; that copies the sample declaration or
 * has mainToQen write a new header, then adds the wagons' goods. The declarations share one
 * archive transaction and one TrainAdders, and the source wagons are marked after that transaction
 * is committed. The journal number passes through the run by reference and is mirrored in the
 * document host, while gLastAddedNd holds the number created last. Within a header the order
 * counts: countries come first, then parties, then customs offices, because later steps read
 * columns the earlier ones wrote.
 */
#include "transport/conversions/mdlReadWriteTrain.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/Field.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/firms/mdlFirmsService.h"
#include "reference/info/mdlInfo.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/TrainAdders.h"
#include "transport/conversions/mdlReadWritePackage.h"
#include "transport/conversions/mdlReadWriteRailDoc.h"
#include "transport/conversions/mdlReadWriteTrainInvoice.h"

#include <QStringList>

namespace mdlReadWrite {

using namespace ConversionFields;

namespace {

const QString kMainPlace = QStringLiteral("ConvertTrainDocMainToQEN");

// Gives -1 when there is no document host. mainToQen takes -1 as "not decided yet" and, for a
// sample, then picks the journal by the countries.
int currentJournal()
{
    return documentHost() ? documentHost()->DocId() : -1;
}

// The host is touched only when the journal really differs, so repeated calls within a run of
// same-kind declarations do nothing.
void setJournal(int kind)
{
    if (documentHost() && documentHost()->DocId() != kind)
        documentHost()->setDocId(kind);
}

// The wagons chosen by ids and the package, with their statement's columns.
std::unique_ptr<Recordset> chosenWagons(Database &transp, const QList<qint32> &ids, const QString &postPackageId)
{
    // Conditions and bound values grow side by side and must keep the same order, since the
    // placeholders are positional. Ids 5 and 9 with package "77" give two conditions joined by AND
    // and the values 5, 9, "77".
    QStringList where;
    QVariantList values;
    if (!ids.isEmpty()) {
        where << QStringLiteral("TRAINS_VAG.ID IN ") + zavUtilitiesDB::BoundValueList(int(ids.size()));
        for (const qint32 id : ids)
            values << id;
    }
    if (!postPackageId.trimmed().isEmpty()) {
        where << QStringLiteral("PostPackageId = ?");
        values << postPackageId.trimmed();
    }
    // With neither ids nor a package there would be no condition at all, so null is returned
    // instead of selecting the whole table.
    if (where.isEmpty())
        return nullptr;
    // The LEFT JOIN keeps a wagon whose statement row is missing; its TRAINS columns are then
    // null. The final sort by ID fixes the order of wagons that are equal in the other three
    // columns.
    const QString sql = QStringLiteral("SELECT TRAINS_VAG.*, TRAINS.DOC_N, TRAINS.DOC_TYPE, TRAINS.TRAIN, TRAINS.TRAIN_D, "
                                       "TRAINS.C_FROM_C, TRAINS.C_FROM_N, TRAINS.C_TO_C, TRAINS.C_TO_N, TRAINS.ST_FROM_N, "
                                       "TRAINS.ST_TO_N FROM TRAINS_VAG LEFT JOIN TRAINS ON TRAINS.DOC_ID = TRAINS_VAG.DOC_ID "
                                       "WHERE ")
        + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY VAGON, CONT, G33_1, TRAINS_VAG.ID");
    auto rs = Recordset::open(transp, sql, Recordset::Snapshot, values);
    // Only a failed open is reported here. A query that finds nothing comes back as an open, empty
    // recordset, so callers have to test hasCurrent() as well as the pointer.
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(QStringLiteral("ConvertTRainDocToQen"));
        return nullptr;
    }
    return rs;
}

// The journal of the sample declaration; -1 when it is not in the archive.
int sampleJournal(const QString &sampleNd)
{
    const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = ?"),
                                    Recordset::Snapshot, {sampleNd});
    const QString code = rs && rs->hasCurrent() ? text(*rs, QStringLiteral("TypeQEN")) : QString();
    PendingError::clear();
    // A missing row and a failed query both end as -1, on which ConvertTRainDocToQen stops before
    // it writes anything.
    return rs && rs->hasCurrent() ? mdlGoods::TransitKindFromCode(code, -1) : -1;
}

// The wagons of one declaration marked passed with its number.
void markWagons(const QList<qint32> &ids, const QString &nd)
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp || ids.isEmpty())
        return;
    // The number goes first because the DKD_ID placeholder stands before the IN list: for number N
    // and ids 5 and 9 the values are N, 5, 9.
    QVariantList values {nd};
    for (const qint32 id : ids)
        values << id;
    const QString sql = QStringLiteral("UPDATE TRAINS_VAG SET VAGON_STATUS = 1, DKD_ID = ?, ModifiedDate = Now() WHERE ID IN ")
        + zavUtilitiesDB::BoundValueList(int(ids.size()));
    // Repeats the update for as long as the user answers Retry. With another answer these wagons
    // stay unmarked, and the caller is not told, as the method returns nothing.
    while (!transp->execute(sql, values)) {
        const int answer = ErrorHandle::HandleDbError(QStringLiteral("ConvertTRainDocToQen"));
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return;
    }
}

// The wagons of every declaration built marked in one transaction of the transport-documents file
// (a commit each would sync the file once per declaration); the marks made stand even where one fails.
void markAllWagons(const QList<QPair<QList<qint32>, QString>> &built)
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp || built.isEmpty())
        return;
    // When no transaction can be started the updates still run, each on its own, and the commit
    // below is skipped.
    const bool together = transp->beginTrans();
    PendingError::clear();
    for (const auto &[converted, number] : built)
        markWagons(converted, number);
    // The archive is already committed at this point, so a failure here takes back the wagon marks
    // but not the declarations.
    if (together && !transp->commitTrans()) {
        ErrorHandle::ShowPendingError(QStringLiteral("ConvertTRainDocToQen"));
        transp->rollback();
    }
    PendingError::clear();
}

// The first SMGS of the wagon's border-station package; null when it has none.
std::unique_ptr<Recordset> packageSmgs(const Recordset &wagons)
{
    // Zero stands for a wagon without a package. Callers treat the null returned then as "take the
    // parties from the wagon's own columns".
    const qint32 package = qint32(mdlDecimalInString::ToDouble(value(wagons, QStringLiteral("DocPackageId"))));
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (package == 0 || !transp || !transp->tableExists(QStringLiteral("PackageContent")))
        return nullptr;
    // Val turns the DOC_ID of PackageContent into a number so that it can be joined with
    // SMGS.DOC_ID. Where a package holds several waybills, the one with the lowest
    // PackageContent.ID is the current row.
    auto rs = Recordset::open(*transp,
                              QStringLiteral("SELECT SMGS.* FROM PackageContent INNER JOIN SMGS ON SMGS.DOC_ID = "
                                             "Val(PackageContent.DOC_ID) WHERE PackageContent.Package_ID = ? AND "
                                             "PackageContent.doc_type = 1 ORDER BY PackageContent.ID"),
                              Recordset::Snapshot, {package});
    PendingError::clear();
    if (!rs || !rs->hasCurrent())
        return nullptr;
    return rs;
}

// The country name is an output the lookup requires and is dropped here; an empty code skips the
// lookup.
QString countryLetters(const QString &code)
{
    QString name;
    return code.isEmpty() ? QString() : mdlInfo::GetCountryAbc2(code, name);
}

// With neither a positive code nor a name, the header's three columns keep what they had. With a
// name alone, the code and letters columns are written empty, so they cannot disagree with the new
// name.
void putCountry(Recordset &header, const QString &code, const QString &name, const char *codeColumn,
                const char *nameColumn, const char *lettersColumn)
{
    if (mdlDecimalInString::ToDouble(code) <= 0 && name.isEmpty())
        return;
    put(header, QString::fromLatin1(codeColumn), code);
    put(header, QString::fromLatin1(nameColumn), name);
    put(header, QString::fromLatin1(lettersColumn), countryLetters(code));
}

// Box 29: the customs office of the border station (of entry for an import, else of exit).
void putBorderOffice(const Recordset &wagons, Recordset &header, int kind)
{
    const QString field = kind == 1 ? QStringLiteral("ST_BRD_T_C") : QStringLiteral("ST_BRD_F_C");
    if (!wagons.hasField(field))
        return;
    const QString station = text(wagons, field).trimmed();
    if (station.isEmpty())
        return;
    int count = 0;
    // The country letters are read back from the header, so putCountry must already have written
    // the destination. If no office is found, box 29 is left as it was.
    const QString office = mdlInfo::GetStationCustoms(text(header, QStringLiteral("G17C_ABC2")), station, false, QString(),
                                                      QString(), count);
    PendingError::clear();
    if (office.isEmpty())
        return;
    put(header, QStringLiteral("G29"), office);
    put(header, QStringLiteral("G29A"), mdlInfo::GetCustomsName(office));
}

// The order of calls matters. The parties and the border office read the country letters that
// putCountry writes, and FillCustomsOfficesFromStation needs the RAILWAYST that the consignee call
// writes. The values come from the current wagon and its package's waybill, also when the
// declaration covers several wagons. The row is left in edit; mainToQen saves it.
void fillHeader(Recordset &wagons, Recordset &header, int kind, const QString &departure,
                const QString &departureName, const QString &destination, const QString &destinationName,
                TrainAdders &adders)
{
    put(header, QStringLiteral("PreDecl"), true);
    putCountry(header, departure, departureName, "G15C", "G15", "G15C_ABC2");
    putCountry(header, destination, destinationName, "G17C", "G17B", "G17C_ABC2");
    const auto smgs = packageSmgs(wagons);
    ConvertTrainDocPartyToQEN(kind, true, wagons, smgs.get(), header, &adders);
    ConvertTrainDocPartyToQEN(kind, false, wagons, smgs.get(), header, &adders);
    if (smgs)
        SetVehicleCountryFromWagonOwner(smgs.get(), header);
    FillCustomsOfficesFromStation(header);
    // A container number is recognised by having at least one digit: "ABCD1234567" gives "1",
    // while a blank or a dash gives "0".
    const QString cont = text(wagons, QStringLiteral("cont"));
    bool digit = false;
    for (const QChar ch : cont)
        digit = digit || ch.isDigit();
    put(header, QStringLiteral("g19"), digit ? QStringLiteral("1") : QStringLiteral("0"));
    put(header, QStringLiteral("G251"), QStringLiteral("20"));
    put(header, QStringLiteral("G26"), QStringLiteral("20"));
    putBorderOffice(wagons, header, kind);
}

// The pair "\r\n" is replaced before the single characters, so that it becomes one blank and not
// two: "A\r\nB\nC" gives "A B C".
QString oneLine(const QString &s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.trimmed();
}

} // namespace

// Tries the sources in order of strength. A non-zero code wins, and the name then comes from the
// reference, not from the row. Otherwise the row's name is looked up, and last the alternative
// pair is consulted. Both outputs are empty when the row has neither code nor name; a name that no
// source knows is returned with an empty code.
void ConvertCountry(QString &outCode, QString &outName, const Recordset &row, const QString &codeField,
                    const QString &nameField, const QString &altCodeField, const QString &altNameField)
{
    outCode = text(row, codeField).trimmed();
    outName.clear();
    if (mdlDecimalInString::ToDouble(outCode) != 0) {
        QString letters;
        outName = mdlInfo::GetCountryName(outCode, false, letters);
        PendingError::clear();
        return;
    }
    // A code such as "000" counts as zero and is dropped here, so it cannot end up in the
    // declaration next to a name.
    outCode.clear();
    outName = text(row, nameField).trimmed();
    if (outName.isEmpty())
        return;
    QString letters;
    outCode = mdlInfo::GetCountryByName(outName.toUpper(), letters);
    PendingError::clear();
    if (!outCode.isEmpty())
        return;
    // The alternative code is accepted only if its own name equals the row's name, ignoring case;
    // otherwise it could belong to another country. For the departure, SrcCountryName must match
    // C_FROM_N before C_FROM_C is used.
    if (!altCodeField.isEmpty() && !altNameField.isEmpty()
        && text(row, altNameField).trimmed().compare(outName, Qt::CaseInsensitive) == 0)
        outCode = text(row, altCodeField).trimmed();
}

void ConvertTrainDocPartyToQEN(int kind, bool isConsignor, const Recordset &wagons, const Recordset *smgs,
                               Recordset &header)
{
    // A null adders sends the firm through mdlFirmsService::SaveFirm instead of the lookup shared
    // by a run.
    ConvertTrainDocPartyToQEN(kind, isConsignor, wagons, smgs, header, nullptr);
}

// Collects one party into a FirmInfo, from the waybill if there is one and else from the wagon,
// extends name and address by the settings, passes it through the firms database and writes it to
// the header. Call it after the countries are in the header, because the letters added to the name
// are read from there.
void ConvertTrainDocPartyToQEN(int kind, bool isConsignor, const Recordset &wagons, const Recordset *smgs,
                               Recordset &header, TrainAdders *adders)
{
    const QString code = text(wagons, isConsignor ? QStringLiteral("SrcStationCode") : QStringLiteral("DstStationCode")).trimmed();
    QString stationName = text(wagons, isConsignor ? QStringLiteral("SrcStationName") : QStringLiteral("DstStationName")).trimmed();
    // The reference is asked only when the wagon has a code but no name; a name given by the wagon
    // is kept as it is.
    if (stationName.isEmpty() && !code.isEmpty())
        stationName = mdlInfo::GetStationName(code);
    const QString station = StationText(code, stationName);
    FirmInfo firm;
    if (smgs) {
        // The prefix selects the waybill box: the consignor reads G1_1, G1_2 and G1_OKPO, the
        // consignee G5_1, G5_2, G5_OKPO and also G5_INN.
        const QString p = isConsignor ? QStringLiteral("G1_") : QStringLiteral("G5_");
        firm.Name = oneLine(text(*smgs, p + QStringLiteral("1")));
        firm.Address = oneLine(text(*smgs, p + QStringLiteral("2")));
        firm.OKPO = text(*smgs, p + QStringLiteral("OKPO")).trimmed();
        if (!isConsignor)
            firm.INN = text(*smgs, QStringLiteral("G5_INN")).trimmed();
        // The separate column has priority; the name is searched for the label only when that
        // column is empty. A name ending in "ОКПО 123" then yields "123".
        if (firm.OKPO.isEmpty())
            firm.OKPO = ExtractCodeAfterLabel(firm.Name, QStringLiteral("ОКПО"));
        if (!isConsignor && firm.INN.isEmpty())
            firm.INN = ExtractCodeAfterLabel(firm.Name, QStringLiteral("ИНН"));
    } else {
        // The wagon offers just a name and a railway code, so address, OKPO and INN start empty on
        // this path.
        firm.Name = oneLine(text(wagons, isConsignor ? QStringLiteral("SENDERNAME") : QStringLiteral("RECEIVERNAME")));
        firm.RailCode = text(wagons, isConsignor ? QStringLiteral("SenderId") : QStringLiteral("ReceiverId")).trimmed();
    }
    const bool resident = mdlFirmsService::BoolByMode(kind, isConsignor);
    // Letters are added for a non-resident party only: name "X" with "KZ" becomes "X, KZ", and an
    // empty name becomes "KZ" without a comma.
    if (ConfigClass::AddCountryInfoBeforeName() && !resident) {
        const QString letters = text(header, isConsignor ? QStringLiteral("G15C_ABC2") : QStringLiteral("G17C_ABC2"));
        if (!letters.isEmpty())
            firm.Name = firm.Name.isEmpty() ? letters : firm.Name + QStringLiteral(", ") + letters;
    }
    // The station goes on a line of its own below the address, or becomes the whole address when
    // that is empty. A resident consignor gets none.
    if (ConfigClass::AddStationInfoAfterAddr() && !(resident && isConsignor) && !station.isEmpty())
        firm.Address = firm.Address.isEmpty() ? station : firm.Address + QStringLiteral("\r\n") + station;
    // Without the firms database this step is skipped. A failed lookup is reported but does not
    // stop the conversion: the party is written with what is known so far.
    if (gVrkDb && !(adders ? adders->findFirm(firm, gVrkDb.get()) : mdlFirmsService::SaveFirm(firm, true, gVrkDb.get())))
        ErrorHandle::ShowPendingError(QStringLiteral("ConvertTrainDocPartyToQEN"));
    PendingError::clear();
    // If name, address and OKPO are all empty, the party columns already in the header are left
    // alone. OGRN and ITN are not set anywhere above, so any value they have comes from the firms
    // step.
    if (!firm.Name.isEmpty() || !firm.Address.isEmpty() || !firm.OKPO.isEmpty()) {
        put(header, isConsignor ? QStringLiteral("G021") : QStringLiteral("G081"), firm.OKPO);
        putText(header, isConsignor ? QStringLiteral("G022") : QStringLiteral("G082"), firm.Name);
        putText(header, isConsignor ? QStringLiteral("G023") : QStringLiteral("G083"), firm.Address);
        put(header, isConsignor ? QStringLiteral("M021") : QStringLiteral("M081"), firm.INN);
        put(header, isConsignor ? QStringLiteral("SenderOGRN") : QStringLiteral("ReceivOGRN"), firm.OGRN);
        put(header, isConsignor ? QStringLiteral("SenderITN") : QStringLiteral("ReceivITN"), firm.ITN);
    }
    // A resident consignor fills the departure station and a resident consignee the destination
    // one. For a non-resident consignee RAILWAYST comes from OutMerilan instead, and a
    // non-resident consignor writes no station.
    if (resident) {
        put(header, isConsignor ? QStringLiteral("STATIONOFF") : QStringLiteral("RAILWAYST"), code);
        put(header, isConsignor ? QStringLiteral("SToffname") : QStringLiteral("RWSNAME"), stationName);
    } else if (!isConsignor) {
        put(header, QStringLiteral("RAILWAYST"), value(wagons, QStringLiteral("OutMerilan")));
        put(header, QStringLiteral("RWSNAME"), value(wagons, QStringLiteral("OutMerilanName")));
    }
}

namespace {

// A new header of nd: the defaults of a new document of kind and its sample values.
Recordset *newHeader(TrainAdders &adders, const QString &nd, int kind)
{
    // The recordset is borrowed from adders and reused between declarations, so it must not be
    // deleted here. The returned row is still being added: the caller has to finish it with
    // update() or drop it with cancelUpdate().
    Recordset *header = adders.of(QStringLiteral("QENPRIM"));
    if (!header || !header->addNew())
        return nullptr;
    header->setValue(QStringLiteral("ND"), nd);
    mdlGoods::InitNewDocumentRecord(*header, kind, false);
    PendingError::clear();
    adders.fillFromSamples(kind, *header);
    // Cleared after the samples are applied, so that a sample's value of this column does not get
    // into the new declaration.
    put(*header, QStringLiteral("G013"), DbTypes::null());
    return header;
}

// The header of ConvertTrainDocMainToQEN; kind: the journal of the declaration.
bool mainToQen(Recordset &wagons, QString &nd, bool sample, int &kind, TrainAdders &adders)
{
    // Writes nothing to the header when there is a sample and settles just the journal. Without a
    // sample, an empty nd creates a declaration and returns its number through nd, and a filled
    // one edits that declaration.
    if (!wagons.isOpen() || !wagons.hasCurrent() || !gArchiveDb)
        return false;
    QString departure, departureName, destination, destinationName;
    ConvertCountry(departure, departureName, wagons, QStringLiteral("SrcCountry"), QStringLiteral("SrcCountryName"),
                   QStringLiteral("C_FROM_C"), QStringLiteral("C_FROM_N"));
    ConvertCountry(destination, destinationName, wagons, QStringLiteral("DstCountry"), QStringLiteral("DstCountryName"),
                   QStringLiteral("C_TO_C"), QStringLiteral("C_TO_N"));
    const int byCountries =
        mdlGoods::TransitKindFromCode(TransitTypeByCountries(departure, destination, QStringLiteral("ТР")), 1);
    // The copied header stands as it is. The countries decide the journal only if the caller had
    // none, that is, kind is -1.
    if (sample) {
        if (kind == -1)
            kind = byCountries;
        setJournal(kind);
        return true;
    }
    // Without a sample the incoming kind is overwritten, so wagons of one run with different
    // countries can go to different journals.
    kind = byCountries;
    setJournal(kind);
    ConversionWrite write(kMainPlace);
    if (!write.begun())
        return false;
    // Owns the recordset of an existing declaration until the end of the method; for a new one it
    // stays null and header points into adders.
    std::unique_ptr<Recordset> edited;
    Recordset *header = nullptr;
    if (nd.isEmpty()) {
        nd = NewDeclarationNumber(kind);
        if (nd.isEmpty())
            return false;
        gLastAddedNd = nd;
        header = newHeader(adders, nd, kind);
    } else {
        edited = EditDeclarationHeader(nd);
        header = edited.get();
    }
    if (!header)
        return false;
    fillHeader(wagons, *header, kind, departure, departureName, destination, destinationName, adders);
    // A row still in edit mode after update() counts as a failure too. cancelUpdate() then drops
    // the pending row, so the recordset shared through adders is not left half edited.
    if (!WriteStep([&] { return header->update(); }, kMainPlace) || header->editMode() != Recordset::EditNone) {
        header->cancelUpdate();
        return false;
    }
    return write.commit();
}

QList<qint32> wagonIds(const Recordset &wagons, bool currentOnly)
{
    QList<qint32> ids;
    if (currentOnly) {
        ids << wagons.value(QStringLiteral("ID")).toInt();
        return ids;
    }
    // The walk uses a clone because the caller's cursor marks the wagon being converted and must
    // not move.
    const auto all = wagons.clone();
    for (all->moveFirst(); !all->isEOF(); all->moveNext())
        ids << all->value(QStringLiteral("ID")).toInt();
    return ids;
}

// Done means the declaration's savepoint was committed. Skipped means the sample could not be
// copied, and a per-wagon run goes on to the next wagon. Failed ends the run's loop.
enum class Built { Done, Skipped, Failed };

// One declaration, from the current wagon (perWagon) or from all, as one savepoint of the run's transaction.
Built buildDeclaration(Recordset &wagons, const QString &sampleNd, bool perWagon, int &journal, QString &nd,
                       TrainAdders &adders)
{
    const bool sample = !sampleNd.isEmpty();
    ConversionWrite write(QStringLiteral("ConvertTRainDocToQen"));
    if (!write.begun())
        return Built::Failed;
    // The caller passes the same variable for each wagon; a number left from the previous one
    // would make mainToQen edit that declaration instead of creating a new one.
    nd.clear();
    if (sample) {
        nd = mdlGoods::SaveDocumentAs(sampleNd, NewDeclarationNumber(journal), true, true);
        PendingError::clear();
        gLastAddedNd = nd;
        if (nd.isEmpty()) {
            MsgBox(QStringLiteral("Ошибка при создании нового документа."), MessageSeam::Critical);
            return Built::Skipped;
        }
    }
    // The goods step needs the number and journal that mainToQen sets, so it must come second; it
    // is not reached if the header fails.
    if (mainToQen(wagons, nd, sample, journal, adders)
        && ConvertTrainDocVagonsToQEN(wagons, nd, sample, perWagon, false, journal, adders) && write.commit())
        return Built::Done;
    return Built::Failed;
}

} // namespace

bool ConvertTrainDocMainToQEN(Recordset &wagons, QString &nd, bool sample)
{
    // Starts from the host's journal, which matters for a sample only; otherwise mainToQen
    // replaces it by the countries.
    int kind = currentJournal();
    TrainAdders adders;
    return mainToQen(wagons, nd, sample, kind, adders);
}

bool ConvertTRainDocToQen(const QList<qint32> &ids, const QString &postPackageId, const QString &sampleNd,
                          bool perWagon)
{
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Выполняется создание декларации по вагонам..."));
    gLastAddedNd.clear();
    // Once the status text is set, each return goes through this helper, so that the text is
    // cleared on failure as well.
    const auto done = [](bool result) {
        mdlStatusLine::ClearStatusText();
        return result;
    };
    Database *transp = QENDeclarations::GetTranspDatabase();
    // A missing database is treated like an empty selection and ends in the same message.
    const auto wagons = transp && gArchiveDb ? chosenWagons(*transp, ids, postPackageId) : nullptr;
    if (!wagons || !wagons->hasCurrent()) {
        MsgBox(QStringLiteral("В списке вагонов передаточных ведомостей не обнаружены выбранные для конвертации записи."),
               MessageSeam::Critical);
        return done(false);
    }
    int journal = currentJournal();
    if (!sampleNd.isEmpty()) {
        journal = sampleJournal(sampleNd);
        if (journal != -1)
            setJournal(journal);
        if (journal == -1) {
            MsgBox(QStringLiteral("Не удалось определить журнал образцовой декларации. Возможно, образцовая декларация "
                                  "отсутствует в архиве."),
                   MessageSeam::Exclamation);
            return done(false);
        }
    }
    // Every declaration of the run is a savepoint of one archive transaction; the wagons are
    // marked only once it is committed, so a Cancel at a lock leaves neither.
    ConversionWrite run(QStringLiteral("ConvertTRainDocToQen"));
    if (!run.begun())
        return done(false);
    bool last = false;
    QString nd;
    QList<QPair<QList<qint32>, QString>> built;
    {
        // The block ends the life of adders, and with it the recordsets it holds, before the run
        // is committed.
        TrainAdders adders;
        for (wagons->moveFirst(); !wagons->isEOF(); wagons->moveNext()) {
            // The ids are taken before the build and kept with the number it returns, so that
            // markAllWagons can later pair them.
            const QList<qint32> converted = wagonIds(*wagons, perWagon);
            const Built outcome = buildDeclaration(*wagons, sampleNd, perWagon, journal, nd, adders);
            // Holds the outcome of the last attempt, which is also the result of the call. With
            // three wagons ending Done, Skipped, Done, two pairs are collected for marking and the
            // result is true.
            last = outcome == Built::Done;
            if (last)
                built.append({converted, nd});
            // When not per wagon, the first pass has already used all the wagons, so the loop must
            // not go round again.
            if (outcome == Built::Failed || !perWagon)
                break;
        }
    }
    if (!run.commit()) {
        // The number belongs to a declaration that was not kept, so it must not stay visible as
        // the last one added.
        gLastAddedNd.clear();
        return done(false);
    }
    markAllWagons(built);
    // Only a run that makes a single declaration opens it; a per-wagon run may have made many and
    // opens none.
    if (!perWagon && last && documentHost())
        documentHost()->OpenDocumentInJournal(journal, nd);
    return done(last);
}

// Has three answers: true or false when the trains could be counted, and no value when the table
// is absent, the other database kind is in use or the user gave up after an error.
std::optional<bool> TrainDataExists()
{
    // Remembers whether this call opened the database, so that one already open for someone else
    // is not closed at the end.
    const bool opened = QENDeclarations::EnsureTranspDatabase();
    std::optional<bool> answer;
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (transp && !QENDeclarations::UsesVrkDatabase() && transp->tableExists(QStringLiteral("TRAINS_VAG"))) {
        while (true) {
            // The recordset lives inside the loop body and is therefore gone before the database
            // may be closed below.
            const auto rs = Recordset::open(*transp, QStringLiteral("SELECT COUNT(*) FROM TRAINS"), Recordset::Snapshot);
            if (rs && rs->hasCurrent()) {
                answer = rs->value(0).toInt() > 0;
                break;
            }
            const int choice =
                ErrorHandle::HandleDbError(QStringLiteral("при проверке наличия информации о поездах в базе транспортных документов"));
            PendingError::clear();
            if (choice != ErrorHandle::Retry)
                break;
        }
    }
    if (opened)
        QENDeclarations::CloseTranspDatabase();
    return answer;
}

} // namespace mdlReadWrite

namespace mdlReadWrite {

std::unique_ptr<Recordset> OpenChosenWagons(Database &transp, const QList<qint32> &ids)
{
    // An empty package adds no condition, so the ids alone choose the wagons, and an empty list of
    // ids returns null.
    return chosenWagons(transp, ids, QString());
}

} // namespace mdlReadWrite
