/*
 * Marks rows of a grid and acts on the marked ones as a set: deletes them, copies them, or gathers
 * a field's values as a list or as text. The marks are bookmarks held by the grid; deleting and
 * copying take them through TakeMarkedBookmarks, which empties them, while the SQL lists leave
 * them standing. Where the grid's record model has a deleter or an adder, the work goes to it,
 * otherwise to a clone of the recordset. Deleting and copying show the pending error when a record
 * fails; the value collectors drop it.
 */
#include "foundation/grid/mdlGridRows.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridCommit.h"
#include "foundation/text/zavUtilitiesStrings.h"

#include <QSet>

namespace mdlGrid {

namespace {

// Windows virtual-key codes, compared with the KeyCode the key handlers receive.
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyDelete = 46;
constexpr int kKeyF5 = 116;

// A missing and a closed recordset both give nullptr, so callers need one test. The pointer stays
// owned by data.
Recordset *recordsetOf(DataControl &data)
{
    return data.recordset && data.recordset->isOpen() ? data.recordset.get() : nullptr;
}

bool onRecord(Recordset *rs)
{
    return rs && !rs->isBOF() && !rs->isEOF();
}

// Null and unset values share the empty key with an empty string, so the collectors below cannot
// tell them apart by key.
QString valueKey(const QVariant &value)
{
    return DbTypes::isNullOrUnset(value) ? QString() : value.toString();
}

} // namespace

bool IsTDBGrid(const QObject *control)
{
    return qobject_cast<const TDBGrid *>(control) != nullptr;
}

// Replaces the marks by walking the recordset itself, which is left past its last record.
void SelAllGridRows(TDBGrid &grid, Recordset &recordset)
{
    if (recordset.isEmpty())
        return;
    GridWaitCursor wait;
    grid.clearSelBookmarks();
    if (recordset.moveFirst())
        for (; !recordset.isEOF(); recordset.moveNext())
            grid.SelBookmarksAdd(recordset.bookmark());
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(QStringLiteral("SelAllGridRows"));
}

// Adds to the marks already there, unlike SelAllGridRows, and takes the bookmarks from the grid by
// row index.
void MarkAllRows(TDBGrid &grid, DataControl &data)
{
    Recordset *rs = recordsetOf(data);
    if (!rs || rs->isEmpty())
        return;
    GridWaitCursor wait;
    // The recordset and the grid both go to the first record before row indexes are turned into
    // bookmarks.
    rs->moveFirst();
    grid.followRecordset();
    const int visible = grid.VisibleRows();
    // With 10 visible rows, indexes 0 to 9 are read through RowBookmark and those from 10 on
    // through GetBookmark.
    for (int i = 0; i < rs->recordCount(); ++i)
        grid.SelBookmarksAdd(i <= visible - 1 ? grid.RowBookmark(i) : grid.GetBookmark(i));
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError();
}

void ClearGridMarks(TDBGrid &grid)
{
    // Entry 0 is removed each time because the list shrinks; a rising index would skip entries.
    while (grid.SelBookmarksCount() > 0)
        grid.SelBookmarksRemove(0);
}

void MarkCurrentRowOnly(TDBGrid &grid, DataControl &data)
{
    ClearGridMarks(grid);
    Recordset *rs = recordsetOf(data);
    if (onRecord(rs))
        grid.SelBookmarksAdd(rs->bookmark());
}

void MarkRowOnSpace(int &KeyAscii, TDBGrid &grid, DataControl &data, bool Swallow)
{
    Recordset *rs = recordsetOf(data);
    // With unsaved changes in the row a space is left to the text being typed. It adds a mark and
    // does not take one off.
    if (KeyAscii != 32 || grid.DataChanged() || !onRecord(rs))
        return;
    grid.SelBookmarksAdd(rs->bookmark());
    if (Swallow)
        KeyAscii = 0;
}

void ExtendMarkOnSpace(int &KeyAscii, TDBGrid &grid, DataControl &data)
{
    // Space marks only once marking has begun; with no marks the key passes through untouched.
    if (KeyAscii == 32 && grid.SelBookmarksCount() > 0)
        MarkRowOnSpace(KeyAscii, grid, data, true);
}

QList<int> TakeMarkedBookmarks(TDBGrid &grid, Recordset &recordset)
{
    if (recordset.isEmpty())
        return {};
    if (grid.SelBookmarksCount() > 0) {
        // The list is copied before the marks are cleared, or there would be nothing left to
        // return.
        const QList<int> marks = grid.SelBookmarks();
        grid.clearSelBookmarks();
        return marks;
    }
    if (zavUtilitiesDB::IsRecordsetUsable(&recordset))
        return {recordset.bookmark()};
    return {};
}

// False means nothing was tried: no open recordset, deletion not allowed, no marks, a cell being
// edited, or the question declined. True means rows were handed over for deletion, not that each
// one went.
bool DeleteMarkedRows(TDBGrid &grid, DataControl &data, bool Ask, bool Requery)
{
    Recordset *rs = recordsetOf(data);
    if (!rs || !grid.AllowDelete() || grid.SelBookmarksCount() == 0 || grid.EditActive())
        return false;
    // The marks are still in the grid here, so their count can choose between the singular and the
    // plural question.
    if (Ask) {
        const QString question = grid.SelBookmarksCount() == 1 ? QStringLiteral("Удалить строку?")
                                                                : QStringLiteral("Удалить строки?");
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
            return false;
    }
    GridWaitCursor wait;
    const QList<int> bookmarks = TakeMarkedBookmarks(grid, *rs);
    // Pending changes of the row are committed before any record is deleted.
    if (grid.AllowUpdate() && grid.DataChanged())
        CommitGridRow(&grid, &data, false);
    // The owner of the rows deletes them and keeps its own numbering; the rows shown are its own.
    if (const auto &deleter = grid.recordModel()->recordDeleter()) {
        // On this path neither the validate event nor the requery below takes place, whatever
        // Requery says.
        if (!deleter(bookmarks))
            ErrorHandle::ShowPendingError();
        grid.ReOpen();
        return !bookmarks.isEmpty();
    }
    // The clone does the moving and deleting, so the loop does not reposition rs.
    std::unique_ptr<Recordset> clone = rs->clone();
    for (int bookmark : bookmarks) {
        // The first failure ends the loop. Rows deleted before it stay deleted, since nothing here
        // rolls them back.
        if (!clone || !clone->setBookmark(bookmark) || !clone->deleteRecord()) {
            ErrorHandle::ShowPendingError();
            break;
        }
    }
    // The clone is released before rs is requeried.
    clone.reset();
    grid.raiseDataValidate(TDBGrid::kRowsDeleted);
    if (Requery) {
        // The grid is closed while the recordset is rebuilt and opened again afterwards on the new
        // rows.
        grid.Close();
        if (!rs->requery())
            ErrorHandle::ShowPendingError();
    }
    grid.ReOpen();
    return !bookmarks.isEmpty();
}

namespace {

// The owner of the rows adds the copies itself: each marked row's values but its counter and the excluded fields.
void duplicateThroughOwner(const GridRecordModel::RecordAdder &adder, Recordset &recordset, const QList<int> &bookmarks,
                           const QSet<QString> &excluded)
{
    for (int bookmark : bookmarks) {
        // A row that cannot be reached is reported and skipped, and the remaining ones are still
        // copied.
        if (!recordset.setBookmark(bookmark)) {
            ErrorHandle::ShowPendingError();
            continue;
        }
        QHash<QString, QVariant> values;
        for (int f = 0; f < recordset.fieldCount(); ++f) {
            const QString name = recordset.fieldInfo(f).name;
            if (!zavUtilitiesDB::IsAutoIncrField(Field(&recordset, f)) && !excluded.contains(name.toUpper()))
                values.insert(name, recordset.value(f));
        }
        if (!adder(values))
            ErrorHandle::ShowPendingError();
    }
}

} // namespace

// With no marks the current row is copied, as TakeMarkedBookmarks falls back to it. True means
// there were rows to copy, even if some of them failed.
bool DuplicateMarkedRows(TDBGrid &grid, Recordset &recordset, const QString &ExcludedFields)
{
    if (!grid.AllowAddNew())
        return false;
    // Names are trimmed and upper-cased to match the comparison below: "id, Name" gives ID and
    // NAME.
    QSet<QString> excluded;
    for (const QString &name : ExcludedFields.split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluded.insert(name.trimmed().toUpper());
    GridWaitCursor wait;
    const QList<int> bookmarks = TakeMarkedBookmarks(grid, recordset);
    if (bookmarks.isEmpty())
        return false;
    if (const auto &adder = grid.recordModel()->recordAdder()) {
        duplicateThroughOwner(adder, recordset, bookmarks, excluded);
        grid.ReOpen();
        return true;
    }
    std::unique_ptr<Recordset> clone = recordset.clone();
    if (clone)
        clone->moveLast();
    // The recordset stands on the source row while the clone holds the new record, so values pass
    // from one to the other. Unlike deletion, a failure does not stop the loop.
    for (int bookmark : bookmarks) {
        if (!clone || !recordset.setBookmark(bookmark) || !clone->addNew()) {
            ErrorHandle::ShowPendingError();
            continue;
        }
        for (int f = 0; f < recordset.fieldCount(); ++f) {
            const QString name = recordset.fieldInfo(f).name;
            // Counter fields are left out so that the new record gets its own number.
            if (zavUtilitiesDB::IsAutoIncrField(Field(&recordset, f)) || excluded.contains(name.toUpper()))
                continue;
            clone->setValue(name, recordset.value(f));
        }
        if (!clone->update()) {
            ErrorHandle::ShowPendingError();
            // The rejected record is dropped so that the next addNew does not start with it still
            // open.
            clone->cancelUpdate();
        }
    }
    grid.ReOpen();
    return true;
}

void MoveRecordByArrowKey(int &KeyCode, DataControl &data)
{
    Recordset *rs = recordsetOf(data);
    if (!rs || rs->isEmpty() || (KeyCode != kKeyUp && KeyCode != kKeyDown))
        return;
    // A step off the end is taken back: on the last of 5 records Down reaches EOF and then returns
    // to record 5. Up does the same at the beginning.
    if (KeyCode == kKeyDown) {
        if (!rs->isEOF())
            rs->moveNext();
        if (rs->isEOF())
            rs->movePrevious();
    } else {
        if (!rs->isBOF())
            rs->movePrevious();
        if (rs->isBOF())
            rs->moveNext();
    }
    // Errors left by stepping over an end are dropped, and the zeroed key tells the caller that
    // the move is done.
    PendingError::clear();
    KeyCode = 0;
}

// Up and Down are taken over only while rows are marked. F5 copies the rows whether or not the
// model has an adder; the adder only decides if a requery follows.
void HandleGridKeyDown(int &KeyCode, int, TDBGrid &grid, DataControl &data)
{
    Recordset *rs = recordsetOf(data);
    if (!rs)
        return;
    if (grid.SelBookmarksCount() > 0 && (KeyCode == kKeyUp || KeyCode == kKeyDown)) {
        MoveRecordByArrowKey(KeyCode, data);
        grid.followRecordset();
    }
    // Rows their owner added are in the rows shown already.
    if (KeyCode == kKeyF5 && DuplicateMarkedRows(grid, *rs) && !grid.recordModel()->hasRecordAdder()) {
        if (!rs->requery())
            ErrorHandle::ShowPendingError();
        grid.ReOpen();
    }
    if (KeyCode == kKeyDelete && grid.SelBookmarksCount() > 0) {
        // The key is used up even when the user answers No, and the focus goes back to the grid
        // after the question.
        DeleteMarkedRows(grid, data, true, true);
        grid.setFocus();
        KeyCode = 0;
    }
}

// Moves the given recordset and leaves it on the last record reached. Values 5, 7, null, 5 give 5,
// 7.
void CollectMarkedFieldValues(const QList<int> &bookmarks, Recordset &recordset, const QString &fieldName,
                              QVariantList &result)
{
    result.clear();
    if (recordset.isEmpty() || !recordset.hasField(fieldName))
        return;
    QSet<QString> keys;
    for (int bookmark : bookmarks) {
        // A bookmark that cannot be reached ends the collection, keeping what was found so far.
        if (!recordset.setBookmark(bookmark))
            break;
        const QVariant value = zavUtilitiesDB::GetFieldValue(Field(recordset, fieldName));
        const QString key = valueKey(value);
        if (key.isEmpty() || keys.contains(key))
            continue;
        keys.insert(key);
        result << value;
    }
    PendingError::clear();
}

// The result has one entry per field name, in the same order, and an entry stays empty when the
// field is missing or there are no rows. Values 3 and 4 of a number field give "(3,4)".
void GetMarkedValuesLists(TDBGrid &grid, DataControl &data, const QStringList &fieldNames, QStringList &resultList)
{
    Recordset *rs = recordsetOf(data);
    resultList = QStringList(fieldNames.size(), QString());
    if (fieldNames.isEmpty() || !rs || rs->isEmpty())
        return;
    GridWaitCursor wait;
    if (grid.SelBookmarksCount() == 0 && onRecord(rs))
        grid.SelBookmarksAdd(rs->bookmark());
    // Reading through a clone keeps the current record of the grid's recordset in place.
    std::unique_ptr<Recordset> clone = rs->clone();
    QStringList lists(fieldNames.size());
    for (int bookmark : grid.SelBookmarks()) {
        if (!clone || !clone->setBookmark(bookmark))
            break;
        for (int i = 0; i < fieldNames.size(); ++i)
            if (clone->hasField(fieldNames.at(i)))
                zavUtilities::AppendToList(lists[i], zavUtilitiesDB::FormatFieldSql(Field(*clone, fieldNames.at(i))),
                                           QStringLiteral(","), false, 0);
    }
    PendingError::clear();
    for (int i = 0; i < lists.size(); ++i)
        if (!lists.at(i).isEmpty())
            resultList[i] = QLatin1Char('(') + lists.at(i) + QLatin1Char(')');
}

QString GetMarkedValuesList(TDBGrid &grid, DataControl &data, const QString &fieldName)
{
    QStringList lists;
    GetMarkedValuesLists(grid, data, {fieldName}, lists);
    return lists.value(0);
}

namespace {

// Walks every record from the first, or the given bookmarks, until a failure.
template <typename Visit>
void walkRecords(Recordset &recordset, const QList<int> *bookmarks, Visit visit)
{
    // A null pointer means all records, but an empty list means none. The visitor returns false to
    // stop the walk.
    if (bookmarks) {
        for (int bookmark : *bookmarks)
            if (!recordset.setBookmark(bookmark) || !visit())
                break;
    } else if (!recordset.isEmpty() && recordset.moveFirst()) {
        for (; !recordset.isEOF(); recordset.moveNext())
            if (!visit())
                break;
    }
    PendingError::clear();
}

} // namespace

void CollectFieldValues(Recordset &recordset, const QString &fieldName, QVariantList &result, bool AllowDuplicates,
                        bool IncludeNull, const QList<int> *bookmarks)
{
    result.clear();
    QSet<QString> keys;
    walkRecords(recordset, bookmarks, [&] {
        QVariant value = recordset.value(fieldName);
        // An invalid value means the field could not be read, which ends the walk; a database null
        // is a valid value and is handled next.
        if (!value.isValid())
            return false;
        if (DbTypes::isNull(value)) {
            if (!IncludeNull)
                return true;
            // An included null becomes an empty string, so without duplicates a null and an empty
            // text count as one value.
            value = QString();
        }
        const QString key = valueKey(value);
        if (!AllowDuplicates && keys.contains(key))
            return true;
        keys.insert(key);
        result << value;
        return true;
    });
}

void CollectFieldValues(Recordset &recordset, const QString &fieldName, QString &result, bool AllowDuplicates,
                        bool IncludeNull, const QList<int> *bookmarks, const QString &separator)
{
    result.clear();
    bool first = true;
    walkRecords(recordset, bookmarks, [&] {
        const QVariant value = recordset.value(fieldName);
        if (!value.isValid())
            return false;
        if (DbTypes::isNull(value) && !IncludeNull)
            return true;
        const QString text = valueKey(value);
        // Separators on both sides make whole entries match: in "12,3" the text "2" is not found,
        // as ",12,3," lacks ",2,". The test on first keeps an empty first value, which would
        // otherwise match the two bare separators.
        if (!AllowDuplicates && (separator + result + separator).contains(separator + text + separator) && !first)
            return true;
        // The flag and not an empty result decides on the separator, since the first value may
        // itself be empty: "" and "a" give ",a".
        result += (first ? QString() : separator) + text;
        first = false;
        return true;
    });
}

} // namespace mdlGrid
