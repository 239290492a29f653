/*
 * Removes, counts, renumbers, joins and copies the goods items of one document together with the
 * subordinate rows tied to them by ND and G32. The table, its key and its optional columns are
 * looked up by kind, so the same code serves tables of different shape. Nothing here opens a
 * transaction, and a failure can come after earlier statements have taken effect, so a caller that
 * needs all or nothing must hold a transaction around the call. JoinByCode builds on the others:
 * it removes, reads again, renumbers and then sets the sheet count.
 */
#include "documents/kinds/GoodsTables.h"

#include "documents/kinds/DbSteps.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/TableCopy.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QHash>

namespace GoodsTables {

namespace {

const QString kG32 = QStringLiteral("G32");
const QString kCounter = QStringLiteral("Counter");

bool hasColumn(Database &db, const QString &table, const QString &column)
{
    return zavUtilitiesDB::FieldExists(column, db, table);
}

QString goodsTable(int kind) { return Utilities::DocumentTableName(kind, true); }
QString keyOf(int kind) { return Utilities::KeyFieldName(kind); }

// "DELETE FROM t WHERE ND=? AND G32 BETWEEN ? AND ?" for each run of consecutive numbers.
bool deleteRuns(Database &db, const QString &table, const QString &key, const QString &nd, const QList<int> &runs,
                const QString &place)
{
    // Table and column names cannot be bound as values, so they are joined into the text; the
    // document and the numbers are bound.
    const QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + key
        + QStringLiteral("=? AND G32 BETWEEN ? AND ?");
    // The list is flat: a first number at each even position, its last number right after it.
    // BETWEEN includes both ends.
    for (int i = 0; i + 1 < runs.size(); i += 2)
        if (!DbSteps::Run(db, sql, {nd, runs[i], runs[i + 1]}, place))
            return false;
    return true;
}

// Sorted numbers as pairs (first, last) of consecutive runs.
QList<int> runsOf(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QList<int> runs;
    for (int n : numbers) {
        // A number that repeats or directly follows the last one extends the run. For 5, 2, 3, 3
        // the sorted numbers 2, 3, 3, 5 give the pairs (2, 3) and (5, 5), so two statements delete
        // what would otherwise take one for each number.
        if (!runs.isEmpty() && runs.last() + 1 >= n) {
            runs.last() = qMax(runs.last(), n);
            continue;
        }
        runs << n << n;
    }
    return runs;
}

} // namespace

QStringList ItemSubTables(Database &db, int kind)
{
    if (!IsTransitDeclarationKind(kind))
        return {};
    QStringList tables;
    for (const char *name : {"GTD40", "GTD44", "GTDBACK", "QENDOPPACK", "QenDopPresDocs", "GTDAVTO", "GTDDKD",
                             "QenCarrierDrivers"}) {
        const QString table = QString::fromLatin1(name);
        // A table is listed only when this archive shows both columns in it, because the
        // statements built from the list name both.
        if (hasColumn(db, table, QStringLiteral("ND")) && hasColumn(db, table, kG32))
            tables << table;
    }
    return tables;
}

// Rows without a number are left out. A failed read also gives an empty list, so only ok tells it
// from a document without goods.
QList<int> ItemNumbers(Database &db, int kind, const QString &nd, bool *ok)
{
    QList<int> numbers;
    for (const ItemRow &row : ItemRows(db, kind, nd, ok))
        if (!DbTypes::isNullOrUnset(row.g32))
            numbers << row.g32.toInt();
    return numbers;
}

bool RemoveItems(Database &db, int kind, const QString &nd, const QList<int> &numbers, const QString &place)
{
    const QList<int> runs = runsOf(numbers);
    // Subordinate rows go first, so that no statement leaves them behind without their goods item.
    // An empty list of numbers makes no runs and succeeds without a statement. The remaining items
    // keep their numbers, gaps included.
    for (const QString &table : ItemSubTables(db, kind))
        if (!deleteRuns(db, table, QStringLiteral("ND"), nd, runs, place))
            return false;
    return deleteRuns(db, goodsTable(kind), keyOf(kind), nd, runs, place);
}

// The two results differ when numbers have gaps or are null: items 1, 2 and 5 give a count of 3
// and a highest number of 5. Without rows the maximum is null and is returned as 0. Both outputs
// stay untouched on failure.
bool CountItems(Database &db, int kind, const QString &nd, int *count, int *highest)
{
    auto rs = DbSteps::Read(db, QStringLiteral("SELECT count(*), max(G32) FROM ") + goodsTable(kind)
                                      + QStringLiteral(" WHERE ") + keyOf(kind) + QStringLiteral("=?"),
                            {nd});
    if (!rs || rs->recordCount() == 0)
        return false;
    *count = rs->valueAt(0, 0).toInt();
    *highest = rs->valueAt(0, 1).toInt();
    return true;
}

QList<ItemRow> ItemRows(Database &db, int kind, const QString &nd, bool *ok)
{
    QList<ItemRow> rows;
    const QString table = goodsTable(kind);
    // A column the table lacks is selected as NULL, so the counter, G32 and G031 keep positions 0,
    // 1 and 2 in the result.
    const bool counter = hasColumn(db, table, kCounter);
    const bool sheets = IsTransitDeclarationKind(kind) && hasColumn(db, table, QStringLiteral("G031"));
    auto rs = DbSteps::Read(db,
                              QStringLiteral("SELECT ") + (counter ? kCounter : QStringLiteral("NULL"))
                                  + QStringLiteral(", G32, ") + (sheets ? QStringLiteral("G031") : QStringLiteral("NULL"))
                                  + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + keyOf(kind)
                                  + QStringLiteral("=? ORDER BY G32"), {nd});
    const bool opened = rs != nullptr;
    if (ok)
        *ok = opened;
    if (!opened)
        return rows;
    rows.reserve(rs->recordCount());
    for (int i = 0; i < rs->recordCount(); ++i)
        rows << ItemRow {rs->valueAt(i, 0), rs->valueAt(i, 1), rs->valueAt(i, 2)};
    return rows;
}

// Gives each row its position in order, counted from 1, as its number, and moves the subordinate
// rows along. After item 2 of four is removed, 1, 3, 4 become 1, -2, -3 in the first pass and 1,
// 2, 3 in the second. Changing places works the same way: for the order 2, 1 the rows pass through
// -1 and -2, where a direct update would meet a number still in use.
bool Renumber(Database &db, int kind, const QString &nd, const QList<ItemRow> &order, const QString &place)
{
    const QString table = goodsTable(kind);
    const QString key = keyOf(kind);
    const bool byCounter = hasColumn(db, table, kCounter);
    const bool sheets = IsTransitDeclarationKind(kind) && hasColumn(db, table, QStringLiteral("G031"));
    const QStringList subTables = ItemSubTables(db, kind);
    // Counter identifies a row whatever its number is; without that column the row is found by its
    // document and its old number.
    const QString rowCondition = byCounter ? QStringLiteral(" WHERE Counter=?")
                                           : QStringLiteral(" WHERE ") + key + QStringLiteral("=? AND G32=?");
    const QString setNumber = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET G32=?")
        + (sheets ? QStringLiteral(", G031=?") : QString()) + rowCondition;
    const QString setSheet = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET G031=?") + rowCondition;
    bool moved = false;
    // Moved items first take their new number negated, so that no number is ever held twice.
    for (int i = 0; i < order.size(); ++i) {
        const int number = i + 1;
        const ItemRow &row = order[i];
        const bool hasNumber = !DbTypes::isNullOrUnset(row.g32);
        // The condition G32=? does not match a null, so such a row can be reached only through
        // Counter.
        if (!byCounter && !hasNumber)
            continue;
        const QVariantList where = byCounter ? QVariantList {row.counter} : QVariantList {nd, row.g32};
        const int sheet = SheetOfItem(number);
        // The number is right already, so the row and its subordinate rows stay; only a missing or
        // different sheet number is written.
        if (hasNumber && row.g32.toInt() == number) {
            if (sheets && (DbTypes::isNullOrUnset(row.g031) || row.g031.toInt() != sheet)
                && !DbSteps::Run(db, setSheet, QVariantList {sheet} + where, place))
                return false;
            continue;
        }
        QVariantList values {-number};
        if (sheets)
            values << sheet;
        if (!DbSteps::Run(db, setNumber, values + where, place))
            return false;
        moved = true;
        // A row that had no number has no subordinate rows that could be found by it.
        if (!hasNumber)
            continue;
        // Moved by the old number at once, while it still means this item; rows moved earlier are
        // negative and cannot match.
        for (const QString &sub : subTables)
            if (!DbSteps::Run(db, QStringLiteral("UPDATE ") + sub + QStringLiteral(" SET G32=? WHERE ND=? AND G32=?"),
                              {-number, nd, row.g32}, place))
                return false;
    }
    if (!moved)
        return true;
    // Only negative numbers of this document are turned back, so items that kept their number are
    // not touched. The goods table may have its own key column, while the subordinate tables use
    // ND.
    for (const QString &t : QStringList {table} + subTables) {
        const QString k = t == table ? key : QStringLiteral("ND");
        if (!DbSteps::Run(db, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET G32=-G32 WHERE ") + k
                                  + QStringLiteral("=? AND G32<0"),
                          {nd}, place))
            return false;
    }
    return true;
}

// Turns the number of items into a number of sheets and writes it to the goods rows and the
// header. The goods condition tests for null separately, because a comparison with null is not
// true and would pass over rows not yet filled. Other kinds succeed with nothing written.
bool SetSheetCount(Database &db, int kind, const QString &nd, int count, const QString &place)
{
    if (!IsTransitDeclarationKind(kind))
        return true;
    const int sheets = SheetCount(count);
    // Only rows that show another number of sheets are written.
    return DbSteps::Run(db, QStringLiteral("UPDATE QENDOP SET G032=? WHERE ND=? AND (G032 IS NULL OR G032<>?)"),
                        {sheets, nd, sheets}, place)
        && DbSteps::Run(db, QStringLiteral("UPDATE QENPRIM SET G032=? WHERE ND=?"), {sheets, nd}, place);
}

bool CopyItemSubRows(Database &db, int kind, const QString &fromNd, int fromG32, const QString &toNd, int toG32,
                     const QString &place, const QStringList &tables, const QString &extraCondition)
{
    // An empty list of tables stands for all the subordinate tables of the kind.
    for (const QString &table : tables.isEmpty() ? ItemSubTables(db, kind) : tables) {
        TableCopy::Spec spec;
        spec.table = table;
        // The brackets keep an OR inside the extra condition from reaching rows of other items or
        // documents.
        spec.where = QStringLiteral("ND=? AND G32=?")
            + (extraCondition.isEmpty() ? QString() : QStringLiteral(" AND (") + extraCondition + QLatin1Char(')'));
        spec.whereValues = {fromNd, fromG32};
        spec.assign(QStringLiteral("ND"), toNd);
        spec.assign(kG32, toG32);
        if (!TableCopy::CopyRows(db, spec, place))
            return false;
    }
    return true;
}

// Joins items that have the same G33: the one with the lowest number takes the group's totals, the
// others are deleted with their subordinate rows, and the rest move up. With codes A, A, B item 1
// takes the sums of 1 and 2, item 2 goes and item 3 becomes 2. The result's ok is set only at the
// end, so each early return reports a failure.
JoinResult JoinByCode(Database &db, int kind, const QString &nd, const QString &place)
{
    JoinResult result;
    const QString table = goodsTable(kind);
    static const QStringList sumColumns {QStringLiteral("G315"), QStringLiteral("G315A"), QStringLiteral("G35"),
                                         QStringLiteral("NETTO"), QStringLiteral("G42"), QStringLiteral("G45")};
    QStringList sums;
    // Only columns this table has are summed; their order in the list fixes their position in the
    // select, from column 4 on.
    for (const QString &c : sumColumns)
        if (hasColumn(db, table, c))
            sums << c;
    const bool places = hasColumn(db, table, QStringLiteral("G311"));
    const bool descriptions = hasColumn(db, table, QStringLiteral("G312"));
    auto rs = DbSteps::Read(db,
                              QStringLiteral("SELECT G32, G33, ") + (descriptions ? QStringLiteral("G312") : QStringLiteral("NULL"))
                                  + QStringLiteral(", ") + (places ? QStringLiteral("G311") : QStringLiteral("NULL"))
                                  + (sums.isEmpty() ? QString() : QStringLiteral(", ") + sums.join(QStringLiteral(", ")))
                                  + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + keyOf(kind)
                                  + QStringLiteral("=? AND G32 IS NOT NULL ORDER BY G32"), {nd});
    if (!rs)
        return result;
    // The groups in the order of their first item.
    QStringList codes;
    QHash<QString, QList<int>> groups;
    for (int i = 0; i < rs->recordCount(); ++i) {
        const QString code = DbTypes::isNullOrUnset(rs->valueAt(i, 1)) ? QString() : rs->valueAt(i, 1).toString();
        // Items with a blank code are never joined. Other codes are compared as stored, so a
        // trailing space makes a different group.
        if (code.trimmed().isEmpty())
            continue;
        if (!groups.contains(code))
            codes << code;
        groups[code] << i;
    }
    QList<int> removed;
    QStringList setList;
    if (descriptions)
        setList << QStringLiteral("G312=?");
    if (places)
        setList << QStringLiteral("G311=?");
    for (const QString &c : sums)
        setList << c + QStringLiteral("=?");
    // The values are bound by position, so they must be added below in the same order:
    // description, places, sums, key, number.
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + setList.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ") + keyOf(kind) + QStringLiteral("=? AND G32=?");
    for (const QString &code : codes) {
        const QList<int> &rows = groups[code];
        if (rows.size() < 2)
            continue;
        QStringList texts;
        double placesSum = 0;
        // Tells a sum of zero from a group in which no item states its places; in that case the
        // first item's own value is written back.
        bool anyPlaces = false;
        QList<double> totals(sums.size(), 0.0);
        for (int r : rows) {
            const QVariant text = rs->valueAt(r, 2);
            // Empty descriptions are skipped, so the joined text gets no doubled spaces from them.
            if (!DbTypes::isNullOrUnset(text) && !text.toString().isEmpty())
                texts << text.toString();
            const QVariant placesValue = rs->valueAt(r, 3);
            if (!DbTypes::isNullOrUnset(placesValue) && !placesValue.toString().trimmed().isEmpty()) {
                placesSum += mdlDecimalInString::ToDouble(placesValue);
                anyPlaces = true;
            }
            for (int c = 0; c < sums.size(); ++c)
                totals[c] += rs->valueAt(r, 4 + c).toDouble();
        }
        QString description = texts.join(QLatin1Char(' '));
        if (description.size() >= 1000) {
            description.truncate(1000);
            result.descriptionCut = true;
        }
        QVariantList values;
        if (descriptions)
            values << description;
        if (places)
            values << (anyPlaces ? QVariant(QString::number(placesSum, 'g', 15)) : rs->valueAt(rows.first(), 3));
        for (double t : totals)
            values << t;
        // The select is sorted by G32, so the first row of the group has its lowest number and is
        // the one that stays.
        values << nd << rs->valueAt(rows.first(), 0);
        if (!DbSteps::Run(db, update, values, place))
            return result;
        // Starts at 1 because row 0 of the group now holds the totals.
        for (int i = 1; i < rows.size(); ++i)
            removed << rs->valueAt(rows[i], 0).toInt();
    }
    result.removed = removed.size();
    // When no codes repeat, the numbers and the sheet count stay as they are and the call
    // succeeds.
    if (!removed.isEmpty()) {
        if (!RemoveItems(db, kind, nd, removed, place))
            return result;
        bool ok = false;
        // Read again because rs is a snapshot from before the deletion. This list also includes
        // the items without a number that the select above left out, and its size gives the new
        // sheet count.
        const QList<ItemRow> order = ItemRows(db, kind, nd, &ok);
        if (!ok || !Renumber(db, kind, nd, order, place) || !SetSheetCount(db, kind, nd, order.size(), place))
            return result;
    }
    result.ok = true;
    return result;
}

} // namespace GoodsTables
