#pragma once

// The rows of a recordset and what it learned of them (used by Recordset's
// own files only): Recordset::Store, shared by a recordset and its clones.

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/RecordsetAdded.h"
#include "foundation/db/RecordsetReaders.h"
#include "foundation/db/RecordsetRows.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/StatementCache.h"

#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QVector>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace RecordsetParts {

// The rowid column a recordset over a table reads first.
extern const QString rowidColumn;
// Where the clauses of an SQLite text start at its top level (not in
// parentheses or quotes): its first FROM, its ORDER BY and the LIMIT after
// it; -1 for those it has not.
struct Clauses
{
    qsizetype from = -1, order = -1, limit = -1;
};
Clauses clausesOf(const QString &sql);
// An SQLite text without its ORDER BY (a LIMIT after it is kept).
QString withoutOrder(const QString &sql);
// The translated tail of a text that follows "SELECT 1 FROM q": a WHERE / ORDER BY part.
std::optional<QString> translatedTail(const QString &jetTail);
// A value that is not Null as its field of this type holds it.
QVariant convertedTo(int type, const QVariant &value);

} // namespace RecordsetParts

using RecordsetRows::RowValues;

// What a Store keeps to spare work, each with what makes it stale (the one
// place these rules are written; each member below points here):
// - countedRows: the count of the query's rows, while some are unread;
//   nothing is written through the connection until all are read, so it
//   holds until then (fullyRead: rows.size() counts them).
// - lastDate, lastDateText: the last date read in each field, a value
//   made of its text (turning a text into a local time is dear); compared
//   with the text at each read, so it is never stale.
// - addKinds, addCounter: how each field takes a value written into a new
//   record, from the fields' types; the fields never change.
// - insertSql, insertWritten: the INSERT of one set of fields written; made
//   again for another set.
// - insertStatement: that INSERT prepared; stale when the statement cache's
//   generation moves (a change of the schema) or the set changes.
// - updateStatement, updateColumns: the UPDATE of the fields last written by
//   an edit, prepared; stale as insertStatement is.
// - readBackSql, readBackFields, knownDefaults, readBackWritten: what the
//   table fills in a new record of one set of fields written; made again for
//   another set, or when a constant default is learned.
// - constantDefaults: the value a constant declared default (a number, a
//   text, Null) gave the first record added without the field; the
//   declaration holds while the recordset's statement does.
// - rowOfRowid: the row of each rowid held, for rows out of the table's
//   order; kept up by noteRowid, dropped when keys are read and by releaseRows.
// - farRows, farRowOf: the records found past the rows read while the
//   statement still steps, as read in its snapshot; a recordset standing on
//   one finds its position once asked for it (Recordset::settle), and they
//   are not looked at once the statement has ended; emptied as they grow.
// - keyedRowSql, parameterCount: the query of one row by its rowid; a
//   function of the statement, never stale.
// - livePositions: the row of each live record by position once a record
//   is deleted; dropped by every deletion and addition (positionsChanged).
// - nullMask: the mask of the fields last asked about together (isNullAt);
//   made again for other fields.
// - heldOrder: the order of one text field's held values, with their texts
//   side by side, every sixteenth apart and a hash of the first row of each;
//   stale when heldChanges moves, for another field, or when fewer rows are
//   held than it learned (releaseRows).
// Dropped as no profile showed a user's gain: the text last given for each
// field name and the last date written.
struct Recordset::Store final : RecordsetReaders::Reader, RecordsetReaders::Keeper
{
    Store() = default;
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;
    virtual ~Store()
    {
        endReading();
        RecordsetReaders::removeKeeper(connection, this);
    }

    Database *db = nullptr;
    quint64 dbSerial = 0;
    QString source;        // as the caller gave it
    QString sql;           // what ran, translated
    QStringList externalFiles; // attached while it runs
    QVariantList values;
    QString baseTable;     // the one table the records come from, when updatable
    QString baseAlias;
    QList<DbTypes::FieldInfo> fields;
    QStringList origins;   // column of the base table behind each field, or empty
    QHash<QString, int> byName;      // by the name in capitals
    QHash<QString, int> byExactName; // the same answers, by the name as the query spells it
    RowValues rows;
    QVector<qint64> rowids;
    QVector<bool> deleted;
    int deletedCount = 0;
    bool readOnly = true;      // no base table: the rows are not read with their rowids
    bool databaseReadOnly = false; // a base table over a database opened read-only: found by rowid, never written
    // The statement still stepping through the rows, while some are unread.
    std::unique_ptr<StatementCache::Lease> cursor;
    sqlite3 *connection = nullptr;
    bool readFailed = false; // reading ended on a failure
    int countedRows = -1;    // the rows the query gives, counted while some are unread
    QVector<bool> typed; // columns whose type is known (declared, or seen in a value)
    int untyped = 0;     // of the columns read, how many are not
    int firstColumn = 0; // 1 when column 0 is the rowid
    // The texts of the last insert and of the read-back, and the defaults
    // known, worked out once for the fields written.
    std::vector<char> insertWritten;
    QString insertSql;
    QString readBackSql;
    QList<int> readBackFields;
    QList<int> knownDefaults;
    std::vector<char> readBackWritten;
    bool readBackDone = false;
    // The values a constant default (a number, a text, Null) gives each field,
    // as the table stored them in the first record added without that field.
    QVector<QVariant> constantDefaults;
    // The last date read in each field, as stored and as a value: dates repeat
    // from row to row, and turning one into a local time is dear.
    QVector<QString> lastDateText;
    QVector<QVariant> lastDate;
    // How each field takes a value written into a new record, told once from
    // its type (see Recordset::Added), and the INSERT last run, kept between
    // records while the statement cache keeps it.
    QVector<quint8> addKinds;
    int addCounter = -1; // the counter among the table's fields
    std::weak_ptr<SqliteStatement> insertStatement;
    quint64 insertGeneration = 0;
    std::weak_ptr<SqliteStatement> updateStatement;
    quint64 updateGeneration = 0;
    std::vector<int> updateColumns; // the fields it writes, in their order
    // The row index of each rowid held, for rows held out of the table's
    // order (see rowOf), built by the first find through the indexes and kept
    // up as rows are read and added.
    QHash<qint64, int> rowOfRowid;
    bool rowOfRowidBuilt = false;
    bool rowidsAscending = true; // the rows held are in the table's order
    // The key of one row more (of every row read or added): appended in one step.
    void noteRowid(qint64 rowid)
    {
        if (rowidsAscending && !rowids.isEmpty() && rowid <= rowids.constLast())
            rowidsAscending = false;
        rowids.append(rowid);
        if (rowOfRowidBuilt)
            rowOfRowid.insert(rowid, int(rowids.size() - 1));
    }
    void noteRowids(const qint64 *keys, qsizetype count)
    {
        if (count <= 0)
            return;
        if (rowidsAscending && ((!rowids.isEmpty() && keys[0] <= rowids.constLast())
                                || std::adjacent_find(keys, keys + count, std::greater_equal<qint64>()) != keys + count))
            rowidsAscending = false;
        const qsizetype first = rowids.size();
        rowids.resize(first + count);
        std::copy(keys, keys + count, rowids.data() + first);
        if (rowOfRowidBuilt)
            for (qsizetype k = 0; k < count; ++k)
                rowOfRowid.insert(keys[k], int(first + k));
    }
    // The row of a rowid held, -1 when none is: over rows in the table's
    // order by halving their keys, else through rowOfRowid.
    int rowOf(qint64 rowid)
    {
        if (rowidsAscending) {
            const auto at = std::lower_bound(rowids.cbegin(), rowids.cend(), rowid);
            return at != rowids.cend() && *at == rowid ? int(at - rowids.cbegin()) : -1;
        }
        return rowIndexes().value(rowid, -1);
    }
    const QHash<qint64, int> &rowIndexes()
    {
        if (!rowOfRowidBuilt) {
            rowOfRowid.reserve(rowids.size());
            for (int i = 0; i < rowids.size(); ++i)
                rowOfRowid.insert(rowids.at(i), i);
            rowOfRowidBuilt = true;
        }
        return rowOfRowid;
    }
    // Records found past the rows read while the statement still steps, by
    // their rowid: each read by its key alone in the statement's snapshot,
    // before its position among the rows is known.
    RowValues farRows;
    QHash<qint64, int> farRowOf;
    // Reads the record of the query with this rowid into farRows: 1 when
    // there is one, 0 when the query has none, -1 on a failure (cleared).
    int readFarRow(qint64 rowid);
    // The row of a record found so, reading the keys or the rows up to it; -1 when there is none.
    int settleFarRow(qint64 rowid);
    // Rows held only here (no table behind them), and the rowid the next one gets.
    bool memoryOnly = false;
    qint64 nextRowid = 1;

    // A stored value of a field as a value of the field's type.
    QVariant valueOf(int field, const QVariant &stored);
    // The same for a value as read, turned straight into the value for the
    // common types.
    QVariant readValue(int field, const RowValues::Cell &cell);
    bool isLastDate(int field, const RowValues::Cell &cell) const;
    // The value of a field of a row held, and the whole row.
    const QVariant &at(int row, int field)
    {
        ensureRow(row);
        return rows.at(row, field, [this](int f, const RowValues::Cell &c) { return readValue(f, c); });
    }
    QVariant peek(int row, int field)
    {
        ensureRow(row);
        return rows.peek(row, field, [this](int f, const RowValues::Cell &c) { return readValue(f, c); });
    }
    QVector<QVariant> row(int r)
    {
        QVector<QVariant> values;
        values.reserve(fields.size());
        for (int f = 0; f < fields.size(); ++f)
            values << at(r, f);
        return values;
    }
    // Row index of each live record by position, built when first asked for
    // after a delete; emptied by every delete and append, grown by reading.
    QVector<int> livePositions;
    bool livePositionsBuilt = false;
    // The fields last asked about all at once (isNullAt), and their mask.
    QList<int> nullFields;
    std::vector<quint64> nullMask;
    bool nullMaskBuilt = false;

    void positionsChanged()
    {
        livePositions.clear();
        livePositionsBuilt = false;
        ++heldChanges;
    }
    // Edits, additions and deletions of the rows held, counted: what was
    // learned of the rows held stands while the count and the rows do.
    quint64 heldChanges = 0;
    // The order the held values of one text field are in, learned for its
    // first `rows` rows: ascending and descending under the text collation
    // (both while they are all equal), or neither (or no text field).
    // The texts of those rows are copied side by side, for the finds that
    // halve them: a few lines of memory hold the last steps of a find.
    struct HeldOrder
    {
        int field = -1;
        quint64 changes = 0;
        int rows = 0;
        bool up = false, down = false;
        // each text as its length and its characters; where each starts, -1 for a Null
        QString pool;
        QVector<qint32> starts;
        // The text that starts at start in a pool (as appendTo put it there).
        static QStringView textIn(const QString &in, qint32 start)
        {
            if (start < 0)
                return QStringView();
            const QChar *at = in.constData() + start;
            const qsizetype size = qsizetype(at[0].unicode()) << 16 | at[1].unicode();
            return size == 0 ? QStringView(u"") : QStringView(at + 2, size);
        }
        static void appendTo(QString &to, QVector<qint32> &startsOf, QStringView t)
        {
            if (t.isNull()) {
                startsOf.append(-1);
                return;
            }
            startsOf.append(qint32(to.size()));
            to.append(QChar(char16_t(t.size() >> 16))).append(QChar(char16_t(t.size() & 0xFFFF))).append(t);
        }
        QStringView text(int row) const { return textIn(pool, starts.at(row)); }
        // false when the pool would outgrow its offsets
        bool append(const QVariant &v)
        {
            if (v.isNull()) {
                appendTo(pool, starts, QStringView());
                return true;
            }
            const QString &t = *static_cast<const QString *>(v.constData());
            if (pool.size() + t.size() + 2 > std::numeric_limits<qint32>::max())
                return false;
            appendTo(pool, starts, t.isNull() ? QStringView(u"") : QStringView(t));
            return true;
        }
        // Every sampleStride-th text again, side by side in a pool small enough to
        // stay in the processor's cache: a find halves over these first and then
        // over one stretch of the rows, so a large recordset costs hardly more
        // than a small one.
        static constexpr int sampleStride = 16;
        QString samplePool;
        QVector<qint32> sampleStarts;
        // The first row of each text under the collation, by the text's hash, made for
        // the rows held when a find asks for one text: the find looks once into this
        // table and compares one text, however many rows are held. Equal texts lie side
        // by side, so only the first row of each is entered. Each slot keeps the hash
        // and the row (one past it; 0 for an empty slot); at most half of them are used.
        struct TextSlot
        {
            quint32 hash = 0;
            qint32 rowAfter = 0;
        };
        std::vector<TextSlot> firstRows;
        int indexedRows = 0, indexedTexts = 0;
        quint32 lastHash = 0;
        void indexTo(int rows)
        {
            for (; indexedRows < rows; ++indexedRows) {
                const QStringView t = text(indexedRows);
                if (t.isNull())
                    continue;
                const quint32 hash = JetFunctions::hashText(t);
                const QStringView before = indexedRows > 0 ? text(indexedRows - 1) : QStringView();
                const bool sameAsBefore = !before.isNull() && hash == lastHash && compareTexts(before, t) == 0;
                lastHash = hash;
                if (!sameAsBefore)
                    enter(hash, indexedRows);
            }
        }
        // The first row held of a text equal to t; -1 when no row held has it.
        int firstRowOf(QStringView t) const
        {
            if (firstRows.empty())
                return -1;
            const quint32 hash = JetFunctions::hashText(t);
            const size_t mask = firstRows.size() - 1;
            for (size_t slot = hash & mask; firstRows[slot].rowAfter != 0; slot = (slot + 1) & mask) {
                const TextSlot &e = firstRows[slot];
                if (e.hash == hash && compareTexts(text(e.rowAfter - 1), t) == 0)
                    return e.rowAfter - 1;
            }
            return -1;
        }
        static int compareTexts(QStringView a, QStringView b) { return JetFunctions::compareTexts(a, b); }
        void enter(quint32 hash, int row)
        {
            if (size_t(indexedTexts + 1) * 2 > firstRows.size())
                growIndex();
            place(firstRows, {hash, row + 1});
            ++indexedTexts;
        }
        static void place(std::vector<TextSlot> &in, TextSlot e)
        {
            const size_t mask = in.size() - 1;
            size_t slot = e.hash & mask;
            while (in[slot].rowAfter != 0)
                slot = (slot + 1) & mask;
            in[slot] = e;
        }
        void growIndex()
        {
            std::vector<TextSlot> bigger(std::max<size_t>(64, firstRows.size() * 2));
            for (const TextSlot &e : firstRows)
                if (e.rowAfter != 0)
                    place(bigger, e);
            firstRows.swap(bigger);
        }
        void appendSample(QStringView t) { appendTo(samplePool, sampleStarts, t); }
        QStringView sample(int k) const { return textIn(samplePool, sampleStarts.at(k)); }
    };
    HeldOrder heldOrder;
    int rowAt(int position);

    bool fullyRead() const { return !cursor && nextKey >= keys.size(); }
    // A find that looks for a row past those read reads the keys (rowids) of
    // the rows not read yet, in the same snapshot, and ends the statement:
    // reading on then takes the next key, and the rows from keyedFrom on are
    // known by their rowid alone, each read by its rowid when first looked
    // at. So positioning on the 100,000th row reads one column of the rows
    // before it, not every field.
    QVector<qint64> keys;
    qsizetype nextKey = 0;
    bool keysAscending = false; // in the table's order: a key is found among them by halving
    int keyedFrom = -1;
    int parameterCount = 0; // of the query, before the rowid of a row read by its key
    QString keyedRowSql;
    void prepareKeyedRows(); // keyedRowSql and parameterCount, while the statement steps
    bool readKeys(); // false when the keys cannot be read so (the rows are then read on)
    bool readKey(); // the next row by its key; false when none is left
    void readKeysTo(int row); // the rows up to row, as far as keys are left, by their keys
    void takeKeys(qsizetype count); // the next count rows, by their keys
    void endKeysWhenTaken(); // the last key taken, the recordset reads no more
    // The row of the first key not taken yet that is among the rowids
    // (ascending), its rows taken; -1 when there is none.
    int keyedRowOf(const QVector<qint64> &rowids);
    void keepRows() override;
    void learnTypes(sqlite3_stmt *st);
    void fetchKeyed(int row);
    void ensureRow(int row)
    {
        if (keyedFrom >= 0 && rows.isPending(row))
            fetchKeyed(row);
    }
    // The rows read from the statement before its keys were (all rows held when no keys were read).
    int rowsInOrder() const { return keyedFrom >= 0 ? keyedFrom : int(rows.size()); }
    // Reads the next row of the statement; false at the end or on a failure
    // (which stays pending), and the statement is then ended.
    bool readRow();
    // Reads until the row index exists; false when there are fewer rows.
    bool readTo(int row);
    void readToEnd() override;
    // Reads until there is a live record; false when there is none.
    bool hasLiveRecord();
    void endReading();
    // The rows of the query, counted by SQLite; -1 when that fails.
    int countRows();
};
