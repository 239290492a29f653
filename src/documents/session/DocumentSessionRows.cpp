// The new and deleted rows of the session's sub-tables: kept until the save,
// which writes them in its one transaction after the edited rows.

#include "documents/session/DocumentSession.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kNpp = QStringLiteral("NPP");
const QString kCounter = QStringLiteral("Counter");
// insertRows compares the pending error with this number: on a match only the row in hand is
// dropped, while any other number stops the whole save.
constexpr int kValueDoesNotFit = 3016;

// A number column holds no number: Null, empty or 0.
bool noNumber(const QVariant &value)
{
    // The value is rounded to a whole number before the test, so 0.4 counts as no number while 0.5
    // rounds to 1 and counts as one.
    return DbTypes::isNullOrUnset(value) || std::llround(mdlDecimalInString::ToDouble(value.toString().trimmed())) == 0;
}

} // namespace

Recordset::Bookmark DocumentSession::addSubTableRow(SubTable table, const QHash<QString, QVariant> &values)
{
    // The counter runs downwards, and deleteSubTableRow takes a negative bookmark for a row that
    // is only queued. It must therefore stay below zero: from -1, two calls return -1 and -2.
    const Recordset::Bookmark key = m_nextNewRow--;
    m_subTableRows[table].added.append({key, values});
    return key;
}

void DocumentSession::deleteSubTableRow(SubTable table, Recordset::Bookmark row)
{
    SubTableRowChanges &changes = m_subTableRows[table];
    // A queued row has nothing in the table yet, so dropping its entry is the whole deletion; an
    // unknown key removes nothing.
    if (row < 0) {
        changes.added.removeIf([row](const NewRow &added) { return added.key == row; });
        return;
    }
    // The row's pending edits go too, so that the save does not edit a row it is about to delete.
    if (m_subTableChanges.contains(table))
        m_subTableChanges[table].remove(row);
    // A bookmark listed twice would be looked up again by deleteRows once its row is gone, and a
    // failed lookup there fails the save.
    if (!changes.deleted.contains(row))
        changes.deleted.append(row);
}

bool DocumentSession::saveNewSubTableRow(SubTable table, const QHash<QString, QVariant> &values)
{
    // The key goes along because insertRows records a refused row under it, which lets a refusal
    // be matched to this very row.
    return savedAtOnce(table, addSubTableRow(table, values));
}

bool DocumentSession::saveDeletedSubTableRows(SubTable table, const QList<Recordset::Bookmark> &rows)
{
    for (Recordset::Bookmark row : rows)
        deleteSubTableRow(table, row);
    return save(); // a deletion is never refused; a failed save has been shown
}

// Counts only queued additions and deletions; edits held in m_subTableChanges do not make it true.
bool DocumentSession::hasSubTableRowChanges() const
{
    return std::any_of(std::begin(m_subTableRows), std::end(m_subTableRows), [](const SubTableRowChanges &c) {
        return !c.added.isEmpty() || !c.deleted.isEmpty();
    });
}

// A negative table clears the queues of all sub-tables. The edits in m_subTableChanges and the
// open recordsets are left as they are.
void DocumentSession::discardSubTableRowChanges(int table)
{
    for (int t = 0; t < SubTableCount; ++t)
        if (table < 0 || t == table)
            m_subTableRows[t] = {};
}

// False means a write failed, and the writes made so far are left for the caller's transaction to
// undo. A refused row is no failure: it is noted in outcome and the result stays true. The queues
// are not emptied here.
bool DocumentSession::writeSubTableRows(SaveOutcome &outcome)
{
    for (int t = 0; t < SubTableCount; ++t) {
        const auto table = SubTable(t);
        Recordset *rows = m_subTables[t].get();
        const SubTableRowChanges &changes = m_subTableRows[t];
        if (!rows || (changes.added.isEmpty() && changes.deleted.isEmpty()))
            continue;
        // Deletions come first, so a new row can take a number that a deleted one still held.
        if (!deleteRows(table, *rows) || !insertRows(table, *rows, outcome))
            return false;
        // Box 44 keeps its rows numbered from 1 without gaps once one is deleted.
        if (table == PresentedDocuments && !changes.deleted.isEmpty() && !numberPresentedDocuments(*rows))
            return false;
    }
    return true;
}

bool DocumentSession::deleteRows(SubTable table, Recordset &rows)
{
    // setBookmark moves the current row, so the work is done on a clone and rows keeps its
    // position. A missing clone matters only when there is something to delete.
    std::unique_ptr<Recordset> copy = rows.clone();
    for (Recordset::Bookmark row : std::as_const(m_subTableRows[table].deleted))
        if (!copy || !copy->setBookmark(row) || !copy->deleteRecord())
            return false;
    return true;
}

// The presented documents of the goods item numbered 1, 2, ... in the order of their numbers.
bool DocumentSession::numberPresentedDocuments(Recordset &rows)
{
    const int field = rows.fieldIndex(kNpp);
    if (field < 0)
        return true;
    struct Numbered
    {
        double npp;
        Recordset::Bookmark row;
    };
    // Numbers and bookmarks are all read before the first write, so the order rests on the old
    // numbers alone.
    QList<Numbered> numbered;
    for (int i = 0; i < rows.recordCount(); ++i)
        numbered.append({mdlDecimalInString::ToDouble(rows.valueAt(i, field)), rows.bookmarkAt(i)});
    // The sort is stable, so rows with equal numbers keep their recordset order. Numbers 1, 3, 3,
    // 7 become 1, 2, 3, 4, and only the second and fourth rows are written.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const Numbered &a, const Numbered &b) { return a.npp < b.npp; });
    std::unique_ptr<Recordset> copy = rows.clone();
    for (int n = 0; n < numbered.size(); ++n) {
        if (numbered.at(n).npp == double(n + 1))
            continue;
        if (!copy || !copy->setBookmark(numbered.at(n).row) || !copy->edit() || !copy->setValue(kNpp, n + 1)
            || !copy->update()) {
            if (copy)
                copy->cancelUpdate();
            return false;
        }
    }
    return true;
}

// A new driver without a number gets the counter the table gives it, in the same INSERT.
bool DocumentSession::numberNewDriver(QHash<QString, QVariant> &values)
{
    // A driver that brings its own number keeps it, and no Counter is set for it here.
    if (!noNumber(values.value(kNpp)))
        return true;
    const QVariant last = zavUtilitiesDB::SqlSelectValue(m_db, QStringLiteral("SELECT MAX(Counter) FROM QenCarrierDrivers"),
                                                         true);
    // A Null maximum alone means a table without rows; only the pending error tells a failed query
    // from that.
    if (PendingError::isSet())
        return false;
    // With a highest Counter of 41 both columns get 42; with no rows they get 1.
    const qint64 counter = (DbTypes::isNullOrUnset(last) ? 0 : last.toLongLong()) + 1;
    values.insert(kCounter, counter);
    values.insert(kNpp, counter);
    return true;
}

bool DocumentSession::insertRows(SubTable table, Recordset &rows, SaveOutcome &outcome)
{
    for (const NewRow &added : std::as_const(m_subTableRows[table].added)) {
        // Numbers go into a copy, so the queued row keeps the values it was given and a repeated
        // save works out a fresh number.
        QHash<QString, QVariant> values = added.values;
        if (table == CarrierDrivers && !numberNewDriver(values))
            return false;
        if (table == CarnetDocuments && noNumber(values.value(kNpp)))
            values.insert(kNpp, nextCarnetDocumentNumber());
        if (!rows.addNew())
            return false;
        bool refused = false;
        for (auto it = values.cbegin(); it != values.cend() && !refused; ++it) {
            // A value whose field the recordset lacks is skipped without an error.
            if (!rows.hasField(it.key()) || rows.setValue(it.key(), it.value()))
                continue;
            // The error stays pending here for the caller, unlike that of a refused value, which
            // is cleared below.
            if (PendingError::number() != kValueDoesNotFit) {
                rows.cancelUpdate();
                return false;
            }
            // Only the first refusal's text is kept; later refused rows show up just by their keys
            // in subTableRefused.
            if (outcome.refusal.isEmpty())
                outcome.refusal = PendingError::description();
            // Left set, this error would make numberNewDriver take its next query for a failed
            // one.
            PendingError::clear();
            refused = true;
        }
        if (refused) {
            rows.cancelUpdate(); // the row is not written; the others are
            outcome.subTableRefused[table].insert(added.key);
            continue;
        }
        if (!rows.update()) {
            rows.cancelUpdate();
            return false;
        }
    }
    return true;
}

// After a failed save the rows held are read again as the archive still has them.
bool DocumentSession::rereadSubTables(const QList<int> &tables)
{
    // Each read stands before "&& ok", so one failure does not keep the remaining tables from
    // being read.
    bool ok = true;
    if (tables.contains(PresentedDocuments))
        ok = readPresentedDocuments(m_presDocsG32) && ok;
    if (tables.contains(CarrierDrivers))
        ok = readCarrierDrivers() && ok;
    const auto lists = m_boxLists; // read again as they were read
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        if (tables.contains(it.key()))
            ok = readBoxList(SubTable(it.key()), it->columns, it->where, it->values, it->order) && ok;
    // The loop relies on the enum values between these two being consecutive.
    for (int t = IE015Customs; t <= IE015RiskCodes; ++t)
        if (tables.contains(t)) {
            m_subTables[t].reset(); // what the refused writes left in them goes too
            ok = readDocumentRows(SubTable(t), m_rowsSelection[t].first, m_rowsSelection[t].second) && ok;
        }
    if (tables.contains(CarnetConsignments))
        ok = readCarnetConsignments() && ok;
    if (tables.contains(CarnetDocuments))
        ok = readCarnetDocuments() && ok;
    return ok;
}

bool DocumentSession::addGoodsRow(const QHash<QString, QVariant> &values)
{
    if (!m_goods)
        return false;
    // Each step runs only if the one before succeeded, so the row is committed only when all its
    // values were taken.
    bool ok = m_db.beginTrans() && m_goods->addNew();
    for (auto it = values.cbegin(); ok && it != values.cend(); ++it)
        ok = !m_goods->hasField(it.key()) || m_goods->setValue(it.key(), it.value());
    ok = ok && m_goods->update();
    ok = ok && m_db.commitTrans();
    if (ok) {
        // Sent only after the commit; the number is 0 if values has no item number column.
        Q_EMIT goodsAdded(values.value(m_record.goodsNumberColumn).toInt());
        return true;
    }
    m_goods->cancelUpdate();
    // The failure may have been beginTrans itself, which leaves no transaction to roll back.
    if (m_db.inTransaction())
        m_db.rollback();
    ErrorHandle::ShowError(QStringLiteral("при сохранении данных (вероятно, изменения не сохранены)"));
    PendingError::clear();
    reloadGoods(currentGoods());
    return false;
}

bool DocumentSession::removeGoodsRows(const QList<Recordset::Bookmark> &rows)
{
    if (!m_goods)
        return false;
    const int current = currentGoods();
    // Unsaved goods changes are dropped before the deletion is tried, so a caller that wants them
    // must save first.
    m_goodsChanges.clear();
    m_waitingGoods.clear();
    std::unique_ptr<Recordset> copy = m_goods->clone();
    bool ok = copy && m_db.beginTrans();
    for (Recordset::Bookmark row : rows)
        ok = ok && copy->setBookmark(row) && copy->deleteRecord();
    // Renumbering shares the transaction with the deletions, so gaps in the numbers are never
    // committed.
    ok = ok && renumberGoods() && m_db.commitTrans();
    if (!ok) {
        if (m_db.inTransaction())
            m_db.rollback();
        ErrorHandle::ShowError(QStringLiteral("при сохранении данных (вероятно, изменения не сохранены)"));
        PendingError::clear();
    }
    // If the old position lies past the end, the last item is taken: 5 with 4 goods left gives 4.
    reloadGoods(std::min(current, goodsCount()));
    if (ok)
        Q_EMIT goodsRemoved(current);
    return ok;
}

// The goods rows numbered 1, 2, ... in the order of their numbers: each row
// only moves down into a number the rows before it freed, so the document's
// unique item numbers hold at every step.
bool DocumentSession::renumberGoods()
{
    const QString &table = m_record.goodsTable;
    const QString &number = m_record.goodsNumberColumn;
    // Table and column names cannot be bound as SQL parameters, so they are joined into the text;
    // only the key value is bound.
    SqliteStatement rows(m_db.handle(), QStringLiteral("SELECT rowid, ") + number + QStringLiteral(" FROM ") + table
                                            + QStringLiteral(" WHERE ") + m_record.goodsKeyColumn
                                            + QStringLiteral("=?1 ORDER BY ") + number);
    rows.bind(1, m_nd);
    QList<std::pair<qint64, int>> moves;
    for (int n = 1; rows.step(); ++n)
        if (rows.value(1).toInt() != n)
            moves.append({rows.value(0).toLongLong(), n});
    // step() returns false at the end and on an error alike, so the moves are used only after this
    // check.
    if (rows.failed())
        return false;
    // The order matters: for 1, 3, 4 the moves are 3 to 2, then 4 to 3; the other way round, 4
    // would meet a 3 still in use.
    for (const auto &[rowid, n] : moves)
        if (!m_db.executeScript(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + number
                                    + QStringLiteral("=?1 WHERE rowid=?2"),
                                {n, rowid}))
            return false;
    return true;
}
