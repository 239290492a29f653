/*
 * Carries out the column tables of the header: small functions adapt the conversion routines to
 * one signature on DiskRecord, four arrays bind them to archive tables, and apply() walks an array
 * from top to bottom. The DiskDocument travels by reference with the records, so one step can
 * leave a result for another: writing the header stores regNumber there, and the goods and further
 * rows copy it. The header therefore has to be written before them. When reading, document.header
 * must be set before a declaration's goods, or their sender fields stay as copied.
 */
#include "archive/disk/DiskColumnTable.h"

#include "archive/disk/mdlReadWriteFieldRules.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "archive/disk/mdlReadWriteVrk.h"
#include "archive/disk/mdlReadWriteWrite.h"
#include "documents/ie15/mdlIE15.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"


namespace mdlReadWrite {

namespace {

// The file of the IE015 set that holds the country limitations of the guarantees.
constexpr int kIe015CountryLimits = 6;

// Kinds and formats differ in their columns, so a missing one is passed over without an error and
// one step can serve them all.
void setIfPresent(Recordset &rs, const QString &name, const QVariant &value)
{
    if (rs.hasField(name))
        rs.setValue(name, value);
}

// Null and unset both become an empty QString, so the caller needs no test of its own.
QString textOf(const QVariant &value)
{
    return DbTypes::isNullOrUnset(value) ? QString() : value.toString();
}

// The index is used as it stands: with 5 entries in the span, i = 4 gives the last and i = 5 gives
// null. i must not be negative.
Recordset *diskSet(const DiskDocument &document, int i)
{
    return i < int(document.diskSets.size()) ? document.diskSets[size_t(i)] : nullptr;
}

// Who a row is for.
bool declaration(const DiskDocument &d) { return d.kind >= 0 && d.kind <= 3; }
bool fromDeclarationSet(const DiskDocument &d) { return d.declarationSet; }
bool declarationFromSet(const DiskDocument &d) { return d.declarationSet && declaration(d); }
bool setWithExtras(const DiskDocument &d) { return d.declarationSet && d.count > 4; }
bool ie015(const DiskDocument &d) { return d.kind == gcDeclTrKD; }
bool importDeclaration(const DiskDocument &d) { return d.kind == gcDeclIm; }
bool box40Cleared(const DiskDocument &d) { return d.kind == 7 && DiskFormatAtLeast(390); }
// From format 516 a party declared as its one heaviest item keeps its own
// count of items in G05_NTF, and the file counts one item.
bool singleItemCount(const DiskDocument &d)
{
    return (IsTransitDeclarationKind(d.kind) || IsTirCarnetKind(d.kind)) && DiskFormatAtLeast(516);
}

// Both directions.
void driverFromFile(DiskRecord &r) { ConvertDriverFields(r.file, r.archive, false); }
// Writing swaps the two records as well as the flag, here and for ONCE_ADM; changing only one of
// them would convert in the wrong direction.
void driverToFile(DiskRecord &r) { ConvertDriverFields(r.archive, r.file, true); }
void onceAdmFromFile(DiskRecord &r) { ConvertOnceAdm(false, r.file, r.archive); }
void onceAdmToFile(DiskRecord &r) { ConvertOnceAdm(true, r.archive, r.file); }
// Unlike the driver and ONCE_ADM converters, both party functions take the archive record first in
// either direction.
void partyFromFile(DiskRecord &r) { mdlIE15::SplitPartyTaxCodes(r.archive, r.file); }
void partyToFile(DiskRecord &r) { mdlIE15::JoinPartyTaxCodes(r.archive, r.file, gUpperCase); }
// The header defaults of the kind that a new document gets; a record read
// from or written to a file keeps what it carries.
void archiveDefaults(DiskRecord &r) { mdlGoods::InitNewDocumentRecord(r.archive, r.document.kind, true); }
void fileDefaults(DiskRecord &r) { mdlGoods::InitNewDocumentRecord(r.file, r.document.kind, true); }
void journalTypeOfArchive(DiskRecord &r) { SetJournalTypeFields(r.archive, r.document.kind); }
void journalTypeOfFile(DiskRecord &r) { SetJournalTypeFields(r.file, r.document.kind); }

// Reading.
void key(DiskRecord &r)
{
    // Set without the hasField test of setIfPresent: the key column is required, and its name
    // depends on the kind.
    r.archive.setValue(r.document.keyColumn, r.document.nd);
}

// Runs before the converter's copy, so 1 is only a starting value that a G32 coming from the file
// can replace.
void firstItem(DiskRecord &r) { setIfPresent(r.archive, QStringLiteral("G32"), 1); }

// The journal column of a new header row, as the journals tell their documents apart.
void journalColumn(DiskRecord &r)
{
    // TIR kinds are numbered from gcTirEx, which itself gives 0; the next kind would give 1.
    const int kind = r.document.kind;
    if (IsTransitDeclarationKind(kind))
        setIfPresent(r.archive, QStringLiteral("TypeQEN"), mdlGoods::TransitTypeCode(kind));
    else if (IsTirCarnetKind(kind))
        setIfPresent(r.archive, QStringLiteral("JournalType"), kind - gcTirEx);
}

void headerSheets(DiskRecord &r)
{
    if (declaration(r.document))
        setIfPresent(r.archive, QStringLiteral("G032"), r.document.sheets);
}

void numberInSet(DiskRecord &r)
{
    if (r.document.declarationSet && r.document.kind == gcPril8)
        setIfPresent(r.archive, QStringLiteral("G07"), r.document.number);
}

void headerExtras(DiskRecord &r)
{
    const DiskDocument &d = r.document;
    ReadVrkHeaderExtras(d.kind, diskSet(d, 3), diskSet(d, 4), diskSet(d, 5), d.criterion, r.archive);
}

void alphaCodes(DiskRecord &r) { FillAlphaCodes(r.archive); }

// A file's G21 vehicle boxes stand for its missing G18 ones.
void box18FromBox21(DiskRecord &r)
{
    // Each box is judged alone: G181 is taken from G211 only when the file has no G181 and the
    // archive's is blank, spaces counting as blank. The row stands after the defaults of the kind,
    // so a default already in G18 is kept too.
    for (const char *suffix : {"1", "2", "3"}) {
        const QString g18 = QStringLiteral("G18") + QLatin1String(suffix);
        const QString g21 = QStringLiteral("G21") + QLatin1String(suffix);
        if (r.file.hasField(g18) || !r.file.hasField(g21) || !r.archive.hasField(g18))
            continue;
        if (r.archive.value(g18).toString().trimmed().isEmpty())
            r.archive.setValue(g18, r.file.value(g21));
    }
    // Drops whatever error is pending, so filling these boxes is best effort.
    PendingError::clear();
}

void itemSheets(DiskRecord &r)
{
    // The first record of the document goes on sheet 1 whatever its G32; later ones get the sheet
    // of their item number. An archive table without G32 counts as item 1.
    const int g32 = r.archive.hasField(QStringLiteral("G32")) ? r.archive.value(QStringLiteral("G32")).toInt() : 1;
    setIfPresent(r.archive, QStringLiteral("G031"), r.row == 0 ? 1 : SheetOfItem(g32));
    setIfPresent(r.archive, QStringLiteral("G032"), r.document.sheets);
}

void box42FromBox45(DiskRecord &r) { SetBox42FromBox45(r.file, r.archive); }

void goodsExtras(DiskRecord &r)
{
    const DiskDocument &d = r.document;
    // The item is looked up by the file's own G32, because the extras come from files of the same
    // set.
    ReadVrkGoodsExtras(d.kind, diskSet(d, 3), diskSet(d, 4), diskSet(d, 5), d.criterion,
                       r.file.value(QStringLiteral("G32")).toInt(), r.archive);
}

// A declaration's goods rows read carry its sender's name and address.
void senderFromHeader(DiskRecord &r)
{
    if (declaration(r.document) && r.document.header)
        WriteSenderFields(*r.document.header, r.archive, false);
}

// A country limitation read from a file names a guarantee of another archive:
// it is tied to the guarantee of the new document with the same GRNID, or to none.
void countryLimit(DiskRecord &r)
{
    // The id from the file is cleared before the look-up. Otherwise a limitation without a
    // matching guarantee would keep an id that means nothing, or something else, in this archive.
    // A record without a database ends with null as well.
    setIfPresent(r.archive, QStringLiteral("ID_GARANT"), DbTypes::null());
    if (r.archive.database())
        mdlIE15::LinkCountryLimitToGuarantee(r.archive, *r.archive.database());
    PendingError::clear();
}

// Writing.
void containers(DiskRecord &r) { WriteContainersText(r.archive, r.file); }

void singleItem(DiskRecord &r)
{
    // The real count has to be saved before G05 is overwritten: G05 = 12 becomes G05_NTF = 12 and
    // G05 = 1, while the opposite order would put 1 in both. A missing or false Onlyonegds leaves
    // the two columns alone.
    if (!r.file.hasField(QStringLiteral("Onlyonegds")) || !r.file.value(QStringLiteral("Onlyonegds")).toBool())
        return;
    setIfPresent(r.file, QStringLiteral("G05_NTF"), r.file.value(QStringLiteral("G05")));
    setIfPresent(r.file, QStringLiteral("G05"), 1);
    PendingError::clear();
}

void headerRegNumber(DiskRecord &r)
{
    // A reference, not a copy: the number worked out here must outlive this record, since
    // rowRegNumber puts the same one into the goods and further rows.
    DiskDocument &d = r.document;
    d.regNumber = DbfRegNumber(textOf(r.archive.value(QStringLiteral("G07"))), d.nd, d.regNumberWidth);
    setIfPresent(r.file, QStringLiteral("G07"), d.regNumber);
}

void rowRegNumber(DiskRecord &r) { setIfPresent(r.file, QStringLiteral("G07"), r.document.regNumber); }
void transportMeans(DiskRecord &r) { WriteTransportMeansTexts(r.archive, r.file); }
void box21FromBox18(DiskRecord &r) { Box21FromBox18(r.archive, r.file); }

void box44RegNumber(DiskRecord &r)
{
    // Null when the header did not ask for the goods rows; the box then keeps what the copy gave
    // it.
    if (r.document.archiveGoods)
        CopyBox44RegNumber(*r.document.archiveGoods, r.file, r.document.nd);
}

void box40(DiskRecord &r) { ClearBox40Fields(r.file); }
void delivery(DiskRecord &r) { SetDeliveryFields(r.archive, r.file); }

void senderToFile(DiskRecord &r)
{
    if (r.document.header)
        WriteSenderFields(*r.document.header, r.file, gUpperCase);
}

void additionalQuantity(DiskRecord &r) { CopyAdditionalQuantity(r.archive, r.file, gUpperCase); }

void packages(DiskRecord &r)
{
    WritePackagesFields(r.file, r.document.packages, r.archive, r.document.nd, gUpperCase);
}

void stampedToday(DiskRecord &r)
{
    // Both stamps come from the document, not from the clock, so its records carry the same moment
    // however long the writing takes.
    setIfPresent(r.file, QStringLiteral("MODIFIED_D"), r.document.today);
    setIfPresent(r.file, QStringLiteral("CREATEDATE"), r.document.today);
}

// The order matters, because a later row has the last word on a column. The set's number, the
// sheets, the single item count, the registration number and the clearing of box 40 all follow the
// defaults of the kind. The text at the start of a row is only a label: apply() never reads it,
// and the functions name their own columns.
const DiskColumn kHeader[] = {
    {"ND", nullptr, key, nullptr},
    {"TypeQEN, JournalType", nullptr, journalColumn, nullptr},
    {"G3161", nullptr, nullptr, containers},
    {"FIO_DRIVER, PASS_DRIVER", nullptr, driverFromFile, driverToFile},
    {"defaults of the kind", nullptr, archiveDefaults, fileDefaults},
    {"G05, G05_NTF", singleItemCount, nullptr, singleItem},
    {"G07", nullptr, numberInSet, headerRegNumber},
    {"G032", nullptr, headerSheets, nullptr},
    {"boxes of the vehicle and box-44 files", setWithExtras, headerExtras, nullptr},
    {"GB1, GB21", nullptr, nullptr, transportMeans},
    {"G211, G212, G213", importDeclaration, nullptr, box21FromBox18},
    {"G442REGNU", nullptr, nullptr, box44RegNumber},
    {"G40, G40T", box40Cleared, nullptr, box40},
    {"G15C_ABC2, G17C_ABC2, G221_BUK", declarationFromSet, alphaCodes, nullptr},
    {"G181, G182, G183", declaration, box18FromBox21, nullptr},
    {"tax codes of the parties", ie015, partyFromFile, partyToFile},
    {"ONCE_ADM", nullptr, onceAdmFromFile, onceAdmToFile},
    {"JournalType, TransitCase", nullptr, journalTypeOfArchive, nullptr},
    {"MODIFIED_D, CREATEDATE", nullptr, nullptr, stampedToday},
};

// G32 is settled by the early step and the copy before G031, G032 uses it to find the sheet.
const DiskColumn kGoods[] = {
    {"G32", nullptr, firstItem, nullptr, DiskColumn::BeforeCopy},
    {"ND, G07", nullptr, key, rowRegNumber},
    {"G031, G032", declaration, itemSheets, nullptr},
    {"JournalType, TransitCase", nullptr, journalTypeOfArchive, journalTypeOfFile},
    {"G42", fromDeclarationSet, box42FromBox45, nullptr},
    {"boxes of the vehicle and box-44 files", setWithExtras, goodsExtras, nullptr},
    {"G35_DELIV", nullptr, nullptr, delivery},
    {"G022, G023", nullptr, senderFromHeader, senderToFile},
    {"G315", nullptr, nullptr, additionalQuantity},
    {"G318, G314, G313", nullptr, nullptr, packages},
    {"MODIFIED_D, CREATEDATE", nullptr, nullptr, stampedToday},
};

const DiskColumn kLinked[] = {
    {"G32", nullptr, firstItem, nullptr, DiskColumn::BeforeCopy},
    {"ND, G07", nullptr, key, rowRegNumber},
    {"MODIFIED_D, CREATEDATE", nullptr, nullptr, stampedToday},
};

// The guarantee is looked up after the key row, when the record already has its new archive
// number.
const DiskColumn kCountryLimits[] = {
    {"G32", nullptr, firstItem, nullptr, DiskColumn::BeforeCopy},
    {"ND, G07", nullptr, key, rowRegNumber},
    {"ID_GARANT", nullptr, countryLimit, nullptr},
    {"MODIFIED_D, CREATEDATE", nullptr, nullptr, stampedToday},
};

// The rows that do something in the direction (a row's documents are asked only then).
template<typename Does>
void apply(int table, DiskRecord &record, void (*DiskColumn::*direction)(DiskRecord &), Does does)
{
    // direction points to the read or the write member, so one loop serves both ways. Each
    // function changes the record at once, and the rows below it see the result.
    for (const DiskColumn &column : DiskColumns(record.document.kind, table))
        if (column.*direction && does(column) && (!column.applies || column.applies(record.document)))
            (column.*direction)(record);
}

} // namespace

bool DiskFormatAtLeast(int version)
{
    // Without version data, or when the first three characters are no number, the answer is false
    // and the steps for newer formats stay off. "516" passes for 390 and for 516; "390" fails for
    // 516.
    if (!gCustVerDost)
        return false;
    bool ok = false;
    const int active = gCustVerDost->ActiveVersion().left(3).toInt(&ok);
    return ok && active >= version;
}

std::span<const DiskColumn> DiskColumns(int kind, int table)
{
    if (table == 1)
        return kHeader;
    if (table == 2)
        return kGoods;
    // Table 6 has its own rows only for this kind. Every other number, an unexpected one included,
    // falls through to the linked rows and never gives an empty span.
    if (kind == gcDeclTrKD && table == kIe015CountryLimits)
        return kCountryLimits;
    return kLinked;
}

void ApplyOnRead(int table, DiskRecord &record, DiskColumn::Step step)
{
    // One call runs one step only, so a record needs two: BeforeCopy ahead of the converter's copy
    // and AfterCopy behind it.
    apply(table, record, &DiskColumn::read, [step](const DiskColumn &column) { return column.step == step; });
}

void ApplyOnWrite(int table, DiskRecord &record)
{
    // Writing is a single pass that ignores step; a write function added to a BeforeCopy row would
    // run here too.
    apply(table, record, &DiskColumn::write, [](const DiskColumn &) { return true; });
}

} // namespace mdlReadWrite
