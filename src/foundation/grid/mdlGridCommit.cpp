/*
 * Writes the current row of a grid into its recordset so that number and date cells left empty end
 * as Null. The row is first written with placeholders in those cells, then a second edit of the
 * same record turns the placeholders into Null. The list of emptied columns links the two steps
 * and also tells which cells to blank again when the write fails. Rows that the model's own adder
 * or writer takes skip the placeholders. One busy flag covers all grids, so a commit started from
 * within another is refused.
 */
#include "foundation/grid/mdlGridCommit.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"

#include <QList>

namespace mdlGrid {

namespace {

// Shared by every grid: a commit never runs inside another.
bool commitBusy = false;

// A date cell showing just the separators of its mask counts as empty.
const QString kEmptyDateMask = QStringLiteral("  .  .    ");
const QString kZeroTime = QStringLiteral("00:00:00");

// A cell that was empty before the write: its column in the grid, its field in the recordset and
// the field's type. The two indexes differ when the grid shows fewer fields or another order.
struct EmptiedColumn
{
    int column;
    int field;
    int type;
};

// Step 2: empty number and date cells get a placeholder the write accepts.
QList<EmptiedColumn> fillEmptyCells(TDBGrid &grid, Recordset &rs)
{
    QList<EmptiedColumn> emptied;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TDBColumn column = grid.Columns(c);
        const int field = rs.fieldIndex(column.DataField());
        if (field < 0 || zavUtilitiesDB::IsAutoIncrField(Field(&rs, field))
            || column.DataField().compare(QLatin1String("G32"), Qt::CaseInsensitive) == 0)
            continue;
        const int type = rs.fieldInfo(field).type;
        const QString text = column.Text();
        if (!text.isEmpty() && !(type == DbTypes::Date && text == kEmptyDateMask))
            continue;
        // Other types get no placeholder but are still listed, so that an emptied text field also
        // ends as Null.
        if (type >= DbTypes::Byte && type <= DbTypes::Double)
            column.setText(QStringLiteral("0"));
        else if (type == DbTypes::Date)
            column.setText(kZeroTime);
        emptied.append({c, field, type});
    }
    return emptied;
}

bool isPlaceholder(const QVariant &value, int type)
{
    if (DbTypes::isNullOrUnset(value))
        return true;
    // A bare time of 00:00:00 is stored as the zero day of the date type, 30.12.1899 at midnight.
    // A field that holds another date by now is left alone.
    if (type == DbTypes::Date)
        return value.toDateTime().time() == QTime(0, 0) && value.toDateTime().date() == QDate(1899, 12, 30);
    if (type >= DbTypes::Byte && type <= DbTypes::Double)
        return value.toDouble() == 0.0;
    return true;
}

// Step 4: the placeholders written become Null.
bool emptyPlaceholders(Recordset &rs, const QList<EmptiedColumn> &emptied)
{
    // This edits the current record, so writeRow must have moved the recordset to the record it
    // wrote.
    if (!rs.edit())
        return false;
    for (const EmptiedColumn &e : emptied)
        if (isPlaceholder(rs.value(e.field), e.type) && !rs.setValue(e.field, DbTypes::null()))
            return false;
    return rs.update();
}

void restoreEmptyTexts(TDBGrid &grid, const QList<EmptiedColumn> &emptied)
{
    for (const EmptiedColumn &e : emptied) {
        const TDBColumn column = grid.Columns(e.column);
        const bool number = e.type >= DbTypes::Byte && e.type <= DbTypes::Double;
        // A number cell is blanked only while it still shows the "0" put there; other listed cells
        // are blanked regardless.
        if (!number || column.Text() == QLatin1String("0"))
            column.setText(QString());
    }
}

bool writeRow(TDBGrid &grid, Recordset &rs, bool useGridUpdate)
{
    const bool written = useGridUpdate ? grid.Update() : grid.writeRowSilently();
    if (!written)
        return false;
    // After an add the current record need not be the new one, and the Null step that follows
    // depends on standing on it.
    if (rs.lastModified() >= 0)
        rs.setBookmark(rs.lastModified());
    return true;
}

} // namespace

bool CommitGridRow(TDBGrid *grid, DataControl *data, bool UseGridUpdate)
{
    if (commitBusy)
        return false;
    // There must be no return between here and the reset below, or each later commit of any grid
    // would be refused.
    commitBusy = true;
    Recordset *rs = data && data->recordset && data->recordset->isOpen() ? data->recordset.get() : nullptr;
    bool ok = false;
    // Without a current grid row there are no cells to fill, so the write runs without
    // placeholders.
    if (grid && rs && grid->Row() < 0) {
        ok = writeRow(*grid, *rs, UseGridUpdate);
    } else if (grid && rs) {
        // The owner of the rows takes an emptied cell as Null: no placeholder is written for it.
        const GridRecordModel &model = *grid->recordModel();
        const bool ownerWrites = model.isAddNewRow(model.bufferRow()) ? model.hasRecordAdder() : model.hasRecordWriter();
        const QList<EmptiedColumn> emptied = ownerWrites ? QList<EmptiedColumn>() : fillEmptyCells(*grid, *rs);
        // Nothing typed and nothing to fill: no record is written or emptied.
        const bool pending = grid->DataChanged();
        // An unchanged row counts as success. DataChanged is read after the fill, so a change
        // caused by the placeholders is included. The Null step runs only after a successful
        // write.
        ok = !pending
            || (writeRow(*grid, *rs, UseGridUpdate) && (emptied.isEmpty() || emptyPlaceholders(*rs, emptied)));
        if (!ok && PendingError::isSet())
            ErrorHandle::ShowPendingError();
        if (!ok && !emptied.isEmpty())
            restoreEmptyTexts(*grid, emptied);
        grid->viewport()->update();
    }
    commitBusy = false;
    return ok;
}

} // namespace mdlGrid
