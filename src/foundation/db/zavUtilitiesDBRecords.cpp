/*
 * Works on records through open recordsets: copies and compares them, renumbers them, finds and
 * restores positions, counts, sums and joins their values. A failed database call leaves its
 * number in PendingError, and the functions here either show it, clear it, or offer a retry
 * through retryStep. Changes that must hold together, such as moving a number or replacing a set
 * of rows, run between beginChange and endChange, which commits or rolls back. Several readers
 * walk a clone so that the caller's record stays where it is, while the searching and collecting
 * functions move the recordset they are given.
 */
#include "foundation/db/zavUtilitiesDBRecords.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QMetaObject>
#include <QObject>

#include <cmath>

namespace zavUtilitiesDB {

namespace {

// Skipped lets the caller go on with the next step, Stopped ends the whole operation.
enum class StepResult { Done, Skipped, Stopped };

// Runs one step of a copy or renumbering until it works or the user skips
// (Ignore) or stops (Abort) it.
template <class Step>
StepResult retryStep(const QString &place, Step step, bool skipMissingField = false)
{
    // The error is cleared before each attempt, so the number tested below belongs to this attempt
    // and not to an earlier failure. With skipMissingField, error 3265 (no such field) skips the
    // step without asking the user.
    for (;;) {
        PendingError::clear();
        if (step())
            return StepResult::Done;
        if (skipMissingField && PendingError::number() == 3265) {
            PendingError::clear();
            return StepResult::Skipped;
        }
        const int answer = ErrorHandle::HandleDbError(place, true);
        PendingError::clear();
        if (answer == ErrorHandle::Retry)
            continue;
        return answer == ErrorHandle::Skip ? StepResult::Skipped : StepResult::Stopped;
    }
}

void reportAndClear(const QString &place)
{
    ErrorHandle::ShowError(place);
    PendingError::clear();
}

// A value written into the record in hand: edit, set, save; a failed save is cancelled.
bool writeValue(Recordset &rs, int index, const QVariant &value)
{
    // The chain ends at the first call that fails; cancelling then keeps the record from staying
    // in edit mode for the next step.
    if (rs.edit() && rs.setValue(index, value) && rs.update())
        return true;
    rs.cancelUpdate();
    return false;
}

// A value as the general display format shows it.
QString displayText(Recordset &rs, int index)
{
    QString text;
    GetFieldDisplayText(Field(&rs, index), text);
    return text;
}

// Numbers are compared and moved as whole numbers, whatever the column type: 4.6 counts as 5.
qint64 wholeNumber(const QVariant &value)
{
    return qRound64(mdlDecimalInString::ToDouble(value));
}

QString equalsLiteral(const Recordset &rs, int index, const QVariant &value)
{
    return BracketFieldName(rs.fieldInfo(index).name) + QStringLiteral(" = ")
        + FormatSqlValue(rs.fieldInfo(index).type, value);
}

// The database of the firms, where a caller names none.
Database *firmsDatabase(Database *db)
{
    // Can still be null when that database is not open, so callers test the result.
    return db ? db : FindOpenDatabase(QStringLiteral("VRK"));
}

// After a rolled-back change the recordset reads the table again, on the same record.
void reloadAt(Recordset &rs, int position)
{
    // Goes by position and not by bookmark, and only if the table still has that many rows:
    // position 4 needs at least 5 records.
    PendingError::clear();
    if (rs.requery() && position >= 0 && position < rs.recordCount())
        rs.setAbsolutePosition(position);
    PendingError::clear();
}

// On false the error has been shown already and no transaction is open, so the caller just
// returns. A null db is reported as error 3420.
bool beginChange(Database *db, const QString &place)
{
    if (db && db->beginTrans())
        return true;
    if (!db)
        PendingError::set(3420, QStringLiteral("Объект недействителен или не задан."));
    reportAndClear(place);
    return false;
}

// Commits a change that went well; otherwise (or when the commit fails) rolls it back.
bool endChange(Database &db, bool ok, const QString &place)
{
    // Only a failed commit is reported here. When ok comes in false, the caller must have shown
    // the error before, since the rollback path clears it.
    if (ok && db.commitTrans())
        return true;
    if (ok)
        reportAndClear(place);
    db.rollback();
    PendingError::clear();
    return false;
}

} // namespace

// The list needs a comma at both ends as well as between names: in ",Id,Name," the name "id" is
// found and "Nam" is not, while in "Id,Name" neither name would be found.
bool IsInFieldList(const QString &name, const QString &list)
{
    return list.toUpper().contains(QLatin1Char(',') + name.toUpper() + QLatin1Char(','));
}

// --- Copying and comparing ---

bool CopyRecord(Recordset &source, Recordset &target, const QString &skipList, const QString &onlyList,
                bool intoCurrent, bool alwaysUpCase, bool normalize)
{
    const QString place = QStringLiteral("CopyRecord");
    // Nothing to copy counts as success, so callers need not test for an empty source.
    if (source.recordCount() == 0 || !source.hasCurrent())
        return true;
    // With intoCurrent the record in hand is filled and this function neither opens nor saves it:
    // the caller puts target into edit beforehand and calls update afterwards.
    if (!intoCurrent && retryStep(place, [&] { return target.addNew(); }) == StepResult::Stopped)
        return false;
    for (int i = 0; i < source.fieldCount(); ++i) {
        const QString name = source.fieldInfo(i).name;
        // skipList wins over onlyList; an empty onlyList lets every other field through.
        if (IsInFieldList(name, skipList) || (!onlyList.isEmpty() && !IsInFieldList(name, onlyList)))
            continue;
        // Fields are matched by name, so the two tables may order their columns differently. A
        // column the target lacks raises 3265, which retryStep is told to pass over silently.
        const auto copy = [&] {
            const int to = target.fieldIndex(name);
            if (to < 0) {
                PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
                return false;
            }
            CopyFieldToField(Field(&source, i), Field(&target, to), alwaysUpCase, normalize);
            return true;
        };
        if (retryStep(place, copy, true) == StepResult::Stopped) {
            target.cancelUpdate();
            return false;
        }
    }
    if (!intoCurrent && retryStep(place, [&] { return target.update(); }) == StepResult::Stopped) {
        target.cancelUpdate();
        return false;
    }
    return true;
}

// Adds one new target record for each source record, from the first one on. The copy is not
// wrapped in a transaction here, so records added before a stop remain unless the caller has one
// open. The source is left moved.
bool CopyRS(Recordset &source, Recordset &target, const QString &skipList)
{
    if (source.recordCount() == 0)
        return true;
    bool ok = true;
    for (source.moveFirst(); ok && !source.isEOF(); source.moveNext())
        ok = CopyRecord(source, target, skipList, QString(), false, false, true);
    PendingError::clear();
    return ok;
}

bool CompareRecord(Recordset &first, Recordset &second, QStringList &names)
{
    // The list starts with an empty entry, so differing names begin at index 1 and a list of size
    // 1 means the records agree in the fields both have.
    names = QStringList {QString()};
    if (!first.hasCurrent() || !second.hasCurrent())
        return false;
    for (int i = 0; i < first.fieldCount(); ++i) {
        const int other = second.fieldIndex(first.fieldInfo(i).name);
        if (other < 0)
            continue;
        const QVariant a = first.value(i);
        const QVariant b = second.value(other);
        // An invalid variant means the read failed, unlike a Null, which is a value; names then
        // holds only the differences found so far.
        if (!a.isValid() || !b.isValid()) {
            reportAndClear(QStringLiteral("CompareRecord"));
            return false;
        }
        // Two Nulls are the same value; a Null and a value are not.
        const bool same = DbTypes::isNull(a) || DbTypes::isNull(b)
            ? DbTypes::isNull(a) && DbTypes::isNull(b)
            : QVariant::compare(a, b) == QPartialOrdering::Equivalent;
        if (!same)
            names << first.fieldInfo(i).name;
    }
    return true;
}

// Replaces or adds to the rows under targetCondition by running insertSql. False means there was
// nothing to copy or the change failed; a user who declines the transfer still gets true.
bool CopyRecordsExt(QObject *form, const QString &table, const QString &sourceCondition,
                    const QString &targetCondition, const QString &insertSql, const QString &prompt,
                    const TransferModeQuestion &askTransferMode, Database *db)
{
    Database *firms = firmsDatabase(db);
    if (!firms || CountTableRecords(*firms, table, sourceCondition) == 0) {
        if (!prompt.isEmpty())
            MsgBox(prompt, MessageSeam::Information);
        return false;
    }
    // Stays false when the target has no rows or the user chose to add, and the old rows are then
    // not deleted.
    bool overwrite = false;
    if (CountTableRecords(*firms, table, targetCondition) > 0) {
        const int mode = askTransferMode ? askTransferMode() : TransferNone;
        if (mode == TransferNone)
            return true;
        overwrite = mode == TransferOverwrite;
    }
    if (!beginChange(firms, QStringLiteral("CopyRecordsExt")))
        return false;
    // Delete and insert share one transaction, so a failed insert brings the deleted rows back.
    bool ok = !overwrite
        || ExecuteSqlSafe(*firms, QStringLiteral("DELETE * FROM ") + table + QStringLiteral(" WHERE ") + targetCondition,
                          QStringLiteral("DelOld"));
    ok = ok && ExecuteSqlSafe(*firms, insertSql, QStringLiteral("CopyRecordsExt"));
    if (!endChange(*firms, ok, QStringLiteral("CopyRecordsExt")))
        return false;
    // Told only after the commit, so the form rereads rows that are really there. Both methods are
    // called by name, and the result of the call is not checked.
    if (form) {
        QMetaObject::invokeMethod(form, "DataRefresh");
        QMetaObject::invokeMethod(form, "SetChangeFlag");
    }
    return true;
}

// Row values go to columns by position, and a column listed in fieldNames takes its fixed value
// instead. With columns Id (auto-increment), Doc and Sum, the row {9, 3, 100}, names {"doc"} and
// values {7} write Doc 7 and Sum 100. A failed row does not stop the rest or undo earlier ones; it
// only makes the result false.
bool AppendArrayRows(DataControl &control, const QList<QVariantList> &values, const QStringList &fieldNames,
                     const QVariantList &fieldValues)
{
    if (values.isEmpty() || values.first().isEmpty() || !control.database)
        return false;
    auto rs = Recordset::open(*control.database, control.recordSource, Recordset::Dynaset);
    if (!rs) {
        PendingError::clear();
        return false;
    }
    QStringList upperNames;
    for (const QString &name : fieldNames)
        upperNames << name.toUpper();
    bool all = true;
    for (const QVariantList &row : values) {
        if (!rs->addNew()) {
            all = false;
            continue;
        }
        for (int column = 0; column < row.size() && column < rs->fieldCount(); ++column) {
            const Field field(rs.get(), column);
            // The column is left to the database, yet it keeps its place in the row, so the values
            // after it do not shift.
            if (field.isAutoIncrement())
                continue;
            const qsizetype named = upperNames.indexOf(field.name().toUpper());
            SetFieldValue(named >= 0 ? fieldValues.value(named) : row.at(column), field, false, false, false);
        }
        if (!rs->update()) {
            rs->cancelUpdate();
            all = false;
        }
    }
    PendingError::clear();
    return all;
}

// Reads one record into a map keyed by field name. The map is emptied first and filled only on
// success, so after false it holds nothing of an earlier record.
bool ReadRecordToCollection(Database &db, const QString &table, const QString &keyField, const QVariant &keyValue,
                            QVariantMap &collection, const QString &extraCondition)
{
    collection.clear();
    if (DbTypes::isNullOrUnset(keyValue) || keyValue.toString().isEmpty())
        return false;
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM ") + table, Recordset::Snapshot);
    const int key = rs ? rs->fieldIndex(keyField) : -1;
    if (key < 0) {
        PendingError::clear();
        return false;
    }
    const int type = rs->fieldInfo(key).type;
    // The column's type, not the type of keyValue, decides the literal: the text "12" is compared
    // as the number 12 in a numeric column and as quoted text in a text column.
    const QString literal = type == DbTypes::Text
        ? QuoteSqlText(keyValue.toString())
        : FormatSqlValue(DbTypes::Double, mdlDecimalInString::ToDouble(keyValue));
    QString criteria = BracketFieldName(rs->fieldInfo(key).name) + QStringLiteral(" = ") + literal;
    // Joined after AND as it stands, so a condition containing OR must bring its own brackets.
    if (!extraCondition.isEmpty())
        criteria += QStringLiteral(" AND ") + extraCondition;
    if (!rs->findFirst(criteria) || rs->noMatch()) {
        PendingError::clear();
        return false;
    }
    for (int i = 0; i < rs->fieldCount(); ++i)
        collection.insert(rs->fieldInfo(i).name, GetFieldValue(Field(rs.get(), i)));
    return true;
}

// --- Numbering ---

void Renumber(Recordset &recordset, const QString &counterField, const QString &groupField)
{
    const QString place = QStringLiteral("Renumber");
    const int counter = recordset.fieldIndex(counterField);
    const int group = groupField.isEmpty() ? -1 : recordset.fieldIndex(groupField);
    if (recordset.recordCount() == 0 || !recordset.moveFirst())
        return PendingError::clear();
    // One transaction for all the rows, so a long renumbering writes once;
    // it begins at the first number that changes: rows numbered already write nothing.
    Database *db = recordset.database();
    bool asked = false, inTransaction = false;
    qint64 n = 0;
    QString previousGroup;
    for (bool first = true; !recordset.isEOF(); recordset.moveNext(), first = false) {
        QString groupText;
        if (group >= 0)
            groupText = GetFieldValue(Field(&recordset, group)).toString();
        // The first row is excluded because previousGroup is still empty then and says nothing
        // about a change.
        n = (group >= 0 && !first && groupText != previousGroup) ? 1 : n + 1;
        previousGroup = groupText;
        const QVariant current = recordset.value(counter);
        if (!DbTypes::isNullOrUnset(current) && mdlDecimalInString::ToDouble(current) == double(n))
            continue;
        // asked makes this a single attempt. If no transaction can be begun, the error is dropped
        // and the rows are written without one.
        if (!asked && db && recordset.isUpdatable()) {
            asked = true;
            inTransaction = db->beginTrans();
            PendingError::clear();
        }
        const auto write = [&] { return writeValue(recordset, counter, n); };
        // Ignore leaves this row's number as it was and goes on, with n still counted. Abort ends
        // the loop, and the numbers written so far are committed below.
        if (retryStep(place, write) == StepResult::Stopped)
            break;
    }
    if (inTransaction && !db->commitTrans()) {
        reportAndClear(place);
        db->rollback();
    }
    PendingError::clear();
    recordset.moveFirst();
    PendingError::clear();
}

// The order in sql decides the numbers, so it needs the ORDER BY that Renumber relies on. Without
// db the firms' database is used.
void RenumberSql(const QString &sql, const QString &counterField, const QString &groupField, Database *db)
{
    Database *target = firmsDatabase(db);
    std::unique_ptr<Recordset> rs = target ? Recordset::open(*target, sql, Recordset::Dynaset) : nullptr;
    if (!rs) {
        if (!target)
            PendingError::set(3420, QStringLiteral("Объект недействителен или не задан."));
        return reportAndClear(QString());
    }
    Renumber(*rs, counterField, groupField);
    rs->close();
}

bool ChangeRecordNumberFind(Recordset &recordset, const QString &field, const QVariant &oldNumber,
                            const QVariant &newNumber, const QVariant &tempNumber)
{
    // Compared after rounding; equal numbers succeed without a search or a write.
    if (wholeNumber(oldNumber) == wholeNumber(newNumber))
        return true;
    const int index = recordset.fieldIndex(field);
    if (index < 0)
        PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(field));
    if (index < 0 || !recordset.findFirst(equalsLiteral(recordset, index, oldNumber))) {
        reportAndClear(QStringLiteral("ChangeRecordNumberFind"));
        return false;
    }
    // A number that no record has gives false without a message; only a real error is shown.
    if (recordset.noMatch())
        return false;
    return ChangeRecordNumber(recordset, field, newNumber, tempNumber);
}

// Gives the current record newNumber and shifts the records in between by one to close the gap.
// Moving 2 to 5 among 1 to 5 first sets the record to tempNumber, then 3 becomes 2, 4 becomes 3, 5
// becomes 4, and last the moved record gets 5. tempNumber must lie outside the shifted numbers, or
// the search would take the moved record for a neighbour.
bool ChangeRecordNumber(Recordset &recordset, const QString &field, const QVariant &newNumber,
                        const QVariant &tempNumber)
{
    const QString place = QStringLiteral("ChangeRecordNumber");
    const int index = recordset.fieldIndex(field);
    const QVariant oldValue = index >= 0 ? recordset.value(index) : QVariant();
    if (!oldValue.isValid()) {
        if (!PendingError::isSet())
            PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(field));
        reportAndClear(place);
        return false;
    }
    const qint64 oldNumber = wholeNumber(oldValue);
    const qint64 target = wholeNumber(newNumber);
    // Two ways back are kept: the bookmark finds the moved record again after the searches, the
    // position serves reloadAt after a rollback.
    const Recordset::Bookmark moved = recordset.bookmark();
    const int position = recordset.absolutePosition();
    Database *db = recordset.database();
    if (!beginChange(db, place))
        return false;
    // The moved record steps aside first, so no two records share a number.
    bool ok = writeValue(recordset, index, tempNumber);
    // Moving up pulls the neighbours down by one, moving down pushes them up: from 5 to 2, record
    // 4 becomes 5, then 3 becomes 4, then 2 becomes 3. Each write fills the number just vacated,
    // so no duplicate arises on the way.
    const qint64 step = oldNumber < target ? 1 : -1;
    for (qint64 m = oldNumber; ok && m != target; m += step) {
        if (!recordset.findFirst(equalsLiteral(recordset, index, m + step))) {
            ok = false;
            break;
        }
        if (recordset.noMatch())
            break;
        ok = writeValue(recordset, index, m);
    }
    ok = ok && recordset.setBookmark(moved) && writeValue(recordset, index, target);
    // Shown before endChange, which clears the pending error when it rolls back.
    if (!ok)
        ErrorHandle::ShowError(place);
    if (endChange(*db, ok, place))
        return true;
    reloadAt(recordset, position);
    return false;
}

// Exchanges the current record's number with the record holding otherValue, by way of tempValue.
// With own 3 and other 7 the current record becomes temp, the other becomes 3, and the current one
// becomes 7, so the two never share a number. It is all one transaction.
bool SwapValues(Recordset &recordset, const QString &field, const QVariant &otherValue, const QVariant &tempValue)
{
    const QString place = QStringLiteral("SwapValues");
    const int index = recordset.fieldIndex(field);
    const QVariant ownValue = index >= 0 ? recordset.value(index) : QVariant();
    if (!ownValue.isValid()) {
        if (!PendingError::isSet())
            PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(field));
        reportAndClear(place);
        return false;
    }
    const qint64 own = wholeNumber(ownValue);
    const Recordset::Bookmark remembered = recordset.bookmark();
    const int position = recordset.absolutePosition();
    Database *db = recordset.database();
    if (!beginChange(db, place))
        return false;
    bool ok = writeValue(recordset, index, tempValue);
    if (ok && recordset.findFirst(equalsLiteral(recordset, index, otherValue))) {
        // No record with otherValue is no failure: the current record then simply takes that
        // value.
        if (!recordset.noMatch())
            ok = writeValue(recordset, index, own);
    } else {
        ok = false;
    }
    ok = ok && recordset.setBookmark(remembered) && writeValue(recordset, index, otherValue);
    if (!ok)
        ErrorHandle::ShowError(place);
    if (endChange(*db, ok, place))
        return true;
    reloadAt(recordset, position);
    return false;
}

// Writes the current record's value into the other records through a clone, so the caller's
// position stays. The result counts rows visited, including those that needed no write; a failed
// write ends the walk, and its row is counted too.
int SpreadFieldValue(Recordset &recordset, const QString &field)
{
    int visited = 0;
    if (recordset.recordCount() <= 1)
        return 0;
    const int index = recordset.fieldIndex(field);
    const QVariant value = index >= 0 ? recordset.value(index) : QVariant();
    auto clone = recordset.clone();
    if (!value.isValid() || !clone) {
        if (!PendingError::isSet())
            PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(field));
        reportAndClear(QStringLiteral("при распространении значения поля на все записи"));
        return 0;
    }
    const QString text = displayText(recordset, index);
    for (; !clone->isEOF(); clone->moveNext()) {
        ++visited;
        // Rows that already show the same text are not written.
        if (displayText(*clone, index) != text && !writeValue(*clone, index, value)) {
            reportAndClear(QStringLiteral("при распространении значения поля на все записи"));
            return visited;
        }
    }
    return visited;
}

// --- Positioning and state ---

bool FindRecord(Recordset &recordset, const QString &criteria, int direction)
{
    const bool had = recordset.hasCurrent();
    const Recordset::Bookmark before = had ? recordset.bookmark() : -1;
    bool done = false;
    switch (direction) {
    case FindFirstRecord: done = recordset.findFirst(criteria); break;
    case FindNextRecord: done = recordset.findNext(criteria); break;
    case FindPreviousRecord: done = recordset.findPrevious(criteria); break;
    case FindLastRecord: done = recordset.findLast(criteria); break;
    default: break;
    }
    PendingError::clear();
    if (done && !recordset.noMatch())
        return true;
    if (had && recordset.bookmark() != before)
        recordset.setBookmark(before);
    PendingError::clear();
    return false;
}

// Steps back from past the end to the last record, or forward from before the beginning to the
// first; an empty recordset has nowhere to go.
void KeepOnRecord(Recordset &recordset)
{
    if (recordset.recordCount() == 0)
        return;
    if (recordset.isEOF())
        recordset.movePrevious();
    else if (recordset.isBOF())
        recordset.moveNext();
    PendingError::clear();
}

// Tries the move on a clone, so the caller's record stays put. Starts at bookmark, or at the
// current record without one.
bool CanMove(Recordset &recordset, int rows, std::optional<Recordset::Bookmark> bookmark)
{
    auto clone = recordset.clone();
    if (!clone)
        return PendingError::clear(), false;
    const Recordset::Bookmark from = bookmark ? *bookmark : recordset.bookmark();
    const bool moved = clone->setBookmark(from) && clone->move(rows);
    PendingError::clear();
    if (!moved)
        return false;
    // Only the side moved towards matters: on the last record, rows 1 runs to EOF and gives false.
    // Zero is tested like a backward move.
    return rows >= 1 ? !clone->isEOF() : !clone->isBOF();
}

std::unique_ptr<Recordset> CloneAtCurrent(Recordset &recordset)
{
    // The original's bookmark is set in the clone, so both stand on the same record. The result
    // may be null, with the error already cleared.
    auto clone = recordset.clone();
    if (clone && recordset.recordCount() > 0 && recordset.hasCurrent())
        clone->setBookmark(recordset.bookmark());
    PendingError::clear();
    return clone;
}

bool IsRecordsetUsable(Recordset *recordset, bool needRecords)
{
    if (!recordset || !recordset->isOpen())
        return false;
    PendingError::clear();
    // Reading the first column is the probe for a readable current record. The four numbers below
    // are expected here and cleared; any other error stays pending for the caller.
    if (!recordset->value(0).isValid()) {
        const qint32 number = PendingError::number();
        if (number == 91 || number == 3021 || number == 3167 || number == 3420)
            PendingError::clear();
        return false;
    }
    return !needRecords || recordset->recordCount() > 0;
}

// True also for a null or closed recordset and for one whose current record cannot be read, not
// only for one without rows.
bool IsRecordsetEmpty(Recordset *recordset)
{
    return !IsRecordsetUsable(recordset);
}

bool IsRecordsetEditing(Recordset *recordset)
{
    return recordset && recordset->isOpen() && recordset->editMode() != Recordset::EditNone;
}

void CancelRecordsetEdit(Recordset *recordset)
{
    if (IsRecordsetEditing(recordset))
        recordset->cancelUpdate();
}

// Moves the recordset to the record last modified and leaves it there. 0 stands for no such
// record, a failed read or a Null, so it cannot be told from a stored 0.
qint32 GetLastModifiedValue(Recordset &recordset, const QString &field)
{
    const Recordset::Bookmark last = recordset.lastModified();
    if (last < 0 || !recordset.setBookmark(last)) {
        PendingError::clear();
        return 0;
    }
    const QVariant value = recordset.value(field);
    PendingError::clear();
    return DbTypes::isNullOrUnset(value) ? 0 : qint32(qRound64(value.toDouble()));
}

// Runs the query again and looks for the record with the same key. Without keyField, or when the
// key could not be read, only the query is repeated.
void RequeryRecordset(Recordset *recordset, const QString &keyField)
{
    const QString place = QStringLiteral("при повторной выборке (RequeryRecordset)");
    if (!recordset || !recordset->isOpen())
        return;
    // Past either end there is no key to read, so the nearest record is taken first.
    if (recordset->recordCount() > 0) {
        if (recordset->isEOF())
            recordset->moveLast();
        else if (recordset->isBOF())
            recordset->moveFirst();
    }
    QVariant key;
    const int index = keyField.isEmpty() ? -1 : recordset->fieldIndex(keyField);
    const int type = index >= 0 ? recordset->fieldInfo(index).type : DbTypes::Text;
    if (!keyField.isEmpty() && recordset->hasCurrent()) {
        key = recordset->value(keyField);
        if (!key.isValid())
            reportAndClear(place);
    }
    if (!recordset->requery())
        reportAndClear(place);
    if (!key.isValid())
        return;
    // A Null key needs its own condition, because in SQL a comparison with = Null matches no row.
    const QString criteria = DbTypes::isNull(key) ? MakeIsNullCondition(BracketFieldName(keyField), true)
                                                  : BracketFieldName(keyField) + QStringLiteral(" = ")
                                                        + FormatSqlValue(type, key);
    if (!recordset->findFirst(criteria))
        reportAndClear(place);
}

// Puts a newly opened recordset into the control in place of the old one, so pointers to the old
// one must be taken from the control again. A blank filter changes nothing and gives false.
bool FilterDataControl(DataControl &control, const QString &filter)
{
    if (filter.trimmed().isEmpty() || !control.recordset)
        return false;
    control.recordset->setFilter(filter);
    auto filtered = control.recordset->openFiltered();
    if (!filtered) {
        PendingError::clear();
        return false;
    }
    control.recordset = std::move(filtered);
    return true;
}

// --- Counting and summing ---

int CountTableRecords(Database &db, const QString &table, const QString &condition)
{
    QString sql = QStringLiteral("SELECT Count(*) FROM ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    auto rs = Recordset::open(db, sql, Recordset::Snapshot);
    const QVariant count = rs ? rs->value(0) : QVariant();
    PendingError::clear();
    return DbTypes::isNullOrUnset(count) ? 0 : count.toInt();
}

int CountSqlRecords(Database &db, const QString &sql)
{
    auto rs = Recordset::open(db, sql, Recordset::Snapshot);
    PendingError::clear();
    return rs ? rs->recordCount() : 0;
}

// The recordset's own filter is swapped out only while the filtered copy opens and is put back
// whether or not that worked.
int CountFilteredRecords(Recordset &recordset, const QString &filter)
{
    const QString own = recordset.filter();
    recordset.setFilter(filter);
    auto filtered = recordset.openFiltered();
    recordset.setFilter(own);
    PendingError::clear();
    return filtered ? filtered->recordCount() : 0;
}

int CountDataRecords(DataControl &control)
{
    auto clone = control.recordset ? control.recordset->clone() : nullptr;
    return clone ? clone->recordCount() : 0;
}

// Adds the numbers as displayed, skipping Nulls. Unlike SumRecords, a missing field or a failed
// query gives 0 without a message.
double SumSqlField(Database &db, const QString &sql, const QString &field)
{
    auto rs = Recordset::open(db, sql, Recordset::Snapshot);
    const int index = rs ? rs->fieldIndex(field) : -1;
    double sum = 0;
    if (index >= 0) {
        for (; !rs->isEOF(); rs->moveNext())
            if (!DbTypes::isNullOrUnset(rs->value(index)))
                sum += mdlDecimalInString::ToDouble(displayText(*rs, index));
    }
    PendingError::clear();
    return sum;
}

namespace {

// Sums of the named fields over the records of rs from its current one on.
QList<double> sumsFromHere(Recordset &rs, const QStringList &fieldNames)
{
    QList<double> sums(fieldNames.size(), 0.0);
    QList<int> indexes;
    // A missing field is reported but keeps its place with a sum of 0, so the results line up with
    // fieldNames: rows A = 2 and A = 3.5 with names A and X, where X is missing, give 5.5 and 0.
    for (const QString &name : fieldNames) {
        indexes << rs.fieldIndex(name);
        if (indexes.last() < 0) {
            PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
            reportAndClear(QStringLiteral("SumRecords"));
        }
    }
    for (; !rs.isEOF(); rs.moveNext()) {
        for (int i = 0; i < indexes.size(); ++i) {
            if (indexes.at(i) >= 0)
                sums[i] += mdlDecimalInString::ToDouble(GetFieldValue(Field(&rs, indexes.at(i))));
        }
    }
    return sums;
}

} // namespace

// Gives an empty list, not zeros, when there are no records or the clone fails; check the size
// before taking a sum by index.
QList<double> SumRecords(Recordset &recordset, const QStringList &fieldNames)
{
    if (fieldNames.isEmpty() || recordset.recordCount() == 0)
        return {};
    auto clone = recordset.clone();
    if (!clone) {
        reportAndClear(QStringLiteral("SumRecords"));
        return {};
    }
    return sumsFromHere(*clone, fieldNames);
}

QList<double> SumRecordsWhere(Recordset &recordset, const QStringList &fieldNames, const QString &criteria)
{
    if (criteria.trimmed().isEmpty())
        return SumRecords(recordset, fieldNames);
    if (fieldNames.isEmpty() || recordset.recordCount() == 0)
        return {};
    // The matching records are read once, as the recordset under the criteria.
    auto clone = recordset.clone();
    std::unique_ptr<Recordset> matching;
    if (clone) {
        // Set on the clone, so the caller's recordset keeps its own filter. If the criteria cannot
        // be opened, the result is one zero for each name.
        clone->setFilter(criteria);
        matching = clone->openFiltered();
    }
    if (!matching) {
        reportAndClear(QStringLiteral("SumRecords"));
        return QList<double>(fieldNames.size(), 0.0);
    }
    return sumsFromHere(*matching, fieldNames);
}

// Adds fields of the current record only; a leading minus subtracts. {"Sum", "-Discount"} with 100
// and 15 gives 85. Names that are not fields are passed over.
double SumFieldList(Recordset &recordset, const QStringList &fieldNames)
{
    double sum = 0;
    for (const QString &written : fieldNames) {
        const bool subtract = written.startsWith(QLatin1Char('-'));
        const QString name = subtract ? written.mid(1) : written;
        const Field field(recordset, name);
        if (!field.isValid())
            continue;
        const double value = mdlDecimalInString::LeadingNumber(GetFieldValue(field).toString());
        sum += subtract ? -value : value;
    }
    PendingError::clear();
    return sum;
}

// --- Collecting values ---

namespace {

// Moves to the first (then the next) record matching criteria; every record when criteria is empty.
bool nextMatch(Recordset &rs, const QString &criteria, bool first)
{
    if (criteria.trimmed().isEmpty()) {
        if (first)
            rs.moveFirst();
        else
            rs.moveNext();
        PendingError::clear();
        return rs.hasCurrent();
    }
    const bool done = first ? rs.findFirst(criteria) : rs.findNext(criteria);
    PendingError::clear();
    return done && !rs.noMatch();
}

QString fieldText(Recordset &rs, const QString &name)
{
    const int index = rs.fieldIndex(name);
    return index < 0 ? QString() : displayText(rs, index);
}

} // namespace

// Appends the matching records' texts to values, one entry for each field. Texts already in the
// list are kept and get no separator before the first match, so pass an empty list for a fresh
// result. The recordset is left moved.
void FindFieldValues(Recordset &recordset, const QString &criteria, const QStringList &fieldNames,
                     const QString &separator, QStringList &values)
{
    while (values.size() < fieldNames.size())
        values << QString();
    if (recordset.recordCount() == 0)
        return;
    for (bool first = true; nextMatch(recordset, criteria, first); first = false) {
        for (int i = 0; i < fieldNames.size(); ++i) {
            // Added even when the field is empty, so the n-th part of each entry comes from the
            // same record: "A", "" and "C" with ";" give "A;;C".
            if (!first)
                values[i] += separator;
            values[i] += fieldText(recordset, fieldNames.at(i));
        }
    }
}

QString FindFieldValue(Recordset &recordset, const QString &criteria, const QString &field, const QString &separator)
{
    QStringList values;
    FindFieldValues(recordset, criteria, QStringList {field}, separator, values);
    return values.value(0);
}

// Groups by record where FindFieldValues groups by field: records (1, x) and (2, y) with "," and
// ";" give "1,x;2,y". Without a match the result is empty.
QString JoinRecordValues(Recordset &recordset, const QString &criteria, const QStringList &fieldNames,
                         const QString &fieldSeparator, const QString &recordSeparator)
{
    QStringList records;
    if (recordset.recordCount() == 0)
        return QString();
    for (bool first = true; nextMatch(recordset, criteria, first); first = false) {
        QStringList fields;
        for (const QString &name : fieldNames)
            fields << fieldText(recordset, name);
        records << fields.join(fieldSeparator);
    }
    return records.join(recordSeparator);
}

} // namespace zavUtilitiesDB
