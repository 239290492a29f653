/*
 * Duplicates a document's rows under another number inside the archive database, and builds a
 * jTIR_XX carnet with its jGDS_XX goods out of a jTIR6 one through a column mapping kept in the
 * system database. Both entry points do their reads and refusals first and only then open a
 * transaction, in which the header row goes in before the detail rows. A return before commit
 * counts on the transaction to undo what was written. Messages are shown here, so the caller sees
 * just the new number or an empty string.
 */
#include "documents/kinds/mdlGoodsSaveAs.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DbSteps.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/TableCopy.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"


#include <memory>

namespace mdlGoods {

namespace {

const QString kSaveAsPlace = QStringLiteral("SaveDocumentAs");
const QString kConvertPlace = QStringLiteral("ConvertTir6ToTirPr");
// Columns the header copy leaves out. With Status and ExternalND carried over, mdlStatus would
// count the copy as already printed, written to disk or held in the external archive.
const QStringList kHeaderDrop {QStringLiteral("Counter"), QStringLiteral("Status"), QStringLiteral("ExternalND"),
                               QStringLiteral("ID"), QStringLiteral("N_BLANK")};
// Rows without a G32 belong to no single item, so they stay when the copy is cut down to the first
// one.
const QString kFirstItemOnly = QStringLiteral(" AND (G32=1 OR G32 IS NULL)");

bool hasColumn(Database &db, const QString &table, const QString &column)
{
    return zavUtilitiesDB::FieldExists(column, db, table);
}

// A column value given only where the table has the column.
void assignIfPresent(Database &db, TableCopy::Spec &spec, const QString &column, const QVariant &value)
{
    if (hasColumn(db, spec.table, column))
        spec.assign(column, value);
}

// A column the row lacks gives an invalid QVariant, so journals with different columns can share
// the code that reads them.
QVariant fieldOf(Recordset &row, const QString &column)
{
    return row.hasField(column) ? row.value(column) : QVariant();
}

// Any number but zero is true, -1 as well as 1; text that is not a number converts to 0 and is
// false.
bool isTrue(const QVariant &v) { return !DbTypes::isNullOrUnset(v) && v.toDouble() != 0; }

QString textOf(const QVariant &v) { return DbTypes::isNullOrUnset(v) ? QString() : v.toString(); }

// The header row's new values for the kind (the SET list of the copy).
void assignHeaderValues(Database &db, TableCopy::Spec &spec, int kind, Recordset &source, bool withGoods,
                        bool clearG07, const std::optional<QDate> &date)
{
    const QVariant null = DbTypes::null();
    if (IsTransitDeclarationKind(kind)) {
        // A transit declaration loses G07 only on the caller's request, while the destination
        // pages below always do.
        if (clearG07)
            assignIfPresent(db, spec, QStringLiteral("G07"), null);
        assignIfPresent(db, spec, QStringLiteral("TypeQEN"), TransitTypeCode(kind));
        for (const char *c : {"DeclGuid", "DeclContractNum", "DeclContractDate", "DeclAccountsNum"})
            assignIfPresent(db, spec, QString::fromLatin1(c), null);
        // A copy without goods still keeps the first item, so G032 becomes 1. G05 becomes 1 as
        // well unless the source has OnlyOneGds set; then its G05 is copied as it stands.
        if (!withGoods) {
            assignIfPresent(db, spec, QStringLiteral("G032"), 1);
            if (!isTrue(fieldOf(source, QStringLiteral("OnlyOneGds"))))
                assignIfPresent(db, spec, QStringLiteral("G05"), 1);
        }
    } else if (IsTirCarnetKind(kind)) {
        // JournalType is the distance of the kind from gcTirEx, so gcTirEx itself gets 0.
        // ConvertTir6ToTirPr fills the column by the same rule.
        assignIfPresent(db, spec, QStringLiteral("JournalType"), kind - gcTirEx);
        assignIfPresent(db, spec, QStringLiteral("DeclGuid"), null);
        assignIfPresent(db, spec, QStringLiteral("REG_TIME"), Clock::now().time().toString(QStringLiteral("HH:mm")));
        assignIfPresent(db, spec, QStringLiteral("CODELNP_O"), gCustomCode);
    } else if (IsDestinationPagesKind(kind)) {
        assignIfPresent(db, spec, QStringLiteral("TransitCase"), TransitCaseCode(kind));
        assignIfPresent(db, spec, QStringLiteral("G07"), null);
    } else if (kind == gcTir6) {
        assignIfPresent(db, spec, QStringLiteral("N_MDP"), null);
    }
    QString g011 = textOf(fieldOf(source, QStringLiteral("G011")));
    if (kind == gcPMtt6 && !g011.isEmpty())
        g011 = QStringLiteral("ТР");
    // In CU2011 mode these kinds trade "ПР" for the direction code of gcDeclPr; any other text in
    // G011 is kept.
    if (ConfigClass::CU2011() && (kind == gcDeclPr || kind == gcPril6 || kind == gcTir6 || kind == gcPMtt6)
        && g011 == QStringLiteral("ПР"))
        g011 = TransitDirectionCode(gcDeclPr);
    // Compared as text, null and empty are equal, so an unset G011 stays as it was in the source
    // and is not turned into empty text.
    if (g011 != textOf(fieldOf(source, QStringLiteral("G011"))))
        assignIfPresent(db, spec, QStringLiteral("G011"), g011);
    // Without a date nothing is assigned and the copy keeps the date of its source; a given date
    // is stored as midnight of that day.
    if (date)
        assignIfPresent(db, spec, Utilities::DocumentDateField(kind), QDateTime(*date, QTime(0, 0)));
}

// Copies the rows whose key column equals nd and gives the new rows newNd in that column. filter
// is pasted into the WHERE text, so it has to begin with AND and must be fixed SQL, never input;
// the number itself is bound.
bool copyKeyed(Database &db, const QString &table, const QString &key, const QString &nd, const QString &newNd,
               const QStringList &drop, const QString &filter = {})
{
    TableCopy::Spec spec;
    spec.table = table;
    spec.where = key + QStringLiteral("=?") + filter;
    spec.whereValues = {nd};
    spec.drop = drop;
    spec.assign(key, newNd);
    return TableCopy::CopyRows(db, spec, kSaveAsPlace);
}

// Picks the detail tables by kind after the header row is in. withGoods matters for transit
// declarations only. A kind that matches no branch has nothing more to copy here and succeeds with
// its header alone. The first table that fails ends the work with false, and the caller then gives
// up the transaction.
bool copyRest(Database &db, int kind, const QString &nd, const QString &newNd, bool withGoods)
{
    if (IsTransitDeclarationKind(kind))
        return CopyDeclarationGoods(db, nd, newNd, withGoods);
    if (IsTirCarnetKind(kind))
        return CopyTableRows(db, Utilities::DocumentTableName(kind, true), nd, newNd)
            && CopyTableRows(db, QStringLiteral("jTIR_XX_CSGNT"), nd, newNd, QStringLiteral("Counter"))
            && CopyTableRows(db, QStringLiteral("jTIR_XX_DOCS"), nd, newNd, QStringLiteral("Counter"));
    if (IsDestinationPagesKind(kind) || kind == gcTir6 || kind == gcPril8)
        return CopyTableRows(db, Utilities::DocumentTableName(kind, true), nd, newNd);
    if (kind == gcDeclTrKD)
        return CopyIe015Tables(db, nd, newNd);
    return true;
}

} // namespace

// Counts the rows that hold the number in the kind's key column. A blank number, or a kind without
// a header table, is refused before the query and without a message.
bool IsArchiveNumberFree(Database &db, int kind, const QString &nd)
{
    const QString table = Utilities::DocumentTableName(kind, false);
    if (nd.trimmed().isEmpty() || table.isEmpty())
        return false;
    auto rows = DbSteps::Read(db, QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ")
                                      + Utilities::KeyFieldName(kind) + QStringLiteral("=?"),
                              {nd});
    if (!rows) {
        ErrorHandle::ShowError(QStringLiteral("при проверке архивного номера"));
        // The error has been shown by now, so it must not stay pending after the refusal.
        PendingError::clear();
        return false;
    }
    return rows->valueAt(0, 0).toInt() == 0;
}

// Works on the journal that is current at the call, not on one passed in. The steps depend on
// their order: the number must be free and the source row read before the transaction opens,
// because the new header values are derived from that row.
QString SaveDocumentAs(const QString &nd, const QString &newNd, bool withGoods, std::optional<bool> dateMode,
                       const QVariant &newDate, bool clearG07)
{
    GridWaitCursor wait;
    const int kind = CurrentDocument::DocId();
    // These refusals are silent: no archive database, a kind without a header table, and
    // gcDeclAllTD.
    if (!gArchiveDb || Utilities::DocumentTableName(kind, false).isEmpty() || kind == gcDeclAllTD)
        return {};
    Database &db = *gArchiveDb;
    std::optional<QDate> date;
    // An unset dateMode acts like false, and the source's date is kept.
    if (dateMode.value_or(false)) {
        QString text = newDate.isValid() ? newDate.toString() : QString();
        // A date or date-time value is used directly and needs no trip through text. Anything else
        // is parsed from its text, with an unset value passed as empty text together with today's
        // date.
        if (newDate.typeId() == QMetaType::QDate || newDate.typeId() == QMetaType::QDateTime)
            date = newDate.toDate();
        else
            date = DateUtilities::ParseDateText(text, Clock::now().date());
    }
    const QString &number = newNd;
    if (number.isEmpty())
        return {};
    // A second document under a taken number would mix with the first, since the header and detail
    // rows are found by that number alone.
    if (!IsArchiveNumberFree(db, kind, number)) {
        MsgBox(QStringLiteral("Архивный номер ") + number + QStringLiteral(" уже занят существующим документом."),
               MessageSeam::Exclamation);
        return {};
    }
    const QString header = Utilities::DocumentTableName(kind, false);
    const QString key = Utilities::KeyFieldName(kind);
    auto source = DbSteps::Read(db, BuildDocumentSelect(kind, key + QStringLiteral("=?"), false, QStringLiteral("*")), {nd});
    // A failed read and an empty result are told apart: the first is reported as an error, the
    // second as a document absent from the journal.
    if (!source || source->recordCount() == 0) {
        if (!source)
            ErrorHandle::ShowError(kSaveAsPlace);
        else
            MsgBox(QStringLiteral("Документ № ") + nd + QStringLiteral(" отсутствует в журнале ") + DocumentKindTitle(kind)
                       + QLatin1Char('.'),
                   MessageSeam::Information);
        PendingError::clear();
        return {};
    }
    // fieldOf reads by column name from the current row, so the recordset has to stand on the
    // header row before assignHeaderValues uses it.
    source->moveFirst();
    // Held until commit. The returns below, after a failed header or detail copy, leave it
    // uncommitted so that no half-copied document remains.
    DbSteps::Transaction transaction(db);
    if (!transaction.isOpen()) {
        ErrorHandle::ShowPendingError(kSaveAsPlace);
        return {};
    }
    TableCopy::Spec spec;
    spec.table = header;
    spec.where = key + QStringLiteral("=?");
    spec.whereValues = {nd};
    spec.drop = kHeaderDrop;
    spec.assign(key, number);
    assignHeaderValues(db, spec, kind, *source, withGoods, clearG07, date);
    // The detail tables are tried only after the header copy has succeeded.
    if (!TableCopy::CopyRows(db, spec, kSaveAsPlace) || !copyRest(db, kind, nd, number, withGoods))
        return {};
    if (!transaction.commit()) {
        ErrorHandle::ShowPendingError(kSaveAsPlace);
        return {};
    }
    return number;
}

// Copies the QENDOP rows, then the tables that hang on the same ND. withGoods = false does not
// mean no goods at all: the rows with G32 = 1 or no G32 are still copied. It opens no transaction,
// so after false the caller must drop the rows already written.
bool CopyDeclarationGoods(Database &db, const QString &nd, const QString &newNd, bool withGoods)
{
    const QString filter = withGoods ? QString() : kFirstItemOnly;
    TableCopy::Spec goods;
    goods.table = QStringLiteral("QENDOP");
    goods.where = QStringLiteral("ND=?") + filter;
    goods.whereValues = {nd};
    goods.assign(QStringLiteral("ND"), newNd);
    // Outside CU2011 mode the rows kept get 1 in G031 and G032, in step with the G032 of 1 that
    // the header of such a copy receives.
    if (!withGoods && !ConfigClass::CU2011()) {
        goods.assign(QStringLiteral("G031"), 1);
        goods.assign(QStringLiteral("G032"), 1);
    }
    if (!TableCopy::CopyRows(db, goods, kSaveAsPlace))
        return false;
    // filtered marks the tables to be cut to the first item, drop the column not to be carried
    // over. Without goods GTD40 gives only its rows for G32 = 1 or null, while QENBACK is copied
    // whole.
    struct Sub { const char *table; bool filtered; const char *drop; };
    static const Sub subs[] = {
        {"QENBACK", false, ""},         {"GTD40", true, "Counter"},  {"GTD44", true, ""},
        {"QenDopPresDocs", true, "Counter"}, {"QenCarrierDrivers", false, "Counter"}, {"GTDAVTO", true, ""},
        {"GTDBACK", true, "Counter"},   {"GTDDKD", false, "Counter"}, {"QENDOPPACK", true, "Counter"},
    };
    for (const Sub &sub : subs) {
        const QString table = QString::fromLatin1(sub.table);
        // The simplified edition of the declaration form has no carrier drivers.
        if (table == QLatin1String("QenCarrierDrivers") && mdlTdFormFormSetter::GetActiveTdForm() == 1)
            continue;
        // The filter names G32, so a table without that column would fail on it; such a table is
        // copied whole. With goods the filter is empty anyway.
        const QString subFilter = sub.filtered && hasColumn(db, table, QStringLiteral("G32")) ? filter : QString();
        if (!copyKeyed(db, table, QStringLiteral("ND"), nd, newNd, {QString::fromLatin1(sub.drop)}, subFilter))
            return false;
    }
    return true;
}

bool CopyTableRows(Database &db, const QString &table, const QString &nd, const QString &newNd,
                   const QString &dropColumns)
{
    // dropColumns is a comma list: "Counter,ID" drops two columns and an empty text none. The
    // names are not trimmed, so no blanks may follow the commas.
    return copyKeyed(db, table, QStringLiteral("ND"), nd, newNd, dropColumns.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

// The I15_ tables are tied to their document by IE015ID instead of ND. Their own ID is dropped, so
// the new rows do not repeat the identifiers of the old ones. The first failure stops the loop.
bool CopyIe015Tables(Database &db, const QString &id, const QString &newId)
{
    for (const char *part : {"CUSTOMS", "SEAL", "GARANT", "CARGO", "CONT", "PACK", "DOC", "SPEC_COND", "ADMIN_REF",
                             "CARGO_SENS"})
        if (!copyKeyed(db, QStringLiteral("I15_") + QString::fromLatin1(part), QStringLiteral("IE015ID"), id, newId,
                       {QStringLiteral("ID")}))
            return false;
    return true;
}

namespace {

struct ColumnPair
{
    QString from;
    QString to;
};

// The mapping pairs whose two columns are filled.
std::optional<QList<ColumnPair>> mappingPairs()
{
    Database *system = AppDatabases::system();
    // No value means that the mapping could not be read, and the conversion stops. An empty list
    // is a valid result: the new rows then get only the columns set in code.
    if (!system)
        return std::nullopt;
    auto rs = DbSteps::Read(*system, QStringLiteral("SELECT Tir6Field, TirPrField FROM ConverterTir6TirPr"), {});
    if (!rs)
        return std::nullopt;
    QList<ColumnPair> pairs;
    for (int i = 0; i < rs->recordCount(); ++i) {
        const QString from = textOf(rs->valueAt(i, 0)).trimmed();
        const QString to = textOf(rs->valueAt(i, 1)).trimmed();
        if (!from.isEmpty() && !to.isEmpty())
            pairs << ColumnPair {from, to};
    }
    return pairs;
}

// The mapped values of one source row, for the columns the target table has.
TableCopy::Row mapRow(Database &db, Recordset &source, int position, const QList<ColumnPair> &pairs, const QString &target)
{
    TableCopy::Row row;
    for (const ColumnPair &p : pairs) {
        // One list of pairs serves both the header and the goods, so a pair whose source or target
        // column is not in the table at hand is skipped without an error.
        const int index = source.fieldIndex(p.from);
        if (index < 0 || !hasColumn(db, target, p.to))
            continue;
        const QVariant v = source.valueAt(position, index);
        // A null is not handed over, so the column is simply left out of the new row's values.
        if (!DbTypes::isNullOrUnset(v))
            row.set(p.to, v);
    }
    return row;
}

} // namespace

// Reads the mapping, the header and the goods before anything is written, then inserts one jTIR_XX
// row and a jGDS_XX row per goods row. The source carnet is not changed.
QString ConvertTir6ToTirPr(const QString &nd, const QString &newNd, bool asNew, const QVariant &newDate)
{
    Q_UNUSED(asNew);
    Q_UNUSED(newDate);
    GridWaitCursor wait;
    if (!gArchiveDb)
        return {};
    Database &db = *gArchiveDb;
    const QString &number = newNd;
    if (number.isEmpty())
        return {};
    const std::optional<QList<ColumnPair>> pairs = mappingPairs();
    auto headers = DbSteps::Read(db, QStringLiteral("SELECT * FROM jTIR6 WHERE ND=?"), {nd});
    auto goods = DbSteps::Read(db, QStringLiteral("SELECT * FROM jGDS6 WHERE ND=? ORDER BY G32"), {nd});
    // A failure of any of the three reads ends in one common report. Goods with no rows are no
    // failure: the new carnet then has just its header.
    if (!pairs || !headers || !goods) {
        ErrorHandle::ShowError(kConvertPlace);
        PendingError::clear();
        return {};
    }
    if (headers->recordCount() == 0) {
        MsgBox(QStringLiteral("Документ № ") + nd + QStringLiteral(" отсутствует в журнале ")
                   + DocumentKindTitle(gcTir6) + QLatin1Char('.'),
               MessageSeam::Information);
        return {};
    }
    // Kept outside the block because the notice is shown after the commit; a message box inside
    // would hold the transaction open while it waits for the user.
    bool checkDestinations = false;
    {
        DbSteps::Transaction transaction(db);
        if (!transaction.isOpen()) {
            ErrorHandle::ShowPendingError(kConvertPlace);
            return {};
        }
        TableCopy::Row header = mapRow(db, *headers, 0, *pairs, QStringLiteral("jTIR_XX"));
        // JournalType and ND are set in code whatever the mapping names, since they make the row a
        // gcTirPr carnet with the new number.
        header.set(QStringLiteral("JournalType"), gcTirPr - gcTirEx);
        header.set(QStringLiteral("ND"), number);
        if (!TableCopy::InsertRow(db, QStringLiteral("jTIR_XX"), header, kConvertPlace))
            return {};
        const int g32 = goods->fieldIndex(QStringLiteral("G32"));
        for (int i = 0; i < goods->recordCount(); ++i) {
            TableCopy::Row item = mapRow(db, *goods, i, *pairs, QStringLiteral("jGDS_XX"));
            // The item number is taken over even when no mapping pair mentions G32.
            if (g32 >= 0)
                item.set(QStringLiteral("G32"), goods->valueAt(i, g32));
            const int receiver = goods->fieldIndex(QStringLiteral("N_RECEIVER"));
            const QVariant office = receiver >= 0 ? goods->valueAt(i, receiver) : QVariant();
            if (!DbTypes::isNullOrUnset(office) && hasColumn(db, QStringLiteral("jGDS_XX"), QStringLiteral("N_RECEIVER"))) {
                // The carnet's offices of destination are counted from the next one on.
                const int next = int(office.toDouble()) - 1;
                // Office 3 becomes 2. Office 1 becomes 0, which is still stored but makes the user
                // be asked to look at the goods, as they may have been delivered already.
                item.set(QStringLiteral("N_RECEIVER"), next);
                checkDestinations = checkDestinations || next < 1;
            }
            item.set(QStringLiteral("ND"), number);
            if (!TableCopy::InsertRow(db, QStringLiteral("jGDS_XX"), item, kConvertPlace))
                return {};
        }
        if (!transaction.commit()) {
            ErrorHandle::ShowPendingError(kConvertPlace);
            return {};
        }
    }
    if (checkDestinations)
        MsgBox(QStringLiteral("Обратите внимание на номер таможни назначения у каждого товара в созданном документе. "
                              "Скопированы все товары, и возможно, что уже доставленные товары следует удалить."),
               MessageSeam::Information);
    return number;
}

} // namespace mdlGoods
