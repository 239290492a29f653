#include "foundation/db/Recordset.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/RecordsetReaders.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringEncoder>
#include <QtAlgorithms>
#include <QTimeZone>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

using DbTypes::FieldInfo;

namespace {

// The values of a statement's current row, from column `first` on. SQLite
// gives a row as consecutive registers of its program, so the values stand
// evenly apart: with the places of the first, second and last column known,
// each value is read where it stands instead of through the statement's
// locked entry point for every column (a goods row has some 250 columns,
// most of them Null). Rows are read on the thread that owns the connection.
// Where the places do not stand evenly apart, each column is asked for.
class ResultRow
{
public:
    ResultRow(sqlite3_stmt *st, int first, int width) : m_st(st), m_first(first), m_width(width)
    {
        if (width < 2)
            return;
        const quintptr start = place(first);
        const quintptr stride = place(first + 1) - start;
        if (start && stride > 0 && place(first + width - 1) - start == stride * quintptr(width - 1)) {
            m_start = start;
            m_stride = stride;
        }
    }
    // Calls take(i, value, storage class) for each value that is not Null, in column order.
    template<class Take>
    void forEachValue(Take &&take) const
    {
        if (m_start) {
            quintptr at = m_start;
            for (int i = 0; i < m_width; ++i, at += m_stride)
                takeIfValue(i, reinterpret_cast<sqlite3_value *>(at), take);
            return;
        }
        for (int i = 0; i < m_width; ++i)
            takeIfValue(i, sqlite3_column_value(m_st, m_first + i), take);
    }

private:
    template<class Take>
    static void takeIfValue(int i, sqlite3_value *v, Take &take)
    {
        if (const int type = sqlite3_value_type(v); type != SQLITE_NULL)
            take(i, v, type);
    }
    quintptr place(int column) const { return reinterpret_cast<quintptr>(sqlite3_column_value(m_st, column)); }

    sqlite3_stmt *m_st;
    int m_first;
    int m_width;
    quintptr m_start = 0;
    quintptr m_stride = 0;
};

// The values of the rows held. A row read from a statement is kept as the
// statement gave it (each column's storage class and bytes, in a pool of
// chunks) and a value is turned into a QVariant of its field's type only when
// it is first asked for: a declaration's goods have some 250 columns, and a
// form shows one row of them. A value once turned, written or appended stays
// in a block of QVariants of its row; blocks never move, so a reference to a
// value holds while rows are read and added. A chunk whose rows have all
// their values turned is no longer needed and takes the next rows read: a
// recordset read field after field keeps its values once, not twice, and
// touches no fresh memory for the bytes.
class RowValues
{
public:
    // One column of a row as read.
    struct Cell
    {
        int type = SQLITE_NULL; // SQLite's storage class
        const char *data = nullptr;
        int size = 0;
        qint64 integer() const
        {
            qint64 n = 0;
            std::memcpy(&n, data, sizeof n);
            return n;
        }
        double real() const
        {
            double d = 0;
            std::memcpy(&d, data, sizeof d);
            return d;
        }
    };

    void setWidth(int width) { m_width = width; }
    // Forgets every row; the memory of their bytes serves the rows to come.
    void clear()
    {
        m_rows.clear();
        m_blocks.clear();
        m_pool.clear();
    }
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The value of a field; decode(field, cell) turns a read value the first time.
    template<class Decode>
    const QVariant &at(int row, int field, Decode &&decode)
    {
        Row &r = m_rows[row];
        if (!r.cells)
            giveBlock(r);
        if (!r.done[field]) {
            new (r.cells + field) QVariant(decode(field, cell(r, field)));
            markDone(r, field);
        }
        return r.cells[field];
    }
    // The same without keeping the value turned: a row only looked over
    // (a grid's cell, a check for empty boxes) gets no block.
    template<class Decode>
    QVariant peek(int row, int field, Decode &&decode) const
    {
        const Row &r = m_rows.at(row);
        if (r.cells && r.done[field])
            return r.cells[field];
        return decode(field, cell(r, field));
    }
    // Whether the value of a field is Null, told from its storage class.
    bool isNull(int row, int field) const
    {
        const Row &r = m_rows.at(row);
        if (r.cells && r.done[field])
            return DbTypes::isNullOrUnset(r.cells[field]);
        return r.chunk < 0 || !(presentWord(r, field >> 6) >> (field & 63) & 1);
    }
    // A bit for each of the fields (those within the row), for allNull.
    std::vector<quint64> fieldMask(const QList<int> &fields) const
    {
        std::vector<quint64> mask(words(), 0);
        for (int f : fields)
            if (f >= 0 && f < m_width)
                mask[size_t(f >> 6)] |= quint64(1) << (f & 63);
        return mask;
    }
    // Whether the value of every field of the mask is Null: for a row as
    // read, told from the bits of its values that are not Null at once.
    bool allNull(int row, const std::vector<quint64> &mask) const
    {
        const Row &r = m_rows.at(row);
        if (!r.cells && r.chunk < 0)
            return true;
        for (size_t w = 0, n = std::min(mask.size(), words()); w < n; ++w) {
            if (!mask[w])
                continue;
            if (!r.cells) {
                if (presentWord(r, int(w)) & mask[w])
                    return false;
                continue;
            }
            for (quint64 bits = mask[w]; bits; bits &= bits - 1)
                if (!isNull(row, int(w * 64) + qCountTrailingZeroBits(bits)))
                    return false;
        }
        return true;
    }
    void set(int row, int field, const QVariant &value)
    {
        Row &r = m_rows[row];
        if (!r.cells)
            giveBlock(r);
        if (r.done[field]) {
            r.cells[field] = value;
            return;
        }
        new (r.cells + field) QVariant(value);
        markDone(r, field);
    }
    // A new last row, its values given.
    void append(QVector<QVariant> &&values)
    {
        Row &r = m_rows.emplace_back();
        giveBlock(r);
        for (int i = 0; i < m_width; ++i)
            new (r.cells + i) QVariant(std::move(values[i]));
        std::fill(r.done, r.done + m_width, quint8(1));
    }
    void append(const QVector<QVariant> &values) { append(QVector<QVariant>(values)); }
    // A new last row read from the statement's current row, its fields from
    // column `first` on. The row stands in the pool as: a bit for each field
    // whose value is not Null, then of each such value where it ends (counted
    // from the start of the values) and its storage class, then the values.
    // Each column is asked for once, and its bytes copied once.
    void appendRead(sqlite3_stmt *st, int first)
    {
        m_readCells.resize(size_t(m_width));
        m_readNumbers.resize(size_t(m_width));
        m_present.assign(words(), 0);
        quint32 count = 0;
        size_t total = 0;
        ResultRow(st, first, m_width).forEachValue([&](int i, sqlite3_value *v, int type) {
            Cell &cell = m_readCells[count];
            cell.type = type;
            qint64 &number = m_readNumbers[count];
            if (type == SQLITE_INTEGER) {
                number = sqlite3_value_int64(v);
                cell.data = reinterpret_cast<const char *>(&number);
                cell.size = sizeof number;
            } else if (type == SQLITE_FLOAT) {
                const double d = sqlite3_value_double(v);
                std::memcpy(&number, &d, sizeof d);
                cell.data = reinterpret_cast<const char *>(&number);
                cell.size = sizeof d;
            } else if (type == SQLITE_TEXT) {
                cell.data = reinterpret_cast<const char *>(sqlite3_value_text(v));
                cell.size = sqlite3_value_bytes(v);
            } else {
                cell.data = static_cast<const char *>(sqlite3_value_blob(v));
                cell.size = sqlite3_value_bytes(v);
            }
            m_present[size_t(i >> 6)] |= quint64(1) << (i & 63);
            total += size_t(cell.size);
            ++count;
        });
        layOut(m_rows.emplace_back(), count, total);
    }
    // New last rows known by their keys alone, their values read later (fillRead).
    void appendPending(qsizetype count)
    {
        Row pending;
        pending.chunk = kPending;
        m_rows.insert(m_rows.size(), count, pending);
    }
    void reserve(int rows) { m_rows.reserve(rows); }
    bool isPending(int row) const { return m_rows.at(row).chunk == kPending; }
    // The values of a row known by its key, from the statement's current row.
    void fillRead(int row, sqlite3_stmt *st, int first)
    {
        appendRead(st, first);
        const Row read = m_rows.takeLast();
        Row &r = m_rows[row];
        r.base = read.base;
        r.chunk = read.chunk;
        r.count = read.count;
    }
    // A row known by its key whose record is gone: all its values Null.
    void fillNull(int row) { m_rows[row].chunk = -1; }
    // A new last row of values given in their stored form (a record just
    // added), cellOf(field) giving each, laid out in the pool as a row read is.
    template<class CellOf>
    void appendCells(CellOf &&cellOf)
    {
        m_readCells.resize(size_t(m_width));
        m_present.assign(words(), 0);
        quint64 *const present = m_present.data();
        Cell *const cells = m_readCells.data();
        quint32 count = 0;
        size_t total = 0;
        for (int i = 0; i < m_width; ++i) {
            const Cell cell = cellOf(i);
            if (cell.type == SQLITE_NULL)
                continue;
            present[i >> 6] |= quint64(1) << (i & 63);
            cells[count++] = cell;
            total += size_t(cell.size);
        }
        layOut(m_rows.emplace_back(), count, total);
    }

private:
    static constexpr qint32 kPending = -2;
    struct Row
    {
        QVariant *cells = nullptr; // the row's block, once it has one
        quint8 *done = nullptr;    // which of its values stand in the block
        const char *base = nullptr; // where the row as read starts in the pool
        qint32 chunk = -1;         // the pool's chunk it stands in; -1 for a row given whole, kPending for one not read yet
        quint32 count = 0;         // its values that are not Null
    };
    // Room for the values of some rows; a value is made in its place when
    // it is first kept, so a row that keeps one value costs one.
    struct Block
    {
        Block(qsizetype count)
            : cells(static_cast<QVariant *>(::operator new(sizeof(QVariant) * count))), done(new quint8[count]()),
              count(count)
        {
        }
        Block(Block &&other) noexcept
            : cells(std::exchange(other.cells, nullptr)), done(std::exchange(other.done, nullptr)),
              count(std::exchange(other.count, 0)), rows(other.rows), used(other.used)
        {
        }
        Block(const Block &) = delete;
        Block &operator=(const Block &) = delete;
        Block &operator=(Block &&) = delete;
        ~Block()
        {
            for (qsizetype i = 0; i < count; ++i)
                if (done[i])
                    cells[i].~QVariant();
            ::operator delete(cells);
            delete[] done;
        }
        QVariant *cells;
        quint8 *done;
        qsizetype count;
        int rows = 0, used = 0;
    };

    // A value of a row as read is in its block now: the row's bytes are one value less needed.
    void markDone(Row &r, int field)
    {
        r.done[field] = 1;
        if (r.chunk >= 0)
            m_pool.release(r.chunk);
    }
    // The bits of 64 fields of a row as read (the pool keeps no alignment).
    static quint64 presentWord(const Row &r, int word)
    {
        quint64 bits = 0;
        std::memcpy(&bits, r.base + size_t(word) * sizeof bits, sizeof bits);
        return bits;
    }
    Cell cell(const Row &r, int field) const
    {
        if (r.chunk < 0)
            return {};
        // The row's values that are not Null are kept in the order of their
        // fields; a bit for each field tells which, and the bits before it where.
        const int word = field >> 6;
        const quint64 bits = presentWord(r, word);
        if (!(bits >> (field & 63) & 1))
            return {};
        const quint64 below = (quint64(1) << (field & 63)) - 1;
        size_t rank = size_t(qPopulationCount(bits & below));
        for (int w = 0; w < word; ++w)
            rank += size_t(qPopulationCount(presentWord(r, w)));
        const char *ends = r.base + words() * sizeof(quint64);
        const char *types = ends + r.count * sizeof(quint32);
        const char *values = types + r.count;
        quint32 start = 0, end = 0;
        if (rank > 0)
            std::memcpy(&start, ends + (rank - 1) * sizeof(quint32), sizeof start);
        std::memcpy(&end, ends + rank * sizeof(quint32), sizeof end);
        return {types[rank], values + start, int(end - start)};
    }
    size_t words() const { return size_t(m_width + 63) / 64; }
    // Writes a new row into the pool: the bits of m_present, then of the
    // first count cells of m_readCells (its values that are not Null, in
    // field order, total bytes in all) where each ends and its storage
    // class, then their bytes.
    void layOut(Row &r, quint32 count, size_t total)
    {
        r.count = count;
        m_pool.startRow();
        const size_t presentBytes = words() * sizeof(quint64);
        m_pool.append(nullptr, presentBytes + count * (sizeof(quint32) + 1) + total);
        char *base = m_pool.rowStart();
        if (presentBytes)
            std::memcpy(base, m_present.data(), presentBytes);
        char *ends = base + presentBytes;
        char *types = ends + count * sizeof(quint32);
        char *values = types + count;
        quint32 used = 0;
        const Cell *const cells = m_readCells.data();
        for (quint32 k = 0; k < count; ++k) {
            const Cell &c = cells[k];
            if (c.size == sizeof(qint64)) // a number: copied in place, not through a call
                std::memcpy(values + used, c.data, sizeof(qint64));
            else if (c.size)
                std::memcpy(values + used, c.data, size_t(c.size));
            used += quint32(c.size);
            std::memcpy(ends + k * sizeof(quint32), &used, sizeof used);
            types[k] = char(c.type);
        }
        r.base = base;
        r.chunk = m_pool.rowChunk();
        m_pool.addPending(r.chunk, m_width);
    }
    // Blocks grow from one row to some thousands of values, so a recordset
    // of one row costs little and one of thousands few allocations.
    void giveBlock(Row &r)
    {
        if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().rows) {
            const int most = std::max(1, 4096 / std::max(1, m_width));
            const int rows = m_blocks.empty() ? 1 : std::min(most, m_blocks.back().rows * 2);
            Block &b = m_blocks.emplace_back(qsizetype(rows) * m_width);
            b.rows = rows;
        }
        Block &b = m_blocks.back();
        r.cells = b.cells + qsizetype(b.used) * m_width;
        r.done = b.done + qsizetype(b.used) * m_width;
        ++b.used;
    }

    int m_width = 0;
    QVector<Row> m_rows;
    std::vector<Block> m_blocks;
    // The row being read, gathered before it goes into the pool.
    std::vector<quint64> m_present;
    std::vector<Cell> m_readCells;     // the values of the row being written that are not Null
    std::vector<qint64> m_readNumbers; // the bytes of its numbers read
    // The bytes of the rows read, in chunks that never move: a row stands
    // whole in one chunk, and a chunk is taken whole from the heap (a pool
    // that grew by doubling would copy itself and touch fresh memory each
    // time). Each chunk counts the values of its rows not yet turned; one
    // that counts none is taken again for the rows read next.
    class Pool
    {
    public:
        void startRow() { m_rowStart = m_used; }
        char *rowStart() { return m_chunks.empty() ? nullptr : m_chunks.back().bytes.get() + m_rowStart; }
        qint32 rowChunk() const { return qint32(m_chunks.size()) - 1; }
        // data null: room left unset, written before the row ends
        void append(const void *data, size_t size)
        {
            if (m_chunks.empty() || m_used + size > m_chunks.back().capacity)
                grow(size);
            if (data && size)
                std::memcpy(m_chunks.back().bytes.get() + m_used, data, size);
            m_used += size;
        }
        void addPending(qint32 chunk, int values)
        {
            if (chunk >= 0)
                m_chunks[size_t(chunk)].pending += values;
        }
        // No row stands in the pool any more: its chunks (a megabyte at most)
        // are kept for the rows to come, which then touch no fresh memory.
        void clear()
        {
            size_t kept = 0;
            for (Chunk &c : m_chunks) {
                if (c.bytes && kept + c.capacity <= 1024 * 1024) {
                    kept += c.capacity;
                    keepSpare(c);
                }
            }
            m_chunks.clear();
            m_used = m_rowStart = 0;
        }
        void release(qint32 chunk)
        {
            Chunk &c = m_chunks[size_t(chunk)];
            if (--c.pending == 0 && chunk + 1 < qint32(m_chunks.size()))
                giveBack(c);
        }

    private:
        static constexpr size_t chunkSize = 64 * 1024;
        struct Chunk
        {
            std::unique_ptr<char[]> bytes; // left unset: every byte is written before it is read
            size_t capacity = 0;
            qint64 pending = 0;
        };
        // A chunk for the row begun so far and `size` more bytes: the last
        // one again when its rows need it no more, else the spare or a new one.
        void grow(size_t size)
        {
            const size_t begun = m_used - m_rowStart;
            const size_t needed = begun + size;
            if (!m_chunks.empty() && m_chunks.back().pending == 0 && m_chunks.back().capacity >= needed) {
                char *bytes = m_chunks.back().bytes.get();
                std::memmove(bytes, bytes + m_rowStart, begun);
            } else {
                Chunk chunk;
                if (!m_spares.empty() && m_spares.back().capacity >= needed) {
                    chunk = std::move(m_spares.back());
                    m_spares.pop_back();
                } else {
                    chunk.capacity = std::max(chunkSize, needed);
                    chunk.bytes.reset(new char[chunk.capacity]);
                }
                if (begun)
                    std::memcpy(chunk.bytes.get(), m_chunks.back().bytes.get() + m_rowStart, begun);
                if (!m_chunks.empty() && m_chunks.back().pending == 0)
                    giveBack(m_chunks.back());
                m_chunks.push_back(std::move(chunk));
            }
            m_rowStart = 0;
            m_used = begun;
        }
        // A chunk whose rows need it no more: kept as the spare, or freed.
        void giveBack(Chunk &c)
        {
            if (m_spares.empty())
                keepSpare(c);
            c = Chunk();
        }
        void keepSpare(Chunk &c)
        {
            c.pending = 0;
            m_spares.push_back(std::move(c));
        }

        std::vector<Chunk> m_chunks;
        // Chunks no row stands in, taken again before any new one: one kept
        // as rows are read, those of the rows forgotten (see clear).
        std::vector<Chunk> m_spares;
        size_t m_used = 0, m_rowStart = 0;
    };
    Pool m_pool;
};

// Two dates that are stored as the same text: the same day, or the same
// moment shown the same way (in the same time zone or at the same offset).
bool sameWallClock(const QDateTime &x, const QDateTime &y)
{
    if (x.timeSpec() != y.timeSpec() || x != y)
        return false;
    if (x.timeSpec() == Qt::OffsetFromUTC)
        return x.offsetFromUtc() == y.offsetFromUtc();
    return x.timeSpec() != Qt::TimeZone || x.timeZone() == y.timeZone();
}

bool sameWallClock(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (a.typeId() != QMetaType::QDateTime)
        return false;
    return sameWallClock(*static_cast<const QDateTime *>(a.constData()), *static_cast<const QDateTime *>(b.constData()));
}

} // namespace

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
    QList<FieldInfo> fields;
    QStringList origins;   // column of the base table behind each field, or empty
    QHash<QString, int> byName;      // by the name in capitals
    QHash<QString, int> byExactName; // the same answers, by the name as the query spells it
    QVector<QString> namesGiven; // of each field, the text last given for its name (see isNextField)
    RowValues rows;
    QVector<qint64> rowids;
    QVector<bool> deleted;
    int deletedCount = 0;
    bool readOnly = true;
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
    // The last date written in each field, and its stored form.
    QVector<QVariant> lastWrittenDate;
    QVector<QVariant> lastWrittenStored;
    const QVariant &storedDate(int field, const QVariant &date)
    {
        if (lastWrittenDate.size() != fields.size()) {
            lastWrittenDate.resize(fields.size());
            lastWrittenStored.resize(fields.size());
        }
        if (!sameWallClock(lastWrittenDate.at(field), date)) {
            lastWrittenDate[field] = date;
            lastWrittenStored[field] = DbTypes::toStored(date);
        }
        return lastWrittenStored.at(field);
    }
    // How each field takes a value written into a new record, told once from
    // its type (see Recordset::Added), and the INSERT last run, kept between
    // records while the statement cache keeps it.
    QVector<quint8> addKinds;
    int addCounter = -1; // the counter among the table's fields
    std::weak_ptr<SqliteStatement> insertStatement;
    quint64 insertGeneration = 0;
    // The row index of each rowid held, built by the first find through the
    // indexes and kept up as rows are read and added.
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
    // The UPDATE of a set of written fields by rowid, built once for each set.
    QHash<QVector<int>, QString> updateTexts;
    const QString &updateSql(const QVector<int> &written)
    {
        if (const auto it = updateTexts.constFind(written); it != updateTexts.constEnd())
            return *it;
        if (updateTexts.size() >= 64)
            updateTexts.clear();
        QString sql = QStringLiteral("UPDATE ") + SqliteStatement::quotedName(baseTable) + QStringLiteral(" SET ");
        int parameter = 0;
        for (const int i : written) {
            if (origins.at(i).isEmpty())
                continue;
            if (parameter > 0)
                sql += QStringLiteral(", ");
            sql += SqliteStatement::quotedName(origins.at(i)) + QStringLiteral(" = ?") + QString::number(++parameter);
        }
        sql += QStringLiteral(" WHERE rowid = ?") + QString::number(parameter + 1);
        return *updateTexts.insert(written, sql);
    }
    // The rowid query of each criterion shape: its values bound, or empty
    // when the shape's values cannot be bound (the text is translated each time).
    QHash<QString, QString> findShapes;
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
    int keyedFrom = -1;
    int parameterCount = 0; // of the query, before the rowid of a row read by its key
    QString keyedRowSql;
    bool readKeys(); // false when the keys cannot be read so (the rows are then read on)
    bool readKey(); // the next row by its key; false when none is left
    void readKeysTo(int row); // the rows up to row, as far as keys are left, by their keys
    void takeKeys(qsizetype count); // the next count rows, by their keys
    void endKeysWhenTaken(); // the last key taken, the recordset reads no more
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

namespace {

// Where the clauses of an SQLite text start at its top level (not in
// parentheses or quotes): its first FROM, its ORDER BY and the LIMIT after
// it; -1 for those it has not.
struct Clauses
{
    qsizetype from = -1, order = -1, limit = -1;
};

Clauses clausesOf(const QString &sql)
{
    Clauses out;
    int depth = 0;
    const qsizetype n = sql.size();
    auto isNamePart = [&](qsizetype i) { return sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_'); };
    auto wordAt = [&](qsizetype i, QLatin1StringView word) {
        const qsizetype end = i + word.size();
        return end <= n && QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
            && (end == n || !isNamePart(end));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n && sql.at(i) != close; ++i) {
            }
            continue; // a doubled quote is two quoted parts side by side
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (i == 0 || !isNamePart(i - 1))) {
            if (out.from < 0 && wordAt(i, QLatin1StringView("FROM"))) {
                out.from = i;
            } else if (wordAt(i, QLatin1StringView("ORDER"))) {
                qsizetype j = i + 5;
                while (j < n && sql.at(j).isSpace())
                    ++j;
                if (j > i + 5 && wordAt(j, QLatin1StringView("BY"))) {
                    out.order = i;
                    out.limit = -1;
                }
            } else if (out.order >= 0 && wordAt(i, QLatin1StringView("LIMIT"))) {
                out.limit = i;
            }
        }
    }
    return out;
}

// An SQLite text without its ORDER BY (a LIMIT after it is kept): the order
// changes no count, and a query ordered by an index would be walked row by
// row to count it.
QString withoutOrder(const QString &sql)
{
    const Clauses c = clausesOf(sql);
    if (c.order < 0)
        return sql;
    return sql.left(c.order) + (c.limit >= 0 ? sql.mid(c.limit) : QString());
}

} // namespace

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

namespace {

const QString rowidColumn = QStringLiteral("__rowid__");

struct BaseTable
{
    QString table;
    QString alias;
};

bool isKeyword(const JetSqlTokenizer::Token &t, const char *word)
{
    return t.kind == JetSqlTokenizer::Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The single table of a plain SELECT over one table, whose rows can be written back.
std::optional<BaseTable> baseTableOf(const QString &jetSql)
{
    using JetSqlTokenizer::Kind;
    QList<JetSqlTokenizer::Token> tokens;
    for (const auto &t : JetSqlTokenizer::tokenize(jetSql))
        if (t.kind != Kind::Space)
            tokens << t;
    if (tokens.isEmpty() || !isKeyword(tokens.first(), "SELECT"))
        return std::nullopt;
    int depth = 0;
    qsizetype from = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto &t = tokens.at(i);
        if (from < 0 && depth == 0 && i + 1 < tokens.size() && tokens.at(i + 1).kind == Kind::LParen)
            for (const char *w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "FIRST", "LAST", "STDEV", "VAR"})
                if (isKeyword(t, w))
                    return std::nullopt; // one row made of many
        if (t.kind == Kind::LParen)
            ++depth;
        else if (t.kind == Kind::RParen)
            --depth;
        else if (depth == 0) {
            for (const char *w : {"DISTINCT", "GROUP", "HAVING", "UNION", "JOIN", "INTO", "PARAMETERS"})
                if (isKeyword(t, w))
                    return std::nullopt;
            if (from < 0 && isKeyword(t, "FROM"))
                from = i;
        }
    }
    if (from < 0 || from + 1 >= tokens.size())
        return std::nullopt;
    qsizetype i = from + 1;
    const auto &name = tokens.at(i);
    if (name.kind != Kind::Word && name.kind != Kind::Bracketed)
        return std::nullopt;
    BaseTable base {name.text, name.text};
    ++i;
    auto atEnd = [&] { return i >= tokens.size() || tokens.at(i).kind == Kind::Semicolon; };
    if (!atEnd() && isKeyword(tokens.at(i), "AS"))
        ++i;
    if (!atEnd() && (tokens.at(i).kind == Kind::Bracketed
                     || (tokens.at(i).kind == Kind::Word && !isKeyword(tokens.at(i), "WHERE")
                         && !isKeyword(tokens.at(i), "ORDER")))) {
        base.alias = tokens.at(i).text;
        ++i;
    }
    if (atEnd() || isKeyword(tokens.at(i), "WHERE") || isKeyword(tokens.at(i), "ORDER"))
        return base;
    return std::nullopt;
}

// The same, worked out once for each text: a form opens its few texts again and again.
std::optional<BaseTable> keptBaseTableOf(const QString &jetSql)
{
    static QHash<QString, std::optional<BaseTable>> kept;
    if (const auto it = kept.constFind(jetSql); it != kept.constEnd())
        return *it;
    if (kept.size() >= 1024)
        kept.clear(); // texts built with their values in them are not kept for ever
    return *kept.insert(jetSql, baseTableOf(jetSql));
}

// The translated tail of a text that follows "SELECT 1 FROM q": a WHERE / ORDER BY part.
std::optional<QString> translatedTail(const QString &jetTail)
{
    static const QString head = QStringLiteral("SELECT 1 FROM q ");
    const JetSql::Translation t = JetSql::translate(head + jetTail);
    if (!t.ok || !t.sql.startsWith(head) || !t.externalFiles.isEmpty())
        return std::nullopt;
    return t.sql.mid(head.size());
}

// The INSERT of the fields written (each true field of `written`), kept for the next record.
const QString &insertSql(Recordset::Store &s, const std::vector<char> &written)
{
    if (!s.insertSql.isEmpty() && s.insertWritten == written)
        return s.insertSql;
    QStringList names, params;
    for (size_t i = 0; i < written.size(); ++i) {
        if (!written[i])
            continue;
        names << SqliteStatement::quotedName(s.origins.at(i));
        params << QStringLiteral("?") + QString::number(names.size());
    }
    s.insertSql = names.isEmpty()
        ? QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" DEFAULT VALUES")
        : QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    s.insertWritten = written;
    return s.insertSql;
}

// Whether a column's declared default is the same value for every record:
// a number, a quoted text, Null, True or False (not a time or a function).
bool isConstantDefault(const QVariant &declared)
{
    static const QRegularExpression constant(QStringLiteral(
        R"(^\s*\(*\s*([-+]?\s*[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?|'([^']|'')*'|NULL|TRUE|FALSE)\s*\)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return constant.match(declared.toString()).hasMatch();
}

// What the table fills in itself in a new record of these fields written,
// worked out once for them: the defaults of the fields not written, those of
// a known constant value (knownDefaults), and the SELECT that reads back by
// its rowid the others (readBackSql, empty when there is nothing to read). A
// written field keeps the value given, already of the field's type; the
// counter is the rowid.
void planFillIn(Recordset::Store &s, const std::vector<char> &written)
{
    if (s.readBackDone && s.readBackWritten == written)
        return;
    QStringList columns;
    s.readBackFields.clear();
    s.knownDefaults.clear();
    s.constantDefaults.resize(s.fields.size());
    for (int i = 0; i < s.origins.size(); ++i) {
        const FieldInfo &f = s.fields.at(i);
        if (s.origins.at(i).isEmpty() || f.autoIncrement || written[size_t(i)] || !f.defaultValue.isValid())
            continue;
        if (s.constantDefaults.at(i).isValid()) {
            s.knownDefaults << i;
        } else {
            columns << SqliteStatement::quotedName(s.origins.at(i));
            s.readBackFields << i;
        }
    }
    s.readBackSql = columns.isEmpty() ? QString()
        : QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" WHERE rowid = ?1");
    s.readBackWritten = written;
    s.readBackDone = true;
}

// What the table filled in itself in the record just added, given to put(field,
// value): a constant default is known from the first record that took it;
// other defaults are read back (the counter is the rowid, which the caller keeps).
template<class Put>
void fillInAdded(Recordset::Store &s, const std::vector<char> &written, qint64 rowid, Put &&put)
{
    planFillIn(s, written);
    for (const int i : std::as_const(s.knownDefaults))
        put(i, s.constantDefaults.at(i));
    const QString &sql = s.readBackSql;
    if (sql.isEmpty())
        return;
    StatementCache::Lease back(s.db->statements(), s.db->handle(), sql);
    back->bind(1, rowid);
    if (!back->step()) {
        // the record then shows the defaults as declared
        for (const int field : std::as_const(s.readBackFields))
            put(field, DbTypes::fromStored(s.fields.at(field).defaultValue, s.fields.at(field).type));
        return;
    }
    bool learned = false;
    for (int c = 0; c < s.readBackFields.size(); ++c) {
        const int field = s.readBackFields.at(c);
        const QVariant value = s.valueOf(field, back->value(c));
        put(field, value);
        if (isConstantDefault(s.fields.at(field).defaultValue)) {
            s.constantDefaults[field] = value;
            learned = true;
        }
    }
    if (learned)
        s.readBackDone = false; // the next records read back less
}

} // namespace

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
    parameterCount = parameters;
    keyedRowSql = QStringLiteral("SELECT * FROM (") + withoutOrder(sql) + QStringLiteral(") WHERE ") + rowidColumn
        + QStringLiteral(" = ?") + QString::number(parameters + 1);
    // Still a reader of the connection until the last key is taken: nothing
    // may be written before the count and the keys are those of the snapshot.
    keys = std::move(all);
    nextKey = held;
    cursor.reset();
    RecordsetReaders::addKeeper(connection, this);
    endKeysWhenTaken();
    return true;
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
        const QHash<qint64, int> &index = rowIndexes();
        while (st->step()) {
            const auto it = index.constFind(sqlite3_column_int64(st->handle(), 0));
            if (it == index.constEnd() || !rows.isPending(*it))
                continue;
            learnTypes(st->handle());
            rows.fillRead(*it, st->handle(), firstColumn);
        }
    }
    PendingError::clear();
    for (const int r : std::as_const(pending))
        if (rows.isPending(r))
            rows.fillNull(r); // deleted since the keys were read
}

std::unique_ptr<Recordset> Recordset::open(Database &db, const QString &source, int type, const QVariantList &values)
{
    if (!db.isOpen()) {
        DbFailure::raise(3420, QStringLiteral("База данных не открыта."));
        return nullptr;
    }
    QString jet = source.trimmed();
    const bool oneWord = !jet.contains(QLatin1Char(' ')) && !jet.contains(QLatin1Char('\n'));
    if (oneWord && db.queryExists(jet))
        jet = db.querySql(jet);
    else if (oneWord || type == Table)
        jet = QStringLiteral("SELECT * FROM [") + QString(jet).remove(QLatin1Char('[')).remove(QLatin1Char(']'))
            + QLatin1Char(']');
    const JetSql::Translation t = JetSql::translate(jet);
    if (!t.ok) {
        DbFailure::raise(3075, QStringLiteral("Синтаксическая ошибка в выражении запроса '%1': %2").arg(jet, t.error));
        return nullptr;
    }
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = type;
    auto store = std::make_shared<Store>();
    store->db = &db;
    store->dbSerial = db.serial();
    store->source = source;
    store->values = values;
    QString sql = t.sql;
    if (type != Snapshot && !db.isReadOnly() && t.externalFiles.isEmpty()) {
        if (const auto base = keptBaseTableOf(jet); base && db.isTable(base->table)) {
            store->baseTable = base->table;
            store->baseAlias = base->alias;
            store->readOnly = false;
            sql = QStringLiteral("SELECT ") + SqliteStatement::quotedName(base->alias) + QStringLiteral(".rowid AS ") + rowidColumn
                + QStringLiteral(", ") + sql.mid(7);
        }
    }
    store->sql = sql;
    store->externalFiles = t.externalFiles;
    rs->m_store = store;
    if (!rs->load(db, sql, values))
        return nullptr;
    return rs;
}

Recordset::~Recordset() = default;

namespace {

// The fields of a statement's columns as a recordset sees them: worked out
// once for a kept statement (some 300 columns make it dear) and shared by
// every recordset that runs it again.
struct ColumnSetup
{
    QString baseTable;
    bool readOnly = true;
    QList<FieldInfo> fields;
    QStringList origins;
    QHash<QString, int> byName;
    QHash<QString, int> byExactName;
    QVector<bool> typed;
};

} // namespace

void Recordset::setUpColumns(Store &s, SqliteStatement &st)
{
    if (const auto kept = std::static_pointer_cast<const ColumnSetup>(st.columnData());
        kept && kept->readOnly == s.readOnly && kept->baseTable == s.baseTable) {
        s.fields = kept->fields;
        s.origins = kept->origins;
        s.byName = kept->byName;
        s.byExactName = kept->byExactName;
        s.typed = kept->typed;
        return;
    }
    Database &db = *s.db;
    const int columns = st.columnCount();
    const QList<FieldInfo> baseColumns = s.readOnly ? QList<FieldInfo>() : db.columns(s.baseTable);
    s.typed = QVector<bool>(columns, false);
    for (int c = s.firstColumn; c < columns; ++c) {
        const QString origin = st.originName(c);
        const QString table = st.tableName(c);
        FieldInfo f = DbTypes::fromDeclaredType(st.columnName(c), st.declaredType(c));
        s.typed[c] = !st.declaredType(c).isEmpty();
        f.table = table;
        const bool fromBase = !s.readOnly && table.compare(s.baseTable, Qt::CaseInsensitive) == 0;
        if (fromBase) {
            for (const FieldInfo &b : baseColumns) {
                if (b.name.compare(origin, Qt::CaseInsensitive) == 0) {
                    f.autoIncrement = b.autoIncrement;
                    f.required = b.required;
                    f.defaultValue = b.defaultValue;
                }
            }
        }
        s.origins << (fromBase ? origin : QString());
        s.byName.insert(f.name.toUpper(), int(s.fields.size()));
        s.fields << f;
    }
    for (const FieldInfo &f : s.fields)
        s.byExactName.insert(f.name, s.byName.value(f.name.toUpper()));
    auto setup = std::make_shared<ColumnSetup>();
    setup->baseTable = s.baseTable;
    setup->readOnly = s.readOnly;
    setup->fields = s.fields;
    setup->origins = s.origins;
    setup->byName = s.byName;
    setup->byExactName = s.byExactName;
    setup->typed = s.typed;
    st.setColumnData(std::move(setup));
}

bool Recordset::load(Database &db, const QString &sql, const QVariantList &values)
{
    Store &s = *m_store;
    // The files of IN clauses are attached while the rows are read (at every requery too).
    const bool external = !s.externalFiles.isEmpty();
    if (external && !db.attach(s.externalFiles))
        return false;
    struct Detach
    {
        Database *db;
        ~Detach()
        {
            if (db)
                db->detachAll();
        }
    } detach {external ? &db : nullptr};
    auto lease = std::make_unique<StatementCache::Lease>(db.statements(), db.handle(), sql, !external);
    SqliteStatement &st = **lease;
    if (!st.isValid())
        return false;
    if (!values.isEmpty() && !st.bindAll(values, sqlite3_bind_parameter_count(st.handle())))
        return false;
    s.firstColumn = s.readOnly ? 0 : 1;
    setUpColumns(s, st);
    s.untyped = int(std::count(s.typed.cbegin() + std::min<qsizetype>(s.firstColumn, s.typed.size()), s.typed.cend(), false));
    s.rows.setWidth(int(s.fields.size()));
    s.cursor = std::move(lease);
    s.connection = db.handle();
    // The rows are read as they are asked for. Over attached files, and on a
    // database shared on a network folder (where an open statement would hold
    // a lock that keeps the other workstations from writing), all are read now.
    if (external || Database::sharedOnNetwork()) {
        s.readToEnd();
    } else {
        RecordsetReaders::add(s.connection, &s);
        s.readRow();
    }
    if (s.readFailed)
        return false;
    m_pos = s.rows.isEmpty() ? -1 : 0;
    return true;
}

void Recordset::close()
{
    m_store.reset();
    m_pos = -1;
    m_editMode = EditNone;
}

Database *Recordset::database() const
{
    return m_store ? Database::ifStillOpen(m_store->db, m_store->dbSerial) : nullptr;
}

Database *Recordset::liveDatabase() const
{
    Database *db = database();
    if (!db)
        DbFailure::raise(3420, QStringLiteral("Объект недействителен или не задан."));
    return db;
}

QString Recordset::source() const
{
    return m_store ? m_store->source : QString();
}

bool Recordset::isUpdatable() const
{
    return m_store && !m_store->readOnly;
}

int Recordset::fieldCount() const
{
    return m_store ? int(m_store->fields.size()) : 0;
}

const FieldInfo &Recordset::fieldInfo(int index) const
{
    return m_store->fields.at(index);
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_store)
        return -1;
    if (const auto it = m_store->byExactName.constFind(name); it != m_store->byExactName.constEnd())
        return *it;
    return m_store->byName.value(name.toUpper(), -1);
}

QList<FieldInfo> Recordset::fields() const
{
    return m_store ? m_store->fields : QList<FieldInfo>();
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    if (m_store)
        for (const auto &f : m_store->fields)
            names << f.name;
    return names;
}

bool Recordset::requireCurrent() const
{
    if (!m_store) {
        DbFailure::raise(3420, QStringLiteral("Объект недействителен или не задан."));
        return false;
    }
    if (m_editMode == EditAdd)
        return true;
    if (m_pos < 0 || m_pos >= m_store->rows.size()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    if (m_store->deleted.at(m_pos)) {
        DbFailure::raise(3167, QStringLiteral("Запись удалена."));
        return false;
    }
    return true;
}

inline bool Recordset::addsStored() const
{
    return m_editMode == EditAdd && !m_store->memoryOnly;
}

QVariant Recordset::value(int index) const
{
    // A record being read, not edited: what requireCurrent checks, checked in place.
    if (const Store *s = m_store.get(); s && m_editMode == EditNone && m_pos >= 0 && m_pos < s->rows.size()
        && index >= 0 && index < s->fields.size() && !s->deleted.at(m_pos))
        return m_store->at(m_pos, index);
    if (!requireCurrent())
        return QVariant();
    if (index < 0 || index >= fieldCount()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return QVariant();
    }
    if (addsStored())
        return addedValue(index);
    if (m_editMode == EditAdd || (m_editMode == EditInProgress && m_dirty.at(index)))
        return m_buffer.at(index);
    return m_store->at(m_pos, index);
}

QVariant Recordset::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0 && m_store) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
        return QVariant();
    }
    return value(index);
}

namespace {

// A number given as a number is read without a conversion.
double numberOf(const QVariant &value, bool *ok)
{
    switch (value.typeId()) {
    case QMetaType::Int: *ok = true; return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong: *ok = true; return double(*static_cast<const qlonglong *>(value.constData()));
    case QMetaType::Double: *ok = true; return *static_cast<const double *>(value.constData());
    default: return value.toDouble(ok);
    }
}

} // namespace

// Whether a value that is not Null fits its field.
bool Recordset::fits(int index, const QVariant &value) const
{
    const FieldInfo &f = m_store->fields.at(index);
    bool ok = true;
    switch (f.type) {
    case DbTypes::Text: case DbTypes::Char:
        if (f.size <= 0)
            return true;
        if (value.typeId() == QMetaType::QString) // the text itself, not a copy
            return static_cast<const QString *>(value.constData())->size() <= f.size;
        return value.toString().size() <= f.size;
    case DbTypes::Byte: {
        const double d = numberOf(value, &ok);
        return ok && d >= 0 && d < 255.5;
    }
    case DbTypes::Integer: {
        const double d = numberOf(value, &ok);
        return ok && d >= -32768.5 && d < 32767.5;
    }
    case DbTypes::Long: {
        const double d = numberOf(value, &ok);
        return ok && d >= -2147483648.5 && d < 2147483647.5;
    }
    case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double:
    case DbTypes::Numeric: case DbTypes::Decimal: case DbTypes::Float:
        if (value.typeId() == QMetaType::QString)
            value.toString().toDouble(&ok);
        return ok;
    case DbTypes::Date:
        return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate
            || DbTypes::dateFromStored(value.toString()).isValid();
    default:
        return true;
    }
}

namespace {

// A value that is not Null as its field of this type holds it.
QVariant convertedTo(int type, const QVariant &value)
{
    if (type == DbTypes::Date && value.typeId() == QMetaType::QString)
        return DbTypes::dateFromStored(value.toString());
    if (type == DbTypes::Date && value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (type == DbTypes::Boolean)
        return value.typeId() == QMetaType::QString ? QVariant(value.toString().toDouble() != 0) : QVariant(value.toBool());
    if ((type == DbTypes::Byte || type == DbTypes::Integer || type == DbTypes::Long) && value.typeId() != QMetaType::Int)
        return int(qRound64(value.toDouble()));
    if (type >= DbTypes::Currency && type <= DbTypes::Double && value.typeId() != QMetaType::Double)
        return value.toDouble();
    if ((type == DbTypes::Text || type == DbTypes::Memo || type == DbTypes::Char) && value.typeId() != QMetaType::QString)
        return value.toString();
    return value;
}

} // namespace

bool Recordset::setValue(int index, const QVariant &value)
{
    if (!m_store)
        return requireCurrent();
    if (m_editMode == EditNone) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    if (index < 0 || index >= fieldCount()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return false;
    }
    if (addsStored())
        return setAdded(index, value);
    const bool none = DbTypes::isNullOrUnset(value);
    if (!none && !fits(index, value)) {
        DbFailure::raise(3016, QStringLiteral("Значение не помещается в поле '%1'.").arg(fieldInfo(index).name));
        return false;
    }
    m_buffer[index] = none ? DbTypes::null() : convertedTo(fieldInfo(index).type, value);
    if (!m_dirty.at(index)) {
        m_dirty[index] = true;
        m_written << index;
    }
    return true;
}

// Whether the name is of the field after the one last written. A caller
// writing record after record gives the same texts: a text once found to be
// the field's name is kept, and the same text again is known without
// comparing its characters (a text held here never changes).
bool Recordset::isNextField(const QString &name) const
{
    const Store *s = m_store.get();
    if (s && m_nextField < s->namesGiven.size()) {
        const QString &given = s->namesGiven.at(m_nextField);
        if (given.constData() == name.constData() && given.size() == name.size() && !given.isEmpty())
            return true;
    }
    return isNextFieldByName(name);
}

// The same by the characters (only when no two fields share a name); the text is kept when it is.
bool Recordset::isNextFieldByName(const QString &name) const
{
    Store *s = m_store.get();
    if (!s || m_nextField >= s->fields.size() || s->byName.size() != s->fields.size()
        || s->fields.at(m_nextField).name != name)
        return false;
    if (s->namesGiven.size() != s->fields.size())
        s->namesGiven.resize(s->fields.size());
    s->namesGiven[m_nextField] = name;
    return true;
}

bool Recordset::setValue(const QString &name, const QVariant &value)
{
    // A record is mostly written field after field, in the same order for
    // each: the field after the last one written is tried before the names
    // are looked up (when no two fields share a name, it is the same field).
    const bool guessed = isNextField(name);
    const int index = guessed ? m_nextField : fieldIndex(name);
    if (index < 0) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
        return false;
    }
    m_nextField = index + 1;
    if (m_namingFirst) {
        m_firstNamed = index;
        m_namingFirst = false;
    }
    if (guessed && addsStored())
        return setAdded(index, value); // what setValue(index) would check stands
    return setValue(index, value);
}

int Recordset::step(int from, int direction) const
{
    Store &s = *m_store;
    int i = from + direction;
    if (direction > 0) {
        while (s.readTo(i) && s.deleted.at(i))
            ++i;
        return std::min(i, int(s.rows.size()));
    }
    const int n = int(s.rows.size());
    while (i >= 0 && i < n && s.deleted.at(i))
        --i;
    return std::clamp(i, -1, n);
}

bool Recordset::isEOF() const
{
    return !m_store || !m_store->hasLiveRecord() || m_pos >= m_store->rows.size();
}

bool Recordset::isBOF() const
{
    return !m_store || !m_store->hasLiveRecord() || m_pos < 0;
}

bool Recordset::hasCurrent() const
{
    return m_store && m_pos >= 0 && m_pos < m_store->rows.size() && !m_store->deleted.at(m_pos);
}

bool Recordset::isEmpty() const
{
    return !m_store || !m_store->hasLiveRecord();
}

bool Recordset::moveFirst()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    m_pos = step(-1, 1);
    if (m_pos >= m_store->rows.size()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    return true;
}

bool Recordset::moveLast()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    m_store->readToEnd();
    m_pos = step(int(m_store->rows.size()), -1);
    if (m_pos < 0) {
        m_pos = int(m_store->rows.size());
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    return true;
}

bool Recordset::moveNext()
{
    if (!m_store)
        return requireCurrent();
    if (isEOF()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    m_pos = step(m_pos, 1);
    return true;
}

bool Recordset::movePrevious()
{
    if (!m_store)
        return requireCurrent();
    if (isBOF()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    m_pos = step(m_pos, -1);
    return true;
}

bool Recordset::move(int rows, std::optional<Bookmark> from)
{
    if (from && !setBookmark(*from))
        return false;
    if (rows != 0 && !hasCurrent()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    const int direction = rows > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(rows) && m_pos >= 0 && m_pos < m_store->rows.size(); ++i)
        m_pos = step(m_pos, direction);
    return true;
}

int Recordset::recordCount() const
{
    if (!m_store)
        return 0;
    Store &s = *m_store;
    // Until the rows are all read nothing was written through the connection,
    // so the rows still to come are those the query counts in the same snapshot.
    if (!s.fullyRead() && s.countedRows < 0)
        s.countedRows = s.countRows();
    if (!s.fullyRead() && s.countedRows >= 0)
        return s.countedRows;
    s.readToEnd();
    return readCount();
}

int Recordset::readCount() const
{
    return m_store ? int(m_store->rows.size()) - m_store->deletedCount : 0;
}

bool Recordset::isFullyRead() const
{
    return !m_store || m_store->fullyRead();
}

int Recordset::readMore(int rows)
{
    int read = 0;
    while (m_store && read < rows && m_store->readRow())
        ++read;
    return read;
}

int Recordset::absolutePosition() const
{
    if (!hasCurrent())
        return -1;
    if (m_store->deletedCount == 0)
        return m_pos;
    return int(std::count(m_store->deleted.cbegin(), m_store->deleted.cbegin() + m_pos, false));
}

bool Recordset::setAbsolutePosition(int position)
{
    const int row = m_store ? m_store->rowAt(position) : -1;
    if (row < 0) {
        DbFailure::raise(3001, QStringLiteral("Недопустимый аргумент."));
        return false;
    }
    cancelUpdate();
    m_pos = row;
    return true;
}

Recordset::Bookmark Recordset::bookmark() const
{
    if (!requireCurrent())
        return -1;
    return m_pos;
}

bool Recordset::setBookmark(Bookmark bookmark)
{
    if (!m_store || bookmark < 0 || bookmark >= m_store->rows.size()) {
        DbFailure::raise(3159, QStringLiteral("Недопустимая закладка."));
        return false;
    }
    cancelUpdate();
    m_pos = bookmark;
    if (m_store->deleted.at(bookmark)) {
        DbFailure::raise(3167, QStringLiteral("Запись удалена."));
        return false;
    }
    return true;
}

QVariant Recordset::valueAt(int position, int index) const
{
    if (!m_store || position < 0 || index < 0 || index >= m_store->fields.size())
        return QVariant();
    const int row = m_store->rowAt(position);
    return row < 0 ? QVariant() : m_store->peek(row, index);
}

bool Recordset::isNullAt(int position, int index) const
{
    if (!m_store || position < 0 || index < 0 || index >= m_store->fields.size())
        return true;
    const int row = m_store->rowAt(position);
    if (row < 0)
        return true;
    m_store->ensureRow(row);
    return m_store->rows.isNull(row, index);
}

bool Recordset::isNullAt(int position, const QList<int> &indexes) const
{
    if (!m_store || position < 0)
        return true;
    const int row = m_store->rowAt(position);
    if (row < 0)
        return true;
    Store &s = *m_store;
    s.ensureRow(row);
    // Asked for every row with the same fields: their mask is made once.
    if (!s.nullMaskBuilt || s.nullFields != indexes) {
        s.nullFields = indexes;
        s.nullMask = s.rows.fieldMask(indexes);
        s.nullMaskBuilt = true;
    }
    return s.rows.allNull(row, s.nullMask);
}

Recordset::Bookmark Recordset::bookmarkAt(int position) const
{
    return m_store && position >= 0 ? m_store->rowAt(position) : -1;
}

int Recordset::positionOf(Bookmark bookmark) const
{
    if (!m_store || bookmark < 0 || bookmark >= m_store->rows.size() || m_store->deleted.at(bookmark))
        return -1;
    if (m_store->deletedCount == 0)
        return bookmark;
    return int(std::count(m_store->deleted.cbegin(), m_store->deleted.cbegin() + bookmark, false));
}

namespace {

// A criterion with the texts and numbers compared to something taken out:
// "ND = '10130010/211226/0000001'" and "ND = '...0000002'" are one shape,
// "ND = ?", its values bound. Only a literal right after a comparison
// operator is taken out; every other one stays part of the shape. Jet texts
// quote with ' or " and names with [ ]; SQLite texts quote names with " too
// (sqliteQuotes true), where a double-quoted part is a name.
struct Shape
{
    QString text;
    QVariantList values;
    bool hasParameters = false; // the text has markers of its own
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

Shape shapeOf(const QString &text, bool sqliteQuotes)
{
    Shape out;
    out.text.reserve(text.size());
    bool afterComparison = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            out.text += c;
            ++i;
            continue;
        }
        const bool compared = afterComparison;
        afterComparison = false;
        if (c == QLatin1Char('\'') || (c == QLatin1Char('"') && !sqliteQuotes)) {
            QString value;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += text.at(j);
            }
            if (j >= n) { // not closed: the whole rest is the shape
                out.text += text.mid(i);
                break;
            }
            if (compared) {
                out.text += QStringLiteral("?'");
                out.values << value;
            } else {
                out.text += text.mid(i, j + 1 - i);
            }
            i = j + 1;
            continue;
        }
        if (c.isDigit() && (i == 0 || !isNameChar(text.at(i - 1)))) {
            qsizetype j = i;
            bool real = false;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.'))) {
                real = real || text.at(j) == QLatin1Char('.');
                ++j;
            }
            const bool plain = j >= n || !isNameChar(text.at(j)); // not 1e5, 0x1F
            const QString number = text.mid(i, j - i);
            bool ok = false;
            const QVariant value = real ? QVariant(number.toDouble(&ok)) : QVariant(number.toLongLong(&ok));
            if (compared && plain && ok) {
                out.text += real ? QStringLiteral("?.") : QStringLiteral("?#");
                out.values << value;
            } else {
                out.text += number;
            }
            i = j;
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = text.indexOf(close, i + 1);
            j = j < 0 ? n : j + 1;
            out.text += text.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@'))
            out.hasParameters = true;
        afterComparison = c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>');
        out.text += c;
        ++i;
    }
    return out;
}

// The SQLite text of a shape, its values as ?1, ?2 ... in their order.
QString numbered(const QString &shapeText)
{
    QString out;
    out.reserve(shapeText.size() + 8);
    int parameter = 0;
    for (qsizetype i = 0; i < shapeText.size(); ++i) {
        const QChar c = shapeText.at(i);
        if (c == QLatin1Char('?') && i + 1 < shapeText.size()) {
            out += QLatin1Char('?') + QString::number(++parameter);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Tells which rows meet a criterion: on the base table through its indexes
// (the rowids that match, asked for with one kept statement per criterion
// shape), else by evaluating it on each row's values.
class RowMatcher
{
public:
    RowMatcher(Recordset::Store &s, const QString &criteria);
    bool isValid() const { return m_valid; }
    bool byRowid() const { return m_byRowid; }
    // Whether rowids() holds every match; a criterion that many rows meet
    // gives only the first ones, and nextRowid() finds the others.
    bool hasAllRowids() const { return m_allRowids; }
    const QVector<qint64> &rowids() const { return m_rowids; } // in ascending order
    // The first rowid from `from` on that meets the criterion, in the
    // table's order; 0 when none does, -1 when it cannot be asked.
    qint64 nextRowid(qint64 from);
    bool readAllRowids(); // false on a failure (pending)
    // 1 when the row meets the criterion, 0 when not, -1 on a failure (pending).
    int test(int row);

private:
    bool prepareRowids(const QString &criteria);
    bool prepareEvaluation(const QString &criteria);
    bool readRowids(const QString &sql, const QVariantList &values);

    Recordset::Store &m_store;
    bool m_valid = false;
    bool m_byRowid = false;
    bool m_allRowids = true;
    QString m_sql;
    QVariantList m_values;
    QVector<qint64> m_rowids;
    std::optional<StatementCache::Lease> m_evaluation; // kept: a report asks the same criterion again and again
};

RowMatcher::RowMatcher(Recordset::Store &s, const QString &criteria) : m_store(s)
{
    m_valid = (!s.readOnly && !s.memoryOnly && prepareRowids(criteria)) || (!m_byRowid && prepareEvaluation(criteria));
}

bool RowMatcher::prepareRowids(const QString &criteria)
{
    Recordset::Store &s = m_store;
    const Shape shape = shapeOf(criteria, false);
    if (!shape.hasParameters && !shape.values.isEmpty())
        if (const auto it = s.findShapes.constFind(shape.text); it != s.findShapes.constEnd() && !it->isEmpty())
            return readRowids(*it, shape.values);
    const QString jet = QStringLiteral("SELECT [") + s.baseAlias + QStringLiteral("].rowid FROM [") + s.baseTable
        + QStringLiteral("] AS [") + s.baseAlias + QStringLiteral("] WHERE (") + criteria + QLatin1Char(')');
    const JetSql::Translation t = JetSql::translate(jet);
    if (!t.ok || !t.externalFiles.isEmpty())
        return false;
    if (!shape.hasParameters && !shape.values.isEmpty() && !s.findShapes.contains(shape.text)) {
        // The shape's values bind when the translation kept each of them as it was.
        const Shape translated = shapeOf(t.sql, true);
        const bool same = !translated.hasParameters && translated.values == shape.values;
        s.findShapes.insert(shape.text, same ? numbered(translated.text) : QString());
        if (same)
            return readRowids(s.findShapes.value(shape.text), shape.values);
    }
    return readRowids(t.sql, {});
}

// More matches than this are not all asked for: they are found one by one
// in the table's order, and the first is near.
constexpr int kRowidsAskedFor = 256;

bool RowMatcher::readRowids(const QString &sql, const QVariantList &values)
{
    Recordset::Store &s = m_store;
    StatementCache::Lease st(s.db->statements(), s.db->handle(), sql + QStringLiteral(" LIMIT ")
                             + QString::number(kRowidsAskedFor + 1));
    if (!st->isValid() || (!values.isEmpty() && !st->bindAll(values))) {
        PendingError::clear();
        return false;
    }
    m_byRowid = true;
    m_sql = sql;
    m_values = values;
    while (st->step())
        m_rowids << sqlite3_column_int64(st->handle(), 0);
    if (st->failed())
        return false;
    std::sort(m_rowids.begin(), m_rowids.end());
    if (m_rowids.size() <= kRowidsAskedFor)
        return true;
    m_allRowids = false;
    m_rowids.clear();
    return true;
}

bool RowMatcher::readAllRowids()
{
    Recordset::Store &s = m_store;
    StatementCache::Lease all(s.db->statements(), s.db->handle(), m_sql);
    if (!all->isValid() || (!m_values.isEmpty() && !all->bindAll(m_values)))
        return false;
    while (all->step())
        m_rowids << sqlite3_column_int64(all->handle(), 0);
    std::sort(m_rowids.begin(), m_rowids.end());
    m_allRowids = true;
    return !all->failed();
}

qint64 RowMatcher::nextRowid(qint64 from)
{
    Recordset::Store &s = m_store;
    // The table is walked in its order (no index), from the rowid on.
    const qsizetype where = m_sql.indexOf(QStringLiteral(" WHERE ("));
    if (where < 0 || m_sql.indexOf(QStringLiteral(" WHERE ("), where + 1) >= 0)
        return -1;
    const QString rowid = SqliteStatement::quotedName(s.baseAlias) + QStringLiteral(".rowid");
    const QString sql = m_sql.left(where) + QStringLiteral(" NOT INDEXED") + m_sql.mid(where) + QStringLiteral(" AND ")
        + rowid + QStringLiteral(" >= ?") + QString::number(m_values.size() + 1) + QStringLiteral(" ORDER BY ") + rowid
        + QStringLiteral(" LIMIT 1");
    StatementCache::Lease st(s.db->statements(), s.db->handle(), sql);
    if (!st->isValid() || (!m_values.isEmpty() && !st->bindAll(m_values)) || !st->bind(int(m_values.size()) + 1, from)) {
        PendingError::clear();
        return -1;
    }
    if (st->step())
        return sqlite3_column_int64(st->handle(), 0);
    return st->failed() ? -1 : 0;
}

bool RowMatcher::prepareEvaluation(const QString &criteria)
{
    const Recordset::Store &s = m_store;
    const auto where = translatedTail(QStringLiteral("WHERE ") + criteria);
    if (!where) {
        DbFailure::raise(3077, QStringLiteral("Синтаксическая ошибка в выражении '%1'.").arg(criteria));
        return false;
    }
    QStringList names, params;
    for (int i = 0; i < s.fields.size(); ++i) {
        names << SqliteStatement::quotedName(s.fields.at(i).name);
        // the texts of the row compare as those of a table do
        params << QStringLiteral("?%1 COLLATE ").arg(i + 1) + QLatin1String(DbTypes::textCollation);
    }
    const QString sql = QStringLiteral("WITH q(") + names.join(QLatin1Char(',')) + QStringLiteral(") AS (SELECT ")
        + params.join(QLatin1Char(',')) + QStringLiteral(") SELECT 1 FROM q ") + *where;
    m_evaluation.emplace(s.db->statements(), s.db->handle(), sql);
    return (*m_evaluation)->isValid();
}

int RowMatcher::test(int row)
{
    if (m_byRowid)
        return std::binary_search(m_rowids.cbegin(), m_rowids.cend(), m_store.rowids.at(row)) ? 1 : 0;
    SqliteStatement &st = **m_evaluation;
    st.reset();
    for (int i = 0; i < m_store.fields.size(); ++i)
        st.bind(i + 1, m_store.at(row, i));
    if (st.step())
        return 1;
    return st.failed() ? -1 : 0;
}

// The first live row held at or after start (direction 1), or at or before
// it (-1), among those of the rowids; -1 when none is held there.
int heldMatch(Recordset::Store &s, const QVector<qint64> &rowids, int start, int direction)
{
    const QHash<qint64, int> &rows = s.rowIndexes();
    int found = -1;
    for (const qint64 rowid : rowids) {
        const auto it = rows.constFind(rowid);
        if (it == rows.constEnd() || s.deleted.at(*it))
            continue;
        const int row = *it;
        if (direction > 0 ? row >= start && (found < 0 || row < found) : row <= start && row > found)
            found = row;
    }
    return found;
}

// Forward, over rows held in the table's order: the first row from start on
// whose rowid meets the criterion, asked for in the table's order and read on
// to; -1 when there is none, -2 when it cannot be told so (all the matches
// are then asked for).
int nextInTableOrder(Recordset::Store &s, RowMatcher &matcher, int start)
{
    if (!s.readTo(start))
        return -1;
    qint64 from = s.rowids.at(start);
    for (;;) {
        const qint64 rowid = matcher.nextRowid(from);
        if (rowid < 0)
            return -2;
        if (rowid == 0) { // none in the table: so none among the rows yet to read, if they keep its order
            s.readToEnd();
            return s.rowidsAscending ? -1 : -2;
        }
        while (!s.fullyRead() && s.rowids.constLast() < rowid && s.readRow()) {
        }
        if (!s.rowidsAscending)
            return -2;
        const auto it = s.rowIndexes().constFind(rowid);
        if (it != s.rowIndexes().constEnd() && *it >= start && !s.deleted.at(*it))
            return *it;
        from = rowid + 1; // a row of the table the recordset does not hold
    }
}

// Texts a criterion on one field asks for: a prefix range as the grid's
// type-ahead asks for it ([F] >= 'low' AND [F] < 'high'), or one text
// (F = 'text', [F] = 'text'), low and high then both that text.
struct TextRange
{
    QString field, low, high;
    bool equal = false;
};

std::optional<TextRange> textRangeOf(const QString &criteria)
{
    static const QRegularExpression range(
        QStringLiteral(R"(^\s*\[((?:[^\]]|\]\])+)\]\s*>=\s*'((?:[^']|'')*)'\s+AND\s+)"
                       R"(\[((?:[^\]]|\]\])+)\]\s*<\s*'((?:[^']|'')*)'\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression equal(
        QStringLiteral(R"(^\s*(?:\[((?:[^\]]|\]\])+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*=\s*'((?:[^']|'')*)'\s*$)"));
    const QString quote = QStringLiteral("'");
    auto name = [](QString bracketed) { return bracketed.replace(QStringLiteral("]]"), QStringLiteral("]")); };
    if (const QRegularExpressionMatch m = equal.match(criteria); m.hasMatch()) {
        const QString text = m.captured(3).replace(QStringLiteral("''"), quote);
        return TextRange {m.hasCaptured(1) && !m.captured(1).isEmpty() ? name(m.captured(1)) : m.captured(2), text,
                          text, true};
    }
    const QRegularExpressionMatch m = range.match(criteria);
    if (!m.hasMatch() || m.captured(1).compare(m.captured(3), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return TextRange {name(m.captured(1)), m.captured(2).replace(QStringLiteral("''"), quote),
                      m.captured(4).replace(QStringLiteral("''"), quote), false};
}

// Held texts under the text collation, Null below every text.
int compareHeld(QStringView a, QStringView b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return JetFunctions::compareTexts(a, b);
}

bool hasTextCollation(Recordset::Store &s, int field)
{
    const char *collation = nullptr;
    const QByteArray table = s.baseTable.toUtf8(), column = s.origins.at(field).toUtf8();
    return sqlite3_table_column_metadata(s.db->handle(), nullptr, table.constData(), column.constData(), nullptr,
                                         &collation, nullptr, nullptr, nullptr) == SQLITE_OK
        && collation && qstricmp(collation, DbTypes::textCollation) == 0;
}

// The order of the held values of a field of the base table (Nulls first
// ascending, last descending, as an index keeps them): 1 ascending, -1
// descending, 0 neither. Learned once for the rows held, and on for rows read later.
int heldOrderOf(Recordset::Store &s, int field)
{
    Recordset::Store::HeldOrder &o = s.heldOrder;
    const int held = s.rowsInOrder(); // rows known by their key alone are not looked over
    if (o.field != field || o.changes != s.heldChanges || o.rows > held) {
        o = {};
        o.field = field;
        o.changes = s.heldChanges;
        o.up = o.down = hasTextCollation(s, field);
    }
    for (; o.rows < held && (o.up || o.down); ++o.rows) {
        const QVariant &v = s.at(o.rows, field);
        if (!v.isValid() || (!v.isNull() && v.typeId() != QMetaType::QString)) {
            o.up = o.down = false;
            break;
        }
        if (!o.append(v)) {
            o.up = o.down = false;
            break;
        }
        if (o.rows % o.sampleStride == 0)
            o.appendSample(o.text(o.rows));
        if (o.rows == 0)
            continue;
        const int c = compareHeld(o.text(o.rows - 1), o.text(o.rows));
        o.up = o.up && c <= 0;
        o.down = o.down && c >= 0;
    }
    if (!o.up && !o.down) {
        o.pool = QString();
        o.starts = {};
        o.samplePool = QString();
        o.sampleStarts = {};
        o.firstRows = {};
        o.indexedRows = o.indexedTexts = 0;
    }
    return o.up ? 1 : (o.down ? -1 : 0);
}

// Forward from the first row, for a prefix range or one text on a text field of the
// base table whose held values are in the field's order: the matches held lie
// side by side, and the first is found by halving, or for one text by its hash
// (rows not read yet come after them all). The first live row that matches; -1 when none does, -2
// when it cannot be told so from the rows held.
int firstInHeldOrder(Recordset::Store &s, const QString &criteria)
{
    if (s.readOnly || s.memoryOnly || s.baseTable.isEmpty())
        return -2;
    const std::optional<TextRange> range = textRangeOf(criteria);
    if (!range)
        return -2;
    int field = s.byExactName.value(range->field, -1);
    if (field < 0)
        field = s.byName.value(range->field.toUpper(), -1);
    if (field < 0 || s.origins.at(field).compare(range->field, Qt::CaseInsensitive) != 0)
        return -2;
    const int order = heldOrderOf(s, field);
    if (order == 0)
        return -2;
    Recordset::Store::HeldOrder &texts = s.heldOrder;
    const QStringView low = range->low, high = range->high;
    const bool equal = range->equal;
    auto below = [&](QStringView v) { return v.isNull() || compareHeld(v, low) < 0; };
    auto above = [&](QStringView v) {
        return !v.isNull() && (equal ? compareHeld(v, high) > 0 : compareHeld(v, high) >= 0);
    };
    // Ascending, the rows below the range come first; descending, those above it.
    auto before = [&](int r) { return order > 0 ? below(texts.text(r)) : above(texts.text(r)); };
    const int held = s.rowsInOrder();
    int first = 0, end = held;
    if (equal) {
        // the first row of the text, looked up by its hash
        texts.indexTo(held);
        first = end = texts.firstRowOf(low);
        if (first < 0)
            return s.fullyRead() && held == s.rows.size() ? -1 : -2;
    } else {
        // The first sample not before the range, then the stretch of rows after the sample before it.
        int k = 0, samples = int(texts.sampleStarts.size());
        while (k < samples) {
            const int middle = k + (samples - k) / 2;
            const QStringView v = texts.sample(middle);
            if (order > 0 ? below(v) : above(v))
                k = middle + 1;
            else
                samples = middle;
        }
        const int stride = Recordset::Store::HeldOrder::sampleStride;
        first = k == 0 ? 0 : (k - 1) * stride + 1;
        end = std::min(held, k * stride);
    }
    while (first < end) {
        const int middle = first + (end - first) / 2;
        if (before(middle))
            first = middle + 1;
        else
            end = middle;
    }
    for (int r = first; r < held; ++r) {
        if (below(texts.text(r)) || above(texts.text(r)))
            break;
        if (!s.deleted.at(r))
            return r;
    }
    return s.fullyRead() && held == s.rows.size() ? -1 : -2;
}

// The first row not read yet whose key is among the rowids (ascending),
// read on to; -1 when there is none.
int keyedMatch(Recordset::Store &s, const QVector<qint64> &rowids)
{
    const auto from = s.keys.cbegin() + s.nextKey, end = s.keys.cend();
    // One rowid (a find by the key) is looked for in one plain pass over the keys.
    const auto at = rowids.size() == 1
        ? std::find(from, end, rowids.first())
        : std::find_if(from, end, [&](qint64 key) { return std::binary_search(rowids.cbegin(), rowids.cend(), key); });
    if (at == end)
        return -1;
    const int row = int(s.rows.size() + (at - from));
    return s.readTo(row) ? row : -1;
}

} // namespace

bool Recordset::find(const QString &criteria, int start, int direction)
{
    if (!m_store)
        return requireCurrent();
    if (!liveDatabase())
        return false;
    Store &s = *m_store;
    if (direction > 0 && start <= 0) {
        if (const int row = firstInHeldOrder(s, criteria); row != -2) {
            cancelUpdate();
            m_noMatch = row < 0;
            if (!m_noMatch)
                m_pos = row;
            return true;
        }
    }
    RowMatcher matcher(s, criteria);
    if (!matcher.isValid())
        return false;
    cancelUpdate();
    if (direction < 0 && start >= s.rows.size()) {
        s.readToEnd();
        start = int(s.rows.size()) - 1;
    }
    int found = -1;
    if (matcher.byRowid()) {
        // The rows held answer at once; forward, the rows are read on only
        // as far as the first match.
        const bool inTableOrder = !matcher.hasAllRowids() && direction > 0 && s.rowidsAscending;
        if (inTableOrder)
            found = nextInTableOrder(s, matcher, start);
        if (!matcher.hasAllRowids() && (!inTableOrder || found == -2)) {
            found = -1;
            if (!matcher.readAllRowids())
                return false;
        }
        if (matcher.hasAllRowids() && !matcher.rowids().isEmpty()) {
            found = heldMatch(s, matcher.rowids(), start, direction);
            // Not among the rows held: the keys of the others tell where it is, and it is read on to.
            if (found < 0 && direction > 0 && !s.fullyRead() && (s.nextKey < s.keys.size() || s.readKeys()))
                found = keyedMatch(s, matcher.rowids());
            for (int r = std::max(start, int(s.rows.size())); found < 0 && direction > 0 && s.readTo(r); ++r)
                if (!s.deleted.at(r) && matcher.test(r) > 0)
                    found = r;
        }
    } else {
        for (int r = start; direction > 0 ? s.readTo(r) : r >= 0; r += direction) {
            if (s.deleted.at(r))
                continue;
            const int match = matcher.test(r);
            if (match < 0)
                return false;
            if (match > 0) {
                found = r;
                break;
            }
        }
    }
    m_noMatch = found < 0;
    if (!m_noMatch)
        m_pos = found;
    return true;
}

bool Recordset::findFirst(const QString &criteria)
{
    return find(criteria, 0, 1);
}

bool Recordset::findNext(const QString &criteria)
{
    return find(criteria, m_pos + 1, 1);
}

bool Recordset::findPrevious(const QString &criteria)
{
    return find(criteria, m_pos - 1, -1);
}

bool Recordset::findLast(const QString &criteria)
{
    return find(criteria, std::numeric_limits<int>::max(), -1);
}

// A record being added to a table, written field by field as the table will
// store it: a text in UTF-8, a number, a date as its text, a Boolean as -1 or
// 0. The INSERT binds the values where they stand, and the row is kept as
// the same bytes, as a row read from the table is (its values turned when
// they are asked for). A field whose stored form would not show the value as
// written (a date to the second, a column of another kind or of no table)
// also keeps the value written.
struct Recordset::Added
{
    enum Kind : quint8 { Text, Integer, Real, Boolean, Date, Given };
    static constexpr int given = 0; // a slot whose value is bound and kept as written
    struct Slot
    {
        int type = SQLITE_NULL; // the storage class of its stored form, or `given`
        qint64 integer = 0;
        double real = 0;
        QByteArray text;
        int textSize = 0;
        QVariant shown; // the value as written, when hasShown
        bool hasShown = false;
        QDateTime dateWritten; // of a date field, the date whose text stands in `text`, when hasDateWritten
        bool hasDateWritten = false;
        RowValues::Cell cell() const
        {
            switch (type) {
            case SQLITE_INTEGER: return {type, reinterpret_cast<const char *>(&integer), int(sizeof integer)};
            case SQLITE_FLOAT: return {type, reinterpret_cast<const char *>(&real), int(sizeof real)};
            case SQLITE_TEXT: return {type, textSize ? text.constData() : "", textSize};
            default: return {};
            }
        }
        void setText(const QString &value)
        {
            QStringEncoder encoder(QStringEncoder::Utf8);
            const qsizetype needed = encoder.requiredSpace(value.size());
            if (text.size() < needed)
                text.resize(needed);
            char *const start = text.data();
            textSize = int(encoder.appendToBuffer(start, value) - start);
            type = SQLITE_TEXT;
        }
        // 'yyyy-mm-dd hh:mm:ss' of the date's own clock, as DbTypes::storedDate writes it.
        void setDate(const QDateTime &moment)
        {
            const QDate d = moment.isValid() ? moment.date() : QDate();
            if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
                setText(DbTypes::storedDate(moment));
                return;
            }
            const QTime t = moment.time();
            if (text.size() < 19)
                text.resize(19);
            char *const out = text.data();
            auto put = [out](int at, int value, int digits) {
                for (int i = digits - 1; i >= 0; --i, value /= 10)
                    out[at + i] = char('0' + value % 10);
            };
            put(0, d.year(), 4);
            out[4] = '-';
            put(5, d.month(), 2);
            out[7] = '-';
            put(8, d.day(), 2);
            out[10] = ' ';
            put(11, t.hour(), 2);
            out[13] = ':';
            put(14, t.minute(), 2);
            out[16] = ':';
            put(17, t.second(), 2);
            textSize = 19;
            type = SQLITE_TEXT;
        }
    };
    std::vector<Slot> slots;
    std::vector<char> written;  // the fields written
    std::vector<char> inserted; // of those, the table's columns
    // Values of the new row that its stored bytes do not hold: fields kept as
    // written, and what the table filled in itself.
    QVarLengthArray<std::pair<int, QVariant>, 8> filled;
    bool anyGiven = false; // some slot is `given`

    void begin(int width)
    {
        if (int(slots.size()) != width)
            slots.resize(size_t(width));
        written.resize(size_t(width));
        inserted.resize(size_t(width));
        std::fill(written.begin(), written.end(), 0);
        std::fill(inserted.begin(), inserted.end(), 0);
        clearFilled();
        anyGiven = false;
    }
    void clearFilled()
    {
        if (!filled.isEmpty())
            filled.clear();
    }
    // How each field takes its values: by its declared type; fields of no
    // column of the table, or of no declared type, keep them as written.
    static void setUpKinds(Store &s)
    {
        s.addKinds.resize(s.fields.size());
        for (int i = 0; i < s.fields.size(); ++i) {
            const int column = i + s.firstColumn;
            Kind kind = Given;
            if (!s.origins.at(i).isEmpty() && column < s.typed.size() && s.typed.at(column)) {
                switch (s.fields.at(i).type) {
                case DbTypes::Text: case DbTypes::Memo: case DbTypes::Char: kind = Text; break;
                case DbTypes::Byte: case DbTypes::Integer: case DbTypes::Long: kind = Integer; break;
                case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double: kind = Real; break;
                case DbTypes::Boolean: kind = Boolean; break;
                case DbTypes::Date: kind = Date; break;
                default: break;
                }
            }
            s.addKinds[i] = kind;
        }
        s.addCounter = -1;
        for (int i = 0; i < s.fields.size() && s.addCounter < 0; ++i)
            if (!s.origins.at(i).isEmpty() && s.fields.at(i).autoIncrement)
                s.addCounter = i;
    }
};

// The value (not Null, fitting its field) in its stored form, by the field's kind.
bool Recordset::setAdded(int index, const QVariant &value)
{
    Store &s = *m_store;
    Added &a = *m_added;
    Added::Slot &slot = a.slots[size_t(index)];
    slot.hasShown = false;
    const int id = value.typeId(); // of an unset value, none
    if (id == QMetaType::UnknownType || value.isNull()) {
        slot.type = SQLITE_NULL;
    } else {
        const int kind = s.addKinds.at(index);
        // fits() without its general checks for the values a record is mostly written with
        auto fitsAsWritten = [&] {
            if (kind == Added::Text && id == QMetaType::QString) {
                const FieldInfo &f = s.fields.at(index);
                return f.type == DbTypes::Memo || f.size <= 0
                    || static_cast<const QString *>(value.constData())->size() <= f.size;
            }
            if ((kind == Added::Real && id == QMetaType::Double) || (kind == Added::Date && id == QMetaType::QDateTime))
                return true;
            if (kind == Added::Integer && id == QMetaType::Int) {
                const int n = *static_cast<const int *>(value.constData());
                switch (s.fields.at(index).type) {
                case DbTypes::Long: return true;
                case DbTypes::Integer: return n >= -32768 && n <= 32767;
                case DbTypes::Byte: return n >= 0 && n <= 255;
                default: break;
                }
            }
            return fits(index, value);
        };
        if (!fitsAsWritten()) {
            DbFailure::raise(3016, QStringLiteral("Значение не помещается в поле '%1'.").arg(fieldInfo(index).name));
            return false;
        }
        switch (kind) {
        case Added::Text:
            if (id == QMetaType::QString) // the text itself, not a copy
                slot.setText(*static_cast<const QString *>(value.constData()));
            else
                slot.setText(value.toString());
            break;
        case Added::Integer:
            slot.integer = id == QMetaType::Int ? *static_cast<const int *>(value.constData()) : int(qRound64(value.toDouble()));
            slot.type = SQLITE_INTEGER;
            break;
        case Added::Real:
            slot.real = id == QMetaType::Double ? *static_cast<const double *>(value.constData()) : value.toDouble();
            slot.type = SQLITE_FLOAT;
            break;
        case Added::Boolean:
            slot.integer = (id == QMetaType::QString ? value.toString().toDouble() != 0 : value.toBool()) ? -1 : 0;
            slot.type = SQLITE_INTEGER;
            break;
        case Added::Date:
            if (id == QMetaType::QDateTime)
                slot.shown = value;
            else
                slot.shown = convertedTo(DbTypes::Date, value);
            slot.hasShown = true;
            if (slot.shown.typeId() != QMetaType::QDateTime) {
                slot.type = Added::given;
                a.anyGiven = true;
                break;
            }
            if (const QDateTime &moment = *static_cast<const QDateTime *>(slot.shown.constData());
                slot.hasDateWritten && sameWallClock(slot.dateWritten, moment)) {
                slot.type = SQLITE_TEXT; // dates repeat from record to record: the text stands
            } else {
                slot.setDate(moment);
                slot.dateWritten = moment;
                slot.hasDateWritten = true;
            }
            break;
        default:
            slot.shown = convertedTo(s.fields.at(index).type, value);
            slot.hasShown = true;
            slot.type = Added::given;
            a.anyGiven = true;
        }
    }
    if (!a.written[size_t(index)]) {
        a.written[size_t(index)] = 1;
        a.inserted[size_t(index)] = !s.origins.at(index).isEmpty();
    }
    return true;
}

QVariant Recordset::addedValue(int index) const
{
    const Added &a = *m_added;
    if (!a.written[size_t(index)]) {
        const FieldInfo &f = m_store->fields.at(index);
        return f.defaultValue.isValid() ? DbTypes::fromStored(f.defaultValue, f.type) : DbTypes::null();
    }
    const Added::Slot &slot = a.slots[size_t(index)];
    if (slot.hasShown)
        return slot.shown;
    return m_store->readValue(index, slot.cell());
}

bool Recordset::edit()
{
    if (!requireCurrent())
        return false;
    if (m_store->readOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    // Only the fields written are kept in the buffer; the others are read from the row.
    m_buffer.resize(m_store->fields.size());
    m_dirty.fill(false, m_buffer.size());
    m_written.clear();
    m_editMode = EditInProgress;
    return true;
}

bool Recordset::addNew()
{
    if (!m_store)
        return requireCurrent();
    if (m_store->readOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    Store &s = *m_store;
    if (s.memoryOnly) {
        // the memory of the last record is used again
        static const QVariant null = DbTypes::null();
        m_buffer.fill(null, s.fields.size());
        for (int i = 0; i < s.fields.size(); ++i)
            if (s.fields.at(i).defaultValue.isValid())
                m_buffer[i] = DbTypes::fromStored(s.fields.at(i).defaultValue, s.fields.at(i).type);
        m_dirty.fill(false, m_buffer.size());
    } else {
        if (!m_added)
            m_added = std::make_unique<Added>();
        if (s.addKinds.size() != s.fields.size())
            Added::setUpKinds(s);
        m_added->begin(int(s.fields.size()));
    }
    m_written.clear();
    m_nextField = m_firstNamed;
    m_namingFirst = true;
    m_editMode = EditAdd;
    return true;
}

bool Recordset::cancelUpdate()
{
    if (m_editMode == EditNone)
        return true; // nothing is being edited: the buffer is empty or clean for the next edit
    // An edit's buffer is kept for the next one, emptied of the values written.
    if (m_editMode == EditInProgress && m_buffer.size() == fieldCount()) {
        for (const int i : std::as_const(m_written)) {
            m_buffer[i] = QVariant();
            m_dirty[i] = false;
        }
    } else {
        m_buffer.clear();
        m_dirty.clear();
    }
    m_written.clear();
    m_editMode = EditNone;
    return true;
}

bool Recordset::update()
{
    if (!m_store || m_editMode == EditNone) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    if (!liveDatabase())
        return false;
    const bool ok = m_editMode == EditAdd ? writeAdd() : writeEdit();
    if (ok)
        cancelUpdate();
    return ok;
}

bool Recordset::writeEdit()
{
    Store &s = *m_store;
    // The fields written, in the order of the fields: the same fields give the same statement.
    std::sort(m_written.begin(), m_written.end());
    QVarLengthArray<int, 16> columns;
    for (const int i : std::as_const(m_written))
        if (!s.origins.at(i).isEmpty())
            columns.append(i);
    if (!columns.isEmpty() && !s.memoryOnly) {
        StatementCache::Lease st(s.db->statements(), s.db->handle(), s.updateSql(m_written));
        if (!st->isValid())
            return false;
        int parameter = 0;
        for (const int i : std::as_const(columns))
            if (!st->bind(++parameter, m_buffer.at(i)))
                return false;
        if (!st->bind(++parameter, s.rowids.at(m_pos)))
            return false;
        st->step();
        if (st->failed())
            return false;
    }
    s.ensureRow(m_pos);
    for (const int i : std::as_const(m_written))
        s.rows.set(m_pos, i, m_buffer.at(i));
    ++s.heldChanges;
    m_lastModified = m_pos;
    return true;
}

bool Recordset::writeAdd()
{
    Store &s = *m_store;
    if (s.memoryOnly) {
        s.noteRowid(s.nextRowid++);
        s.rows.append(std::move(m_buffer)); // the record ends here
    } else {
        const qint64 rowid = insertAdded();
        if (rowid < 0)
            return false;
        s.noteRowid(rowid);
        keepAdded(rowid);
    }
    s.deleted << false;
    s.positionsChanged();
    m_lastModified = int(s.rows.size()) - 1;
    if (m_pos < 0 || m_pos >= s.rows.size() - 1)
        m_pos = m_pos < 0 ? m_pos : int(s.rows.size());
    return true;
}

qint64 Recordset::insertAdded()
{
    Store &s = *m_store;
    Added &a = *m_added;
    a.clearFilled();
    StatementCache &cache = s.db->statements();
    sqlite3 *const db = s.db->handle();
    // The INSERT of the last record serves again while the same fields are
    // written and the cache has kept it (it lets go of every statement when
    // the schema changes).
    std::shared_ptr<SqliteStatement> st;
    if (!s.insertSql.isEmpty() && s.insertWritten == a.inserted && s.insertGeneration == cache.generation())
        st = s.insertStatement.lock();
    if (st && st->connection() != db)
        st.reset();
    std::optional<StatementCache::Lease> lease;
    if (!st) {
        lease.emplace(cache, db, insertSql(s, a.inserted));
        st = lease->statement();
        s.insertStatement = st;
        s.insertGeneration = cache.generation();
    }
    if (!st->isValid())
        return -1;
    struct ResetAfter
    {
        SqliteStatement &st;
        // a kept statement holds no lock; every value is bound anew for the next record
        ~ResetAfter() { st.rewind(); }
    } resetAfter {*st};
    sqlite3_stmt *const h = st->handle();
    for (int i = 0, parameter = 0; i < int(a.slots.size()); ++i) {
        if (!a.inserted[size_t(i)])
            continue;
        ++parameter;
        const Added::Slot &slot = a.slots[size_t(i)];
        int rc = SQLITE_OK;
        switch (slot.type) {
        case SQLITE_INTEGER: rc = sqlite3_bind_int64(h, parameter, slot.integer); break;
        case SQLITE_FLOAT: rc = sqlite3_bind_double(h, parameter, slot.real); break;
        case SQLITE_TEXT:
            rc = sqlite3_bind_text(h, parameter, slot.textSize ? slot.text.constData() : "", slot.textSize, SQLITE_STATIC);
            break;
        case SQLITE_NULL: rc = sqlite3_bind_null(h, parameter); break;
        default:
            // A date of another form is written as the table keeps it, to the second, as local time.
            if (s.fields.at(i).type == DbTypes::Date && !DbTypes::isNull(slot.shown)) {
                const QVariant &stored = s.storedDate(i, slot.shown);
                if (!st->bind(parameter, stored))
                    return -1;
                a.filled.append({i, s.valueOf(i, stored)});
                continue;
            }
            if (!st->bind(parameter, slot.shown))
                return -1;
            continue;
        }
        if (rc != SQLITE_OK) {
            DbFailure::raise(db, rc);
            return -1;
        }
    }
    st->step();
    if (st->failed())
        return -1;
    const qint64 rowid = sqlite3_last_insert_rowid(db);
    for (int i = 0; a.anyGiven && i < int(a.slots.size()); ++i) {
        const Added::Slot &slot = a.slots[size_t(i)];
        if (a.written[size_t(i)] && slot.type == Added::given && !(a.inserted[size_t(i)] && s.fields.at(i).type == DbTypes::Date
                                                                && !DbTypes::isNull(slot.shown)))
            a.filled.append({i, slot.shown});
    }
    fillInAdded(s, a.inserted, rowid, [&a](int field, const QVariant &value) { a.filled.append({field, value}); });
    return rowid;
}

// The new row as the table holds it: the values written, the counter, and
// what the table filled in.
void Recordset::keepAdded(qint64 rowid)
{
    Store &s = *m_store;
    const Added &a = *m_added;
    const char *const written = a.written.data();
    const int counter = s.addCounter;
    s.rows.appendCells([&](int i) {
        if (i == counter)
            return RowValues::Cell {SQLITE_INTEGER, reinterpret_cast<const char *>(&rowid), int(sizeof rowid)};
        const Added::Slot &slot = a.slots[size_t(i)];
        return written[i] && slot.type != Added::given ? slot.cell() : RowValues::Cell();
    });
    const int row = int(s.rows.size()) - 1;
    for (const auto &[field, value] : a.filled)
        s.rows.set(row, field, value);
}

bool Recordset::deleteRecord()
{
    if (!requireCurrent())
        return false;
    if (m_editMode == EditAdd) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    Store &s = *m_store;
    if (s.readOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    if (!liveDatabase())
        return false;
    if (!s.memoryOnly) {
        StatementCache::Lease st(s.db->statements(), s.db->handle(), QStringLiteral("DELETE FROM ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" WHERE rowid = ?1"));
        st->bind(1, s.rowids.at(m_pos));
        st->step();
        if (st->failed())
            return false;
    }
    cancelUpdate();
    s.deleted[m_pos] = true;
    ++s.deletedCount;
    s.positionsChanged();
    return true;
}

bool Recordset::releaseRows()
{
    if (!m_store || !m_store->fullyRead() || m_editMode != EditNone)
        return false;
    Store &s = *m_store;
    s.rows.clear();
    s.rowids.clear();
    s.rowOfRowid.clear();
    s.rowOfRowidBuilt = false;
    s.rowidsAscending = true;
    s.deleted.clear();
    s.deletedCount = 0;
    s.keyedFrom = -1;
    s.positionsChanged();
    m_pos = -1;
    m_lastModified = -1;
    return true;
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    if (!m_store)
        return nullptr;
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_store = m_store;
    rs->m_type = m_type;
    rs->m_pos = step(-1, 1);
    if (rs->m_pos >= m_store->rows.size())
        rs->m_pos = -1;
    return rs;
}

bool Recordset::requery()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    if (m_store->memoryOnly) {
        m_noMatch = false;
        return liveDatabase() != nullptr;
    }
    auto fresh = std::make_shared<Store>();
    fresh->db = m_store->db;
    fresh->dbSerial = m_store->dbSerial;
    fresh->source = m_store->source;
    fresh->sql = m_store->sql;
    fresh->externalFiles = m_store->externalFiles;
    fresh->values = m_store->values;
    fresh->baseTable = m_store->baseTable;
    fresh->baseAlias = m_store->baseAlias;
    fresh->readOnly = m_store->readOnly;
    if (!liveDatabase())
        return false;
    const auto old = m_store;
    m_store = fresh;
    if (!load(*fresh->db, fresh->sql, fresh->values)) {
        m_store = old;
        return false;
    }
    m_noMatch = false;
    return true;
}

std::unique_ptr<Recordset> Recordset::openFiltered() const
{
    if (!m_store) {
        requireCurrent();
        return nullptr;
    }
    QString tail;
    if (!m_filter.trimmed().isEmpty())
        tail += QStringLiteral("WHERE ") + m_filter;
    if (!m_sort.trimmed().isEmpty())
        tail += QStringLiteral(" ORDER BY ") + m_sort;
    const auto translated = translatedTail(tail);
    if (!translated) {
        DbFailure::raise(3077, QStringLiteral("Синтаксическая ошибка в выражении '%1'.").arg(tail));
        return nullptr;
    }
    if (!liveDatabase())
        return nullptr;
    if (m_store->memoryOnly)
        return filteredInMemory();
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = m_type;
    auto store = std::make_shared<Store>();
    store->db = m_store->db;
    store->dbSerial = m_store->dbSerial;
    store->source = m_store->source;
    store->values = m_store->values;
    store->externalFiles = m_store->externalFiles;
    store->baseTable = m_store->baseTable;
    store->baseAlias = m_store->baseAlias;
    store->readOnly = m_store->readOnly;
    store->sql = QStringLiteral("SELECT * FROM (") + m_store->sql + QStringLiteral(") ") + *translated;
    rs->m_store = store;
    if (!rs->load(*store->db, store->sql, store->values))
        return nullptr;
    return rs;
}

std::unique_ptr<Recordset> Recordset::memoryRecordset(Database *db, quint64 serial, const QString &name, int type)
{
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = type;
    auto store = std::make_shared<Store>();
    store->db = db;
    store->dbSerial = serial;
    store->source = name;
    store->baseTable = name;
    store->baseAlias = name;
    store->readOnly = type == Snapshot;
    store->memoryOnly = true;
    rs->m_store = store;
    return rs;
}

std::unique_ptr<Recordset> Recordset::emptyInMemory(int type) const
{
    if (!m_store)
        return nullptr;
    const Store &s = *m_store;
    auto rs = memoryRecordset(s.db, s.dbSerial, s.source, type);
    Store &store = *rs->m_store;
    store.fields = s.fields;
    store.origins = s.origins;
    store.byName = s.byName;
    store.byExactName = s.byExactName;
    store.typed = s.typed;
    store.rows.setWidth(int(s.fields.size()));
    return rs;
}

namespace {

void setUpNames(Recordset::Store &s);

} // namespace

std::unique_ptr<Recordset> Recordset::inMemory(Database &db, const QString &name, const QList<FieldInfo> &fields, int type)
{
    auto rs = memoryRecordset(&db, db.serial(), name, type);
    rs->m_store->fields = fields;
    setUpNames(*rs->m_store);
    return rs;
}

bool Recordset::isInMemory() const
{
    return m_store && m_store->memoryOnly;
}

void Recordset::appendRow(const QVector<QVariant> &values)
{
    appendRow(QVector<QVariant>(values));
}

void Recordset::appendRow(QVector<QVariant> &&values)
{
    if (!isInMemory() || values.size() != m_store->fields.size())
        return;
    Store &s = *m_store;
    s.rows.append(std::move(values));
    s.noteRowid(s.nextRowid++);
    s.deleted << false;
    s.positionsChanged();
    if (m_pos < 0)
        m_pos = 0;
}

std::unique_ptr<Recordset> Recordset::filteredInMemory() const
{
    Store &s = *m_store;
    if (!m_sort.trimmed().isEmpty()) {
        DbFailure::raise(3251, QStringLiteral("Операция не поддерживается для этого типа объекта."));
        return nullptr;
    }
    auto rs = emptyInMemory(m_type);
    std::optional<RowMatcher> matcher;
    if (!m_filter.trimmed().isEmpty()) {
        matcher.emplace(s, m_filter);
        if (!matcher->isValid())
            return nullptr;
    }
    for (int r = 0; r < s.rows.size(); ++r) {
        if (s.deleted.at(r))
            continue;
        const int match = matcher ? matcher->test(r) : 1;
        if (match < 0)
            return nullptr;
        if (match > 0)
            rs->appendRow(s.row(r));
    }
    rs->m_pos = rs->m_store->rows.isEmpty() ? -1 : 0;
    return rs;
}

namespace {

void setUpNames(Recordset::Store &s)
{
    s.origins.clear();
    s.byName.clear();
    s.byExactName.clear();
    for (int i = 0; i < s.fields.size(); ++i) {
        s.origins << s.fields.at(i).name;
        s.byName.insert(s.fields.at(i).name.toUpper(), i);
    }
    for (const FieldInfo &f : s.fields)
        s.byExactName.insert(f.name, s.byName.value(f.name.toUpper()));
    s.typed = QVector<bool>(s.fields.size(), true);
    s.rows.setWidth(int(s.fields.size()));
}

} // namespace
