/*
 * Builds a declaration from a waybill of the transport database. Static tables, looked up by the
 * waybill's kind number, say which source columns go where, so the copying code is shared between
 * the kinds. ConvertFromWaibillOnly asks for kind and document, and buildFromWaybill then runs the
 * writing steps in order: number, header row, cargo, header fields, commit. Cargo goes before the
 * header because the header step also stamps the document number on the goods rows that exist by
 * then. The transport database must be open while the conversions run.
 */
#include "transport/conversions/mdlReadWriteWaybill.h"

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/disk/mdlReadWriteFieldRules.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/mdlStatusLine.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/mdlReadWriteRailDoc.h"

#include <QList>

namespace mdlReadWrite {

using namespace ConversionFields;

namespace {

// The cargo columns of a waybill kind ("" where it has none).
struct CargoKind
{
    // An empty order drops the ORDER BY from the query, and an empty packaging leaves G318
    // unwritten; the other names are used unchecked, so a new kind has to fill them.
    QString table, order, packaging, description, places, gross;
};

// Points to a function-local static, so the caller neither frees nor copies it. Kind 32 has a
// header table below but no cargo table here, and gets nullptr like any unknown kind.
const CargoKind *cargoKind(int kind)
{
    static const CargoKind smgs {QStringLiteral("SMGS_CARGO"), QStringLiteral("ID"), QStringLiteral("G10"),
                                 QStringLiteral("G11"), QStringLiteral("MEST"), QStringLiteral("KGUSER")};
    static const CargoKind cmr {QStringLiteral("CMR_CARGO"), QStringLiteral("ID"), QStringLiteral("G8"),
                                QStringLiteral("G9"), QStringLiteral("G7"), QStringLiteral("G11")};
    static const CargoKind air {QStringLiteral("AIR_WAYBILL_CARGO"), QString(), QString(), QStringLiteral("GOODS"),
                                QStringLiteral("PLACES"), QStringLiteral("BRUTTO")};
    switch (kind) {
    case 17: return &smgs;
    case 30: return &cmr;
    case 31: return &air;
    default: return nullptr;
    }
}

// One goods item: its first line's packaging, places and weight, the descriptions of all its lines.
struct CargoItem
{
    QVariant packaging, places, gross;
    QString description;
};

// Consumes the recordset from its current row to the end. Gross weights 120, 0, 35 give two items:
// the second line only lengthens the first item's description, and its own places and packaging
// are not taken over.
QList<CargoItem> cargoItems(Recordset &lines, const CargoKind &k)
{
    QList<CargoItem> items;
    for (; !lines.isEOF(); lines.moveNext()) {
        const QString line = text(lines, k.description);
        // The isEmpty test has to stay: it makes a first line without weight open an item, and so
        // guarantees that items.last() below has something to return.
        if (items.isEmpty() || mdlDecimalInString::ToDouble(value(lines, k.gross)) != 0) {
            items.append({k.packaging.isEmpty() ? QVariant() : value(lines, k.packaging), value(lines, k.places),
                          value(lines, k.gross), line});
            continue;
        }
        QString &described = items.last().description;
        // The space is put in only when there is text before it, so an item whose first line had
        // no description doesn't begin with a blank.
        described = described.isEmpty() ? line : described + QLatin1Char(' ') + line;
    }
    return items;
}

// G312 the description within its width, AddG312 what goes on from there.
void putDescription(Recordset &goods, const QString &description)
{
    // A width of 0 is treated as no limit, and the text is then written whole, as it is when it
    // fits exactly.
    const int w = width(goods, QStringLiteral("G312"));
    if (w == 0 || description.size() <= w) {
        putText(goods, QStringLiteral("G312"), description);
        return;
    }
    // TakeLine works on a copy, since what is left in it afterwards is the continuation. With a
    // width of 250, a text of 300 characters is split between the two fields instead of being cut
    // off.
    QString rest = description;
    putText(goods, QStringLiteral("G312"), StringUtilities::TakeLine(rest, w, false));
    putText(goods, QStringLiteral("AddG312"), rest.trimmed());
}

// Adds one row as a single WriteStep, so that adding, filling and saving succeed or fail together.
// The result is WriteStep's decision whether to go on, and false ends the caller's loop.
bool addItem(Recordset &goods, const QString &nd, int number, const CargoItem &item, const CargoKind &k, int kind)
{
    bool written = false;
    const bool go = WriteStep([&] {
        if (!goods.addNew())
            return false;
        goods.setValue(QStringLiteral("ND"), nd);
        goods.setValue(QStringLiteral("G32"), number);
        SetJournalTypeFields(goods, kind);
        PendingError::clear();
        if (!k.packaging.isEmpty())
            put(goods, QStringLiteral("G318"), item.packaging, true);
        put(goods, QStringLiteral("G311"), item.places, true);
        put(goods, QStringLiteral("G35"), item.gross);
        putDescription(goods, item.description);
        written = goods.update();
        // The unsaved row is dropped before failure is reported, so the recordset isn't left in
        // the middle of an addition.
        if (!written)
            goods.cancelUpdate();
        return written;
    }, QStringLiteral("ConvertWaybillCargoToQEN"));
    return go;
}

// The header columns of a road, air or baggage document: source, target, one line.
struct HeaderColumn
{
    // Both names go through fromLatin1, so they must stay plain Latin literals; oneLine is handed
    // on to put with the value.
    const char *source, *target;
    bool oneLine;
};

struct HeaderKind
{
    // vehicle makes convertHeader write 1 to G183, mode goes into both G251 and G26, and word only
    // completes the status line text.
    QString table;
    QList<HeaderColumn> columns;
    bool vehicle;
    QString mode, word;
};

const HeaderKind *headerKind(int kind)
{
    static const HeaderKind cmr {QStringLiteral("CMR"),
                                 {{"G1_1", "G022", true}, {"G1_2", "G023", true}, {"G2_1", "G082", true},
                                  {"G2_2", "G083", true}, {"G16_1", "G501", true}, {"G16_2", "G502", true},
                                  {"G25", "G181", true}},
                                 true, QStringLiteral("30"), QStringLiteral("CMR")};
    static const HeaderKind air {QStringLiteral("AIR_WAYBILL"),
                                 {{"EXP_NAME", "G022", true}, {"EXP_ADDR", "G023", true}, {"IMP_NAME", "G082", true},
                                  {"IMP_ADDR", "G083", true}},
                                 false, QStringLiteral("40"), QStringLiteral("авианакладной")};
    static const HeaderKind baggage {QStringLiteral("BAGGAGE"),
                                     {{"G022", "G022", true}, {"G023", "G023", true}, {"G021", "G021", false},
                                      {"G024C", "M021", false}, {"G082", "G082", true}, {"G083", "G083", true},
                                      {"G081", "G081", false}, {"G084C", "M081", false}},
                                     false, QStringLiteral("20"), QStringLiteral("грузобагажной ведомости")};
    switch (kind) {
    case 30: return &cmr;
    case 31: return &air;
    case 32: return &baggage;
    default: return nullptr;
    }
}

// Reads the source first, so a missing document ends the conversion before the declaration's
// header is opened for editing. Both records stay open to the end, because DOC_N is still needed
// from the source after the header has been saved.
bool convertHeader(Database &transp, const HeaderKind &k, const QString &nd, qint32 docId)
{
    const auto source = ReadSourceDocument(transp, k.table, docId);
    if (!source)
        return false;
    const auto header = EditDeclarationHeader(nd);
    if (!header)
        return false;
    for (const HeaderColumn &c : k.columns)
        put(*header, QString::fromLatin1(c.target), value(*source, QString::fromLatin1(c.source)), c.oneLine);
    if (k.vehicle)
        put(*header, QStringLiteral("G183"), 1);
    put(*header, QStringLiteral("G251"), k.mode);
    put(*header, QStringLiteral("G26"), k.mode);
    // These two copy from the header being edited, so they must follow the writes to G181 and
    // G183. For a CMR, G25 reaches G181 in the loop and G211 from there, and the 1 in G183 reaches
    // G213.
    put(*header, QStringLiteral("G211"), value(*header, QStringLiteral("G181")));
    put(*header, QStringLiteral("G213"), value(*header, QStringLiteral("G183")));
    if (!WriteStep([&] { return header->update(); })) {
        header->cancelUpdate();
        return false;
    }
    // Reaches every goods row already stored under nd, which is why the cargo has to be converted
    // before this runs.
    return ArchiveStatement(QStringLiteral("UPDATE QENDOP SET G442 = ? WHERE ND = ?"), {value(*source, QStringLiteral("DOC_N")), nd});
}

// The tags are the kind numbers themselves, in the order of the captions. An answer that is no
// number, as after a cancelled dialog, becomes 0, which no kind uses.
int askWaybillKind()
{
    const QVariant tag = GetOptionFromOptionsDialog(
        true, 3,
        QStringLiteral("Из железнодорожной накладной (СМГС)\tИз автомобильной накладной (CMR)\tИз авианакладной"),
        QStringLiteral("Конвертировать из международной накладной"), QString(), 1, QStringLiteral("17\t30\t31"));
    bool number = false;
    const int kind = tag.toString().toInt(&number);
    return number ? kind : 0;
}

// Steps 6 to 10 inside one archive transaction; the new number, "" when nothing was made.
QString buildFromWaybill(int waybillKind, qint32 docId, int journal, bool &result)
{
    // Each return before commit() leaves the transaction uncommitted, and the empty string tells
    // the caller that there is nothing to open.
    ConversionWrite write(QStringLiteral(" ConvertFromWaibillOnly "));
    if (!write.begun())
        return QString();
    const QString nd = NewDeclarationNumber(journal);
    if (nd.isEmpty() || !EnsureDeclarationHeader(nd, journal, false))
        return QString();
    if (!ConvertWaybillCargoToQEN(waybillKind, nd, docId))
        return QString();
    // A false result here doesn't stop the build: the declaration with its cargo is still
    // committed and its number returned, while result carries the header's outcome to the user's
    // command.
    result = waybillKind == 17 ? ConvertRailDocToGTD(17, nd, docId) : ConvertCmrAirBaggageToGTD(waybillKind, nd, docId);
    if (!EnsureOneGoodsRow(nd, journal) || !write.commit())
        return QString();
    return nd;
}

} // namespace

// Clears the last number at once, so a cancelled run can't leave an earlier declaration looking
// like its result. The kind is asked before the transport database is reopened; from there on
// control always passes the closing call at the end.
bool ConvertFromWaibillOnly()
{
    gLastAddedNd.clear();
    const int waybillKind = askWaybillKind();
    if (waybillKind == 0)
        return false;
    QENDeclarations::ReopenTranspDatabase(false);
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.purpose = waybillKind;
    selection.kind = mdlButtons::CurrentKind();
    selection.isGtd = false;
    ChoiceDocFormRuns::ChooseDocumentSelection(selection);
    ErrorHandle::ShowPendingError(QStringLiteral(" ConvertFromWaibillOnly "));
    bool result = false;
    bool number = false;
    // The chosen row's DOC_ID (the choice itself is the text of its first column).
    const qint32 docId = selection.choice.isEmpty() || selection.selectedNd.isEmpty()
        ? 0 : selection.selectedNd.first().toInt(&number);
    // Stays false both when nothing was chosen, since toInt isn't reached then, and when the first
    // selected value is no number.
    if (number) {
        zavUtilities::BusyCursorGuard busy;
        const int journal = mdlButtons::CurrentKind();
        gLastAddedNd = buildFromWaybill(waybillKind, docId, journal, result);
        // Opened after buildFromWaybill has returned, that is after the commit, so the journal
        // finds a stored declaration.
        if (!gLastAddedNd.isEmpty() && documentHost())
            documentHost()->OpenDocumentInJournal(journal, gLastAddedNd);
    }
    QENDeclarations::CloseTranspDatabase();
    return result;
}

// Writes no header and begins no transaction of its own; rows added before a failure are left to
// the caller's transaction. Table and order column come from the static table, while docId is
// bound as a parameter.
bool ConvertWaybillCargoToQEN(int kind, const QString &nd, qint32 docId)
{
    const CargoKind *k = cargoKind(kind);
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!k || !transp || !gArchiveDb)
        return false;
    const QString place = QStringLiteral("ConvertWaybillCargoToQEN");
    std::unique_ptr<Recordset> lines;
    QString sql = QStringLiteral("SELECT * FROM ") + k->table + QStringLiteral(" WHERE DOC_ID = ?");
    if (!k->order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + k->order;
    // The recordset is checked again after WriteStep, because a true result alone isn't taken as
    // proof that it was opened.
    if (!WriteStep([&] {
            lines = Recordset::open(*transp, sql, Recordset::Snapshot, {docId});
            return lines != nullptr && lines->isOpen();
        }, place) || !lines || !lines->isOpen())
        return false;
    const QList<CargoItem> items = cargoItems(*lines, *k);
    if (items.isEmpty())
        return true;
    // The condition matches no row: the recordset serves for adding only, and no existing goods
    // are loaded.
    const auto goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE 1 = 0"), Recordset::Dynaset);
    if (!goods || !goods->isOpen()) {
        ErrorHandle::ShowPendingError(place);
        return false;
    }
    // This is the kind of the declaration's journal, for SetJournalTypeFields, and not the waybill
    // kind in the parameter.
    const int journal = mdlButtons::CurrentKind();
    // Goods are numbered from 1 in the order of the items, so the first item gets G32 = 1.
    for (int i = 0; i < items.size(); ++i)
        if (!addItem(*goods, nd, i + 1, items.at(i), *k, journal))
            return false;
    return true;
}

// An unknown kind leaves before the status text is set; after that each path runs through
// ClearStatusText. The && chain commits only when the header was converted.
bool ConvertCmrAirBaggageToGTD(int kind, const QString &nd, qint32 docId)
{
    const HeaderKind *k = headerKind(kind);
    if (!k)
        return false;
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Идет конвертация из ") + k->word + QStringLiteral(" ..."));
    bool done = false;
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (transp && gArchiveDb) {
        ConversionWrite write(QStringLiteral("ConvertCmrAirBaggageToGTD"));
        done = write.begun() && convertHeader(*transp, *k, nd, docId) && write.commit();
    }
    mdlStatusLine::ClearStatusText();
    return done;
}

} // namespace mdlReadWrite
