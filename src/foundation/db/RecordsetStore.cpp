// Reading the rows of a recordset: the statement stepped as rows are asked
// for, the keys of the rows not read yet for a far find, each row read by its
// key when first looked at, and the values made of the rows as read.
#include "foundation/db/RecordsetStore.h"

#include "foundation/db/DbFailure.h"
#include "foundation/errors/PendingError.h"

#include <QRegularExpression>

using DbTypes::FieldInfo;
using namespace RecordsetParts;

int Recordset::Store::countRows()
{
    StatementCache::Lease st(db->statements(), connection,
                             QStringLiteral("SELECT COUNT(*) FROM (") + withoutOrder(sql) + QLatin1Char(')'));
    if (!st->isValid()
        || (!values.isEmpty() && !st->bindAll(values, sqlite3_bind_parameter_count(st->handle()))) || !st->step()) {
        PendingError::clear();
        return -1;
    }
    return int(sqlite3_column_int64(st->handle(), 0));
}

bool Recordset::Store::readRow()
{
    if (!cursor)
        return readKey();
    SqliteStatement &st = **cursor;
    if (!st.step()) {
        readFailed = st.failed();
        endReading();
        return false;
    }
    if (livePositionsBuilt)
        livePositions << int(rows.size());
    deleted << false;
    if (untyped > 0)
        learnTypes(st.handle());
    rows.appendRead(st.handle(), firstColumn);
    if (firstColumn)
        noteRowid(sqlite3_column_int64(st.handle(), 0));
    return true;
}

bool Recordset::Store::readTo(int row)
{
    if (!cursor && row >= rows.size())
        readKeysTo(row);
    while (row >= rows.size())
        if (!readRow())
            return false;
    return row >= 0;
}

void Recordset::Store::readToEnd()
{
    // After a record found by its key alone the rest are known by their keys, as a far find leaves them.
    if (cursor && !farRows.isEmpty())
        readKeys();
    while (readRow()) {
    }
}

bool Recordset::Store::hasLiveRecord()
{
    return rows.size() > deletedCount || readRow();
}

void Recordset::Store::endReading()
{
    if (!cursor && nextKey >= keys.size())
        return;
    RecordsetReaders::remove(connection, this);
    cursor.reset();
    keys = {};
    nextKey = 0;
}

QVariant Recordset::Store::readValue(int field, const RowValues::Cell &cell)
{
    const int type = fields.at(field).type;
    switch (cell.type) {
    case SQLITE_NULL:
        return DbTypes::null();
    case SQLITE_TEXT:
        switch (type) {
        case DbTypes::Text: case DbTypes::Memo: case DbTypes::Char:
        case DbTypes::Byte: case DbTypes::Integer: case DbTypes::Long:
        case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double:
        case DbTypes::Numeric: case DbTypes::Decimal: case DbTypes::Float:
            return QString::fromUtf8(cell.data, cell.size);
        default:
            if (type == DbTypes::Date && isLastDate(field, cell))
                return lastDate.at(field);
            return valueOf(field, QString::fromUtf8(cell.data, cell.size));
        }
    case SQLITE_INTEGER: {
        const qint64 n = cell.integer();
        if ((type == DbTypes::Byte || type == DbTypes::Integer || type == DbTypes::Long)
            && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
        return valueOf(field, QVariant(qlonglong(n)));
    }
    case SQLITE_FLOAT:
        if (type >= DbTypes::Currency && type <= DbTypes::Double)
            return cell.real();
        return valueOf(field, QVariant(cell.real()));
    case SQLITE_BLOB:
        return valueOf(field, QByteArray(cell.data, cell.size));
    default:
        return DbTypes::null();
    }
}

// Whether a date as read is stored as the last one read in its field (told
// from its bytes, without making a text of them).
bool Recordset::Store::isLastDate(int field, const RowValues::Cell &cell) const
{
    if (lastDate.size() != fields.size() || !lastDate.at(field).isValid())
        return false;
    const QString &last = lastDateText.at(field);
    if (last.size() != cell.size)
        return false;
    for (int i = 0; i < cell.size; ++i)
        if (last.at(i).unicode() != char16_t(static_cast<unsigned char>(cell.data[i])) || cell.data[i] & 0x80)
            return false;
    return true;
}

QVariant Recordset::Store::valueOf(int field, const QVariant &stored)
{
    const int type = fields.at(field).type;
    if (type != DbTypes::Date || stored.typeId() != QMetaType::QString)
        return DbTypes::fromStored(stored, type);
    if (lastDate.size() != fields.size()) {
        lastDate.resize(fields.size());
        lastDateText.resize(fields.size());
    }
    const QString &text = *static_cast<const QString *>(stored.constData());
    if (!lastDate.at(field).isValid() || text != lastDateText.at(field)) {
        lastDateText[field] = text;
        lastDate[field] = DbTypes::fromStored(stored, type);
    }
    return lastDate.at(field);
}

int Recordset::Store::rowAt(int position)
{
    if (position < 0)
        return -1;
    if (deletedCount == 0)
        return readTo(position) ? position : -1;
    if (!livePositionsBuilt) {
        livePositions.reserve(rows.size() - deletedCount);
        for (int i = 0; i < rows.size(); ++i)
            if (!deleted.at(i))
                livePositions << i;
        livePositionsBuilt = true;
    }
    while (position >= livePositions.size())
        if (!readRow())
            return -1;
    return livePositions.at(position);
}

bool Recordset::Store::readKeys()
{
    // A query that takes some of its rows (LIMIT) would be run whole for each row read by its key.
    static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!cursor || readOnly || memoryOnly || firstColumn != 1 || !externalFiles.isEmpty() || sql.contains(limit))
        return false;
    // The statement still steps, so nothing was written through the
    // connection: the keys are read in the snapshot of the rows read.
    // The rowids alone, in the query's order: an index that gives the order gives them.
    const Clauses clauses = clausesOf(sql);
    if (clauses.from < 0)
        return false;
    const QString keySql = QStringLiteral("SELECT ") + SqliteStatement::quotedName(baseAlias) + QStringLiteral(".rowid ")
        + sql.mid(clauses.from);
    const int parameters = sqlite3_bind_parameter_count((*cursor)->handle());
    QVector<qint64> all;
    if (!db->keptKeys(keySql, values, all)) {
        StatementCache::Lease st(db->statements(), connection, keySql);
        if (!st->isValid() || (!values.isEmpty() && !st->bindAll(values, parameters))) {
            PendingError::clear();
            return false;
        }
        while (st->step())
            all << sqlite3_column_int64(st->handle(), 0);
        if (st->failed()) {
            PendingError::clear();
            return false;
        }
        db->keepKeys(keySql, values, all);
    }
    const int held = int(rows.size());
    const int read = int(all.size());
    // Rows of equal sort keys may come in another order: the rows read must come first, as read.
    if (read < held || !std::equal(rowids.cbegin(), rowids.cbegin() + held, all.cbegin()))
        return false;
    rows.reserve(read);
    rowids.reserve(read);
    deleted.reserve(read);
    // The index of rowids is made again when a find asks for it.
    rowOfRowid.clear();
    rowOfRowidBuilt = false;
    keyedFrom = held;
    countedRows = read;
    prepareKeyedRows();
    // Still a reader of the connection until the last key is taken: nothing
    // may be written before the count and the keys are those of the snapshot.
    keysAscending = std::adjacent_find(all.cbegin(), all.cend(), std::greater_equal<qint64>()) == all.cend();
    keys = std::move(all);
    nextKey = held;
    cursor.reset();
    RecordsetReaders::addKeeper(connection, this);
    endKeysWhenTaken();
    return true;
}

void Recordset::Store::prepareKeyedRows()
{
    if (!keyedRowSql.isEmpty() || !cursor)
        return;
    parameterCount = sqlite3_bind_parameter_count((*cursor)->handle());
    keyedRowSql = QStringLiteral("SELECT * FROM (") + withoutOrder(sql) + QStringLiteral(") WHERE ") + rowidColumn
        + QStringLiteral(" = ?") + QString::number(parameterCount + 1);
}

int Recordset::Store::readFarRow(qint64 rowid)
{
    prepareKeyedRows();
    if (keyedRowSql.isEmpty())
        return -1;
    StatementCache::Lease st(db->statements(), connection, keyedRowSql);
    const bool bound = st->isValid() && (values.isEmpty() || st->bindAll(values, parameterCount))
        && st->bind(parameterCount + 1, rowid);
    if (!bound || !st->step()) {
        const bool failed = !bound || st->failed();
        PendingError::clear();
        return failed ? -1 : 0;
    }
    // Found again and again, they need not all stay: a recordset standing on one dropped reads it again.
    constexpr int kFarRowsKept = 4096;
    if (farRows.size() >= kFarRowsKept || farRows.isEmpty()) {
        farRows.clear();
        farRowOf.clear();
        farRows.setWidth(int(fields.size()));
    }
    learnTypes(st->handle());
    farRowOf.insert(rowid, farRows.size());
    farRows.appendRead(st->handle(), firstColumn);
    return 1;
}

int Recordset::Store::settleFarRow(qint64 rowid)
{
    if (const int row = rowOf(rowid); row >= 0)
        return row;
    if (!fullyRead() && (nextKey < keys.size() || readKeys()))
        if (const int row = keyedRowOf({rowid}); row >= 0)
            return row;
    while (readRow())
        if (rowids.constLast() == rowid)
            return int(rowids.size() - 1);
    return -1;
}

bool Recordset::Store::readKey()
{
    if (nextKey >= keys.size())
        return false;
    takeKeys(1);
    return true;
}

void Recordset::Store::readKeysTo(int row)
{
    const qsizetype count = std::min(qsizetype(row) + 1 - rows.size(), keys.size() - nextKey);
    if (count > 0)
        takeKeys(count);
}

void Recordset::Store::takeKeys(qsizetype count)
{
    const qsizetype first = rows.size();
    if (livePositionsBuilt)
        for (qsizetype k = 0; k < count; ++k)
            livePositions << int(first + k);
    deleted.insert(deleted.size(), count, false);
    rows.appendPending(count);
    noteRowids(keys.constData() + nextKey, count);
    nextKey += count;
    endKeysWhenTaken();
}

void Recordset::Store::endKeysWhenTaken()
{
    if (nextKey < keys.size())
        return;
    keys = {};
    nextKey = 0;
    RecordsetReaders::remove(connection, this);
}

int Recordset::Store::keyedRowOf(const QVector<qint64> &rowids)
{
    const auto from = keys.cbegin() + nextKey, end = keys.cend();
    auto at = end;
    if (keysAscending) {
        // the first of the rowids among the keys, each looked for by halving
        for (const qint64 rowid : rowids)
            if (const auto it = std::lower_bound(from, end, rowid); it != end && *it == rowid) {
                at = it;
                break;
            }
    } else if (rowids.size() == 1) {
        at = std::find(from, end, rowids.first()); // one plain pass over the keys
    } else {
        at = std::find_if(from, end, [&](qint64 key) { return std::binary_search(rowids.cbegin(), rowids.cend(), key); });
    }
    if (at == end)
        return -1;
    const int row = int(rows.size() + (at - from));
    return readTo(row) ? row : -1;
}

void Recordset::Store::fetchKeyed(int row)
{
    Database *live = Database::ifStillOpen(db, dbSerial);
    if (!live) {
        rows.fillNull(row);
        return;
    }
    StatementCache::Lease st(live->statements(), live->handle(), keyedRowSql);
    const bool bound = st->isValid() && (values.isEmpty() || st->bindAll(values, parameterCount))
        && st->bind(parameterCount + 1, rowids.at(row));
    if (!bound || !st->step()) {
        rows.fillNull(row); // a record deleted since reads as Nulls; a failure stays pending
        return;
    }
    learnTypes(st->handle());
    rows.fillRead(row, st->handle(), firstColumn);
}

// A column without a declared type takes the type of its first value.
void Recordset::Store::learnTypes(sqlite3_stmt *st)
{
    const bool *known = std::as_const(typed).constData(); // no detach while only read
    for (int c = firstColumn; untyped > 0 && c < typed.size(); ++c) {
        if (known[c])
            continue;
        const int stored = sqlite3_column_type(st, c);
        if (stored == SQLITE_NULL)
            continue;
        FieldInfo &f = fields[c - firstColumn];
        f.type = stored == SQLITE_INTEGER ? DbTypes::Long : stored == SQLITE_FLOAT ? DbTypes::Double : DbTypes::Text;
        if (f.type != DbTypes::Text)
            f.size = DbTypes::numberSize(f.type);
        typed[c] = true;
        --untyped;
        known = std::as_const(typed).constData();
    }
}

void Recordset::Store::keepRows()
{
    readToEnd();
    QVector<int> pending;
    for (int r = std::max(keyedFrom, 0); r < rows.size(); ++r)
        if (rows.isPending(r))
            pending << r;
    if (pending.isEmpty())
        return;
    // One pass over the query's rows, in any order, for those not read yet.
    StatementCache::Lease st(db->statements(), connection, QStringLiteral("SELECT * FROM (") + withoutOrder(sql) + QLatin1Char(')'));
    if (st->isValid() && (values.isEmpty() || st->bindAll(values, parameterCount))) {
        while (st->step()) {
            const int row = rowOf(sqlite3_column_int64(st->handle(), 0));
            if (row < 0 || !rows.isPending(row))
                continue;
            learnTypes(st->handle());
            rows.fillRead(row, st->handle(), firstColumn);
        }
    }
    PendingError::clear();
    for (const int r : std::as_const(pending))
        if (rows.isPending(r))
            rows.fillNull(r); // deleted since the keys were read
}
