/*
 * Changes the records behind a grid without going through its cells, and reads marked rows out.
 * The fill asks for one value, checks it against the field type and writes it through a clone,
 * record by record. Insert and update parse the text into pairs, check all names before touching
 * the recordset, then write and close through finishWrite, which either updates and reopens the
 * grid or cancels and reports. In the three writing functions a row still being typed is committed
 * first, because they go on to move or edit the same recordset.
 */
#include "foundation/grid/mdlGridFill.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridCommit.h"
#include "foundation/ui/frmAskParams.h"

namespace mdlGrid {
namespace {

const QString InsertPlace = QStringLiteral("InsertGridRecord");
// The number of a refused call, as the error report shows it.
constexpr int RefusedCall = 5;

Recordset *recordsetOf(DataControl &data)
{
    return data.recordset && data.recordset->isOpen() ? data.recordset.get() : nullptr;
}

// The result is always False, so that a caller can report and leave in one statement.
bool refuse(const QString &text)
{
    PendingError::set(RefusedCall, text);
    ErrorHandle::ShowPendingError(InsertPlace);
    return false;
}

// The value typed for a field, as the cell editor would store it; a text
// that does not fit goes as typed, so that the database refuses it.
QVariant typedValue(const Recordset &rs, int field, const QString &text)
{
    QVariant value;
    return GridRecordModel::textToValue(text, rs.fieldInfo(field).type, value) ? value : QVariant(text);
}

// The value the user wants in a column of this type; false after Cancel or
// after declining to type a value of the wrong type again.
bool askValue(const QString &title, int type, QString &text, QVariant &value)
{
    // The loop ends with True only once the text converts to the type; Cancel and a declined retry
    // both end it with False, and the caller then writes nothing.
    for (;;) {
        if (!InputBox(text, title, QString(), QStringLiteral("Новое значение")))
            return false;
        if (GridRecordModel::textToValue(text, type, value))
            return true;
        const QString kind = type == DbTypes::Date ? QStringLiteral("Дата") : QStringLiteral("Число");
        if (MsgBox(QStringLiteral("Введенное значение не соответствует типу графы (") + kind
                       + QStringLiteral("). Повторить ввод?"),
                   MessageSeam::YesNo | MessageSeam::Question)
            != MessageSeam::Yes)
            return false;
    }
}

// The marked bookmarks, else the current record's; the marks stay.
QList<int> markedOrCurrent(TDBGrid &grid, Recordset &rs)
{
    // With marks set, the current record is not added to them. Without marks and without a current
    // record the list is empty and nothing is filled.
    if (grid.SelBookmarksCount() > 0)
        return grid.SelBookmarks();
    return rs.hasCurrent() ? QList<int> {rs.bookmark()} : QList<int> {};
}

struct Pair
{
    QString name;
    QString value;
};

// Splits at ";" and then at the first "=" of each part. " A = 1 ;B;;=5" gives A with "1" and B
// with an empty value; the part without a name is dropped. "A=b=c" gives A the value "b=c".
QList<Pair> parsePairs(const QString &text)
{
    QList<Pair> pairs;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? part : part.left(eq)).trimmed();
        if (!name.isEmpty())
            pairs.append({name, eq < 0 ? QString() : part.mid(eq + 1).trimmed()});
    }
    return pairs;
}

// The first named field the recordset lacks; empty when it has them all.
QString missingField(const Recordset &rs, const QList<Pair> &pairs)
{
    for (const Pair &pair : pairs)
        if (!rs.hasField(pair.name))
            return pair.name;
    return QString();
}

// Needs a recordset already in addNew or edit, and names checked with missingField, since the
// field index is used unchecked. It stops at the first refused value; finishWrite then cancels the
// whole record.
bool writePairs(Recordset &rs, const QList<Pair> &pairs)
{
    for (const Pair &pair : pairs) {
        const int field = rs.fieldIndex(pair.name);
        if (!rs.setValue(field, typedValue(rs, field, pair.value)))
            return false;
    }
    return true;
}

bool namesField(const QList<Pair> &pairs, const QString &name)
{
    for (const Pair &pair : pairs)
        if (pair.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Starts from 0, so an empty recordset, Nulls and negative numbers give 0 and the first record
// gets 1. With 3 and 7 present the result is 7 and the new record gets 8.
double highestNumber(const Recordset &rs, int field)
{
    double highest = 0;
    for (int i = 0; i < rs.recordCount(); ++i)
        highest = std::max(highest, rs.valueAt(i, field).toDouble());
    return highest;
}

// Writes the record being added or edited and shows it in the grid.
bool finishWrite(TDBGrid &grid, Recordset &rs, bool written)
{
    // A failed write must leave edit mode, otherwise the recordset would keep a half-filled record
    // open.
    if (!written || !rs.update()) {
        rs.cancelUpdate();
        ErrorHandle::ShowPendingError(InsertPlace);
        return false;
    }
    grid.ReOpen();
    return true;
}

} // namespace

void AutoFillSeveralRecordsInGrid(TDBGrid &grid, DataControl &data)
{
    Recordset *rs = recordsetOf(data);
    const TDBColumn column = grid.Columns(grid.Col());
    // The index is -1 without an open recordset too, so the test of field below also guards each
    // later use of rs.
    const int field = rs ? rs->fieldIndex(column.DataField()) : -1;
    if (field < 0 || rs->isEmpty() || column.Locked() || !grid.AllowUpdate())
        return;
    QString text;
    QVariant value;
    if (!askValue(column.Caption(), rs->fieldInfo(field).type, text, value))
        return;
    if (MsgBox(QStringLiteral("Поместить значение '") + text + QStringLiteral("' во все отмеченные записи?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    GridWaitCursor wait;
    if (grid.DataChanged())
        CommitGridRow(&grid, &data, false);
    // Read after the commit, because the commit can move the current record to the one it has just
    // written.
    const QList<int> bookmarks = markedOrCurrent(grid, *rs);
    // The clone does the moving, so the grid's own recordset stays on its record during the fill.
    std::unique_ptr<Recordset> clone = rs->clone();
    for (int bookmark : bookmarks) {
        // The first failure ends the fill. Records updated before it are not rolled back here.
        if (!clone || !clone->setBookmark(bookmark) || !clone->edit() || !clone->setValue(field, value)
            || !clone->update()) {
            if (clone)
                clone->cancelUpdate();
            ErrorHandle::ShowPendingError();
            break;
        }
    }
    // Runs after a failure too, so that the grid shows the records that were filled.
    grid.ReOpen();
}

bool InsertGridRecord(TDBGrid &grid, DataControl &data, const QString &FieldValues, const QString &RecordNumberField)
{
    Recordset *rs = recordsetOf(data);
    if (!rs)
        return false;
    if (!grid.AllowAddNew())
        return refuse(QStringLiteral("вставка записей в таблицу запрещена"));
    const QList<Pair> pairs = parsePairs(FieldValues);
    // All names are checked before addNew, so a wrong name never leaves a record begun.
    QString missing = missingField(*rs, pairs);
    if (missing.isEmpty() && !RecordNumberField.isEmpty() && !rs->hasField(RecordNumberField))
        missing = RecordNumberField;
    if (!missing.isEmpty())
        return refuse(QStringLiteral("поле ") + missing + QStringLiteral(" отсутствует в таблице"));
    const int numberField = RecordNumberField.isEmpty() ? -1 : rs->fieldIndex(RecordNumberField);
    if (numberField >= 0 && !zavUtilitiesDB::IsNumericField(Field(rs, numberField)))
        return refuse(QStringLiteral("поле ") + RecordNumberField + QStringLiteral(" не является числовым"));
    const double next = numberField >= 0 ? highestNumber(*rs, numberField) + 1 : 0;
    if (grid.DataChanged())
        CommitGridRow(&grid, &data, false);
    if (!rs->addNew())
        return finishWrite(grid, *rs, false);
    bool written = writePairs(*rs, pairs);
    // A number given among the pairs wins over the computed one; the names are compared without
    // regard to case.
    if (written && numberField >= 0 && !namesField(pairs, RecordNumberField))
        written = rs->setValue(numberField, next);
    if (!finishWrite(grid, *rs, written))
        return false;
    // Reopening the grid does not put the cursor on the new record: the recordset moves there
    // first, then the grid follows it.
    rs->setBookmark(rs->lastModified());
    grid.followRecordset();
    return true;
}

bool UpdateGridRecord(TDBGrid &grid, DataControl &data, const QString &FieldValues)
{
    Recordset *rs = recordsetOf(data);
    if (!rs)
        return false;
    if (!grid.AllowUpdate())
        return refuse(QStringLiteral("обновление записей в таблице запрещено"));
    const QList<Pair> pairs = parsePairs(FieldValues);
    const QString missing = missingField(*rs, pairs);
    if (!missing.isEmpty())
        return refuse(QStringLiteral("поле ") + missing + QStringLiteral(" отсутствует в таблице"));
    if (grid.DataChanged())
        CommitGridRow(&grid, &data, false);
    // Without a current record, or when edit is refused, the failure path of finishWrite cancels
    // and reports.
    if (!rs->hasCurrent() || !rs->edit())
        return finishWrite(grid, *rs, false);
    return finishWrite(grid, *rs, writePairs(*rs, pairs));
}

QList<QVariantList> MarkedRowsTable(TDBGrid &grid, Recordset &recordset)
{
    QList<QVariantList> table;
    // Reading through a clone leaves the current record of the caller's recordset where it is.
    std::unique_ptr<Recordset> clone = recordset.clone();
    if (!clone)
        return table;
    for (int bookmark : grid.SelBookmarks()) {
        // A mark whose record cannot be reached is skipped, so the table can have fewer rows than
        // there are marks.
        if (!clone->setBookmark(bookmark))
            continue;
        QVariantList row;
        for (int f = 0; f < clone->fieldCount(); ++f)
            row << clone->value(f);
        table << row;
    }
    // Drops the error a skipped mark may have left, so that it does not surface in a later,
    // unrelated report.
    PendingError::clear();
    return table;
}

} // namespace mdlGrid
