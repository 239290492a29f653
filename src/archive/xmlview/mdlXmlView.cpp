/*
 * Moves the data of an archived document between its plain boxes and the structured columns and
 * tables of XML mode. AskMigrateToXml runs the three forward moves in turn: header addresses and
 * identity cards, drivers, presented documents. The last two go through buffer tables filled for
 * this workplace and add rows the target does not hold yet. MigrateBackToDbf_PresDocsTable goes
 * the other way with one UPDATE over the goods rows. The moves work on gArchiveDb and leave
 * without a change when it is not open or the document kind has no such data.
 */
#include "archive/xmlview/mdlXmlView.h"

#include "archive/disk/mdlReadWriteXmlBuffers.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/KindTable.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlXmlViewText.h"
#include "shell/databases/ProgramDatabases.h"

#include <QHash>

namespace mdlXmlView {

namespace {

// Kinds 0 to 3 have drivers, presented documents and their own header layout; kinds 5 to 8 have
// consignment rows instead. Kind 4 and those outside both ranges are not moved.
bool declarationKind(int kind) { return kind >= 0 && kind <= 3; }
bool carnetKind(int kind) { return kind >= 5 && kind <= 8; }

// Shows a message only if an error is pending, so callers may call it after a step whether it
// failed or not.
void report(const QString &place)
{
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(place);
}

// The header row of the document as column -> value, empty when there is none.
QHash<QString, QVariant> headerRow(const KindInfo &info, const QString &nd)
{
    QHash<QString, QVariant> row;
    const QString sql = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(info.headerTable) + QStringLiteral(" WHERE ")
        + QString::fromLatin1(info.kindColumn) + QStringLiteral(" = ? AND ND = ?");
    std::unique_ptr<Recordset> rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, {mdlGoods::KindValue(info.kind), nd});
    if (!rs || rs->isEOF())
        return row;
    const QStringList names = rs->fieldNames();
    // Names are lowered here, so lookups must use lower-case keys: "fio_driver" finds the value
    // whatever case the table uses.
    for (int i = 0; i < names.size(); ++i)
        row.insert(names.at(i).toLower(), rs->value(i));
    return row;
}

// A document stored in plain mode (1, or a number this program does not know, which the form
// shows plain). An undecided one counts as XML: the default it was typed in is no longer known
// once writing a DBF set has turned the default off.
bool storedPlain(const QVariant &formXml)
{
    // NULL, an empty text and a text that is no number all give 0 here and so count as undecided.
    // For example "1" and "7" are plain, "0", "2" and NULL are not.
    const int mode = formXml.toString().trimmed().toInt();
    return mode != 0 && mode != 2;
}

// The character widths of a table's text columns, by lower-case name.
QHash<QString, int> columnWidths(const QString &table)
{
    QHash<QString, int> widths;
    for (const DbTypes::FieldInfo &f : gArchiveDb->columns(table))
        widths.insert(f.name.toLower(), f.size);
    return widths;
}

// The changes of one row: column -> new value.
using Changes = QList<QPair<QString, QVariant>>;

// The address of source split from its end into street and house, city and region,
// each as long as its column allows; what is left after the region is dropped.
void SplitAddr(const QHash<QString, QVariant> &row, const QHash<QString, int> &widths, const QString &source,
               const QString &prefix, Changes &changes)
{
    // Line breaks become blanks first, so an address typed over several lines is split as one
    // line.
    QString text = StringUtilities::LineBreaksToBlanks(row.value(source.toLower()).toString(), false);
    // The order of the parts matters: each call works on the same text variable, so the street and
    // house are asked for before the city, and the city before the region. A column missing from
    // the table gives the width 0.
    for (const char *part : {"StreetHouse", "City", "Region"}) {
        const QString column = prefix + QString::fromLatin1(part);
        const QString piece = CurtailAddrPart(widths.value(column.toLower()), text);
        // An empty piece is stored as an invalid value, which writeChanges turns into NULL. A part
        // that is not found therefore clears what its column held before.
        changes.append({column, piece.isEmpty() ? QVariant() : QVariant(piece)});
    }
}

// "номер от дата": the date into the date column, the rest into the number column.
void SplitPersonCard(const QString &card, const QString &numberColumn, const QString &dateColumn, Changes &changes)
{
    // SplitDocDate works on this local copy, and the number is taken from it afterwards, so the
    // date must be split off first. With no date found the date column gets the invalid default
    // and ends up NULL.
    QString text = card.trimmed();
    const QVariant date = mdlReadWrite::SplitDocDate(text, QVariant());
    changes.append({numberColumn, text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed())});
    changes.append({dateColumn, date});
}

// Builds one UPDATE from the list of changes. The list must not be empty, or the SET clause would
// be. Table, column names and the condition go into the SQL as they are, so they have to come from
// the code, while values and keys are bound.
bool writeChanges(const QString &table, const QString &where, const QVariantList &keys, const Changes &changes)
{
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] : changes) {
        sets << column + QStringLiteral(" = ?");
        values << (value.isValid() ? value : DbTypes::null());
    }
    // The placeholders are filled by position and those of SET stand before those of WHERE, so the
    // keys go last. Two changes and one key give "SET a = ?, b = ? WHERE Counter = ?" with the
    // values a, b, key.
    values << keys;
    return gArchiveDb->execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                                   + QStringLiteral(" WHERE ") + where,
                               values);
}

// Splits the two addresses of the document's consignment rows. One ND can have several rows, so
// each is updated by its own Counter rather than by ND, which would give them all the same
// address.
void migrateConsignments(const QString &nd)
{
    const QString table = QStringLiteral("jTIR_XX_CSGNT");
    const QHash<QString, int> widths = columnWidths(table);
    std::unique_ptr<Recordset> rs =
        Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM jTIR_XX_CSGNT WHERE ND = ?"), Recordset::Snapshot, {nd});
    const QStringList names = rs ? rs->fieldNames() : QStringList();
    // A recordset that failed to open skips the loop, and the report after it shows the error.
    for (; rs && !rs->isEOF(); rs->moveNext()) {
        QHash<QString, QVariant> row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i).toLower(), rs->value(i));
        Changes changes;
        SplitAddr(row, widths, QStringLiteral("G023"), QStringLiteral("Csgnor_"), changes);
        SplitAddr(row, widths, QStringLiteral("G083"), QStringLiteral("Csgnee_"), changes);
        writeChanges(table, QStringLiteral("Counter = ?"), {row.value(QStringLiteral("counter"))}, changes);
        report(QStringLiteral("MigrateToXml_SplitAddr"));
    }
    report(QStringLiteral("MigrateToXml_MainTable"));
}

} // namespace

void AskMigrateToXml(int JournalId, const QString &ND)
{
    // No is the default button, so pressing Enter by habit leaves the document unchanged.
    const int answer = MsgBox(
        QStringLiteral("Перенести для XML соответствующие сведения, если такие найдутся в уже заполненных графах?"),
        MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
    if (answer != MessageSeam::Yes)
        return;
    MigrateToXml_MainTable(JournalId, ND);
    MigrateToXml_DriversTable(JournalId, ND);
    MigrateToXml_PresDocsTable(JournalId, ND);
}

// Fills the split address and card columns of the header from its plain boxes. They are
// overwritten on every run, so structured values corrected by hand are replaced by what the plain
// boxes give.
void MigrateToXml_MainTable(int JournalId, const QString &ND)
{
    const KindInfo *info = KindTable::find(JournalId);
    if (!gArchiveDb || !info || !(declarationKind(JournalId) || carnetKind(JournalId)))
        return;
    const QHash<QString, QVariant> row = headerRow(*info, ND);
    // An empty map means either no such document or a failed query; the report shows something
    // only in the second case.
    if (row.isEmpty()) {
        report(QStringLiteral("MigrateToXml_MainTable"));
        return;
    }
    const QString table = QString::fromLatin1(info->headerTable);
    const QHash<QString, int> widths = columnWidths(table);
    Changes changes;
    const auto split = [&](const char *source, const char *prefix) {
        SplitAddr(row, widths, QString::fromLatin1(source), QString::fromLatin1(prefix), changes);
    };
    const auto card = [&](const char *source, const char *number, const char *date) {
        SplitPersonCard(row.value(QString::fromLatin1(source).toLower()).toString(), QString::fromLatin1(number),
                        QString::fromLatin1(date), changes);
    };
    // The same plain column feeds different targets by kind: G502 goes to the G14_ columns for a
    // declaration but to the Carrier_ columns for kinds 5 to 8, and FAGENTADDR to FA_ or Princ_.
    if (declarationKind(JournalId)) {
        split("G023", "G02_");
        split("G083", "G08_");
        split("FAGENTADDR", "FA_");
        split("G502", "G14_");
        card("G505", "PrincipalPersCardNum", "PrincipalPersCardDate");
    } else {
        split("G502", "Carrier_");
        split("FAGENTADDR", "Princ_");
        split("GA1", "Dest_");
        card("DRIVERPASS", "CarrierPersCardNum", "CarrierPersCardDate");
    }
    writeChanges(table, QString::fromLatin1(info->kindColumn) + QStringLiteral(" = ? AND ND = ?"), {mdlGoods::KindValue(JournalId), ND}, changes);
    report(QStringLiteral("MigrateToXml_MainTable"));
    // Consignments have a table of their own, so they are moved after the header row and apart
    // from its UPDATE.
    if (carnetKind(JournalId))
        migrateConsignments(ND);
}

// Splits the header's driver names and passes into rows of the buffer table, then copies to
// QenCarrierDrivers those it does not have yet.
void MigrateToXml_DriversTable(int JournalId, const QString &ND)
{
    const KindInfo *info = KindTable::find(JournalId);
    if (!gArchiveDb || !info || !declarationKind(JournalId))
        return;
    const QHash<QString, QVariant> row = headerRow(*info, ND);
    if (row.isEmpty())
        return;
    mdlReadWrite::WorkplaceBuffer buffer(QStringLiteral("BUF_QENCARRIERDRIVERS"));
    // The buffer must be in the archive database, because the INSERT below reads it there by its
    // table name.
    buffer.db = gArchiveDb.get();
    mdlReadWrite::FillBufCarrierDrivers(buffer, ND, row.value(QStringLiteral("fio_driver")).toString(),
                                        row.value(QStringLiteral("pass_driver")).toString());
    // WP keeps the rows of other workplaces out. A driver counts as present when name and all four
    // card fields agree, with Nz making NULL equal to an empty text; a plain comparison with NULL
    // would not match and a repeated move would add the driver again. NPP is not compared, so a
    // driver already there under another number is not added.
    gArchiveDb->execute(QStringLiteral(
        "INSERT INTO QenCarrierDrivers (ND, NPP, PersonName, IdentityCardCode, IdentityCardName, IdentityCardNumber, IdentityCardDate) "
        "SELECT b.ND, b.NPP, b.PersonName, b.IdentityCardCode, b.IdentityCardName, b.IdentityCardNumber, b.IdentityCardDate "
        "FROM BUF_QENCARRIERDRIVERS AS b WHERE b.WP = ? AND b.ND = ? AND NOT EXISTS (SELECT 1 FROM QenCarrierDrivers AS d "
        "WHERE d.ND = b.ND AND Nz(d.PersonName, '') = Nz(b.PersonName, '') AND Nz(d.IdentityCardCode, '') = Nz(b.IdentityCardCode, '') "
        "AND Nz(d.IdentityCardName, '') = Nz(b.IdentityCardName, '') AND Nz(d.IdentityCardNumber, '') = Nz(b.IdentityCardNumber, '') "
        "AND Nz(d.IdentityCardDate, '') = Nz(b.IdentityCardDate, '')) ORDER BY b.ND, b.NPP"),
        {AppDatabases::workPlace(), ND});
    report(QStringLiteral("MigrateToXml_DriversTable"));
}

// Collects the presented documents of all goods rows of the declaration into the buffer, then adds
// the new ones to QenDopPresDocs in one statement.
void MigrateToXml_PresDocsTable(int JournalId, const QString &ND)
{
    const KindInfo *info = KindTable::find(JournalId);
    if (!gArchiveDb || !info || !declarationKind(JournalId))
        return;
    mdlReadWrite::WorkplaceBuffer buffer(QStringLiteral("BUF_QENDOPDOCS"));
    buffer.db = gArchiveDb.get();
    std::unique_ptr<Recordset> goods = Recordset::open(
        *gArchiveDb, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(info->goodsTable) + QStringLiteral(" WHERE ND = ? ORDER BY G32"),
        Recordset::Snapshot, {ND});
    for (; goods && !goods->isEOF(); goods->moveNext())
        mdlReadWrite::FillBufDopDocs(buffer, *goods);
    // A document is looked for within its own item (G32), so the same paper may stand under two
    // items. Number, date and code decide; NPP and LineNumber do not, so an equal document from
    // another line of the box is not added.
    gArchiveDb->execute(QStringLiteral(
        "INSERT INTO QenDopPresDocs (ND, G32, NPP, DocNum, DocDate, DocCode, LineNumber) "
        "SELECT b.ND, b.G32, b.NPP, b.DocNum, b.DocDate, b.DocCode, b.LineNumber FROM BUF_QENDOPDOCS AS b "
        "WHERE b.WP = ? AND b.ND = ? AND NOT EXISTS (SELECT 1 FROM QenDopPresDocs AS d WHERE d.G32 = b.G32 AND d.ND = b.ND "
        "AND Nz(d.DocNum, '') = Nz(b.DocNum, '') AND Nz(d.DocDate, '') = Nz(b.DocDate, '') "
        "AND Nz(d.DocCode, '') = Nz(b.DocCode, '')) ORDER BY b.ND, b.G32, b.LineNumber, b.NPP"),
        {AppDatabases::workPlace(), ND});
    report(QStringLiteral("MigrateToXml_PresDocsTable"));
}

// Gives true also when there is nothing to move: no open archive, a kind outside 0 to 3, or a
// document in plain mode. False means the UPDATE failed and the message was shown.
bool MigrateBackToDbf_PresDocsTable(int JournalId, const QString &ND)
{
    const KindInfo *info = KindTable::find(JournalId);
    if (!gArchiveDb || !info || !declarationKind(JournalId))
        return true;
    // A document shown in plain mode has its box 44 as the user typed it in the plain boxes.
    if (storedPlain(headerRow(*info, ND).value(QStringLiteral("formxml"))))
        return true;
    // Each plain column takes the first matching document of the item, by NPP. The codes are
    // kept as numbers: the leading zero of the five-digit classifier code comes back by padding.
    const QString goods = QString::fromLatin1(info->goodsTable);
    // Builds a subquery tied to the goods row being updated. Counter settles the choice between
    // documents with the same NPP. When no document fits the rule the result is NULL and the plain
    // column is cleared.
    const auto first = [&goods](const char *value, const char *rule) {
        return QStringLiteral("(SELECT TOP 1 d.%1 FROM QenDopPresDocs AS d WHERE d.ND = %3.ND AND d.G32 = %3.G32 AND %2 "
                              "ORDER BY d.NPP, d.Counter)")
            .arg(QString::fromLatin1(value), QString::fromLatin1(rule), goods);
    };
    // A document without a code (moved over from the plain boxes, which name none) goes back
    // to the line it came from.
    const char *const code01 = "(Left(Format(d.DocCode, '00000'), 2) = '01' OR (d.DocCode IS NULL AND d.LineNumber = 1))";
    const char *const code02 = "(Left(Format(d.DocCode, '00000'), 2) = '02' OR (d.DocCode IS NULL AND d.LineNumber = 2))";
    const char *const code04 = "(Left(Format(d.DocCode, '00000'), 2) = '04' OR (d.DocCode IS NULL AND d.LineNumber = 4))";
    // Here the line has to be 7 as well, and a code other than 9999 rules the document out. 9999
    // pads to "09999", so it fits none of the three rules above.
    const char *const line7 = "d.LineNumber = 7 AND (d.DocCode = 9999 OR d.DocCode IS NULL)";
    // A number and its date come from two subqueries with the same rule and order, so both belong
    // to the same document. The closing arg fills the goods table name into the last literal only;
    // the pieces made by first are already complete. One ND is bound, as the subqueries take
    // theirs from the goods row.
    const QString sql = QStringLiteral("UPDATE ") + goods + QStringLiteral(" SET ")
        + QStringLiteral("G442 = ") + first("DocNum", code02) + QStringLiteral(", G444NCD = ") + first("DocNum", code04)
        + QStringLiteral(", G444DCD = ") + first("DocDate", code04) + QStringLiteral(", G443 = ") + first("DocNum", line7)
        + QStringLiteral(", G443D = ") + first("DocDate", line7) + QStringLiteral(", G441 = ") + first("DocNum", code01)
        + QStringLiteral(", G441D = ") + first("DocDate", code01) + QStringLiteral(" WHERE ND = ? AND EXISTS ")
        // an item without presented documents keeps its plain boxes (the move into the grid declined)
        + QStringLiteral("(SELECT 1 FROM QenDopPresDocs AS d WHERE d.ND = %1.ND AND d.G32 = %1.G32)").arg(goods);
    if (gArchiveDb->execute(sql, {ND}))
        return true;
    ErrorHandle::ShowPendingError(QStringLiteral("при переносе сведений 44 графы из граф \"для XML\" в графы старые"));
    return false;
}

void MigrateBackToDbf_Docs(const QStringList &NdCollection)
{
    const int kind = CurrentDocument::DocId();
    // A document that fails shows its own message and the loop goes on with the next.
    for (const QString &nd : NdCollection)
        MigrateBackToDbf_PresDocsTable(kind, nd);
}

} // namespace mdlXmlView
