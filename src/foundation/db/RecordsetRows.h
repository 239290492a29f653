#pragma once

// The rows a recordset holds (used by Recordset's own files only).
//
// A row read from a statement is kept as SQLite gave it: for each value that
// is not Null its storage class and bytes, in an arena of chunks. A value is
// made into a QVariant of its field's type when it is first asked for, and
// kept with its row from then on: a declaration's goods have some 250
// columns, and a form shows one row of them. Rows given whole (a recordset
// in memory) and values written are kept as QVariants from the start.

#include <sqlite3.h>

#include <QList>
#include <QVariant>
#include <QVector>

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace RecordsetRows {

// Bytes of the rows read, in chunks that never move or grow: a row stands
// whole in one chunk. Every access names its place and size, which are
// checked against the chunk. Emptied only whole (clear), when no row stands
// in it any more; a megabyte of its chunks is kept for the rows to come, so
// a recordset that adds and releases rows touches no fresh memory.
class Arena
{
public:
    struct Place
    {
        qint32 chunk = -1;
        quint32 offset = 0;
        quint32 size = 0;
    };
    // Room for size bytes, left for the caller to fill.
    Place take(size_t size);
    std::span<char> bytes(const Place &at);
    std::span<const char> bytes(const Place &at) const;
    void clear();

private:
    struct Chunk
    {
        std::unique_ptr<char[]> bytes; // every byte taken is written before it is read
        size_t capacity = 0;
    };
    const Chunk &chunkOf(const Place &at) const;

    std::vector<Chunk> m_chunks;
    std::vector<Chunk> m_spares;
    size_t m_used = 0; // of the last chunk
};

// The values made of the rows or written: each row that keeps one takes a
// slot for every field, side by side in blocks that never move, each taken
// whole from the heap for some rows (from one row up to some thousands of
// values) and freed with all the rows. Every access is checked against its block.
class Slots
{
public:
    using Slot = std::optional<QVariant>;
    struct Place
    {
        qint32 block = -1;
        quint32 at = 0;
    };
    Place take(size_t width);
    std::span<Slot> of(const Place &p, size_t width);
    std::span<const Slot> of(const Place &p, size_t width) const;
    void clear() { m_blocks.clear(); }

private:
    struct Block
    {
        std::unique_ptr<Slot[]> slots;
        size_t size = 0, used = 0, rows = 0;
    };
    std::vector<Block> m_blocks;
};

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

class RowValues
{
public:
    using Cell = RecordsetRows::Cell;

    void setWidth(int width) { m_width = width; }
    // Forgets every row (see Arena::clear).
    void clear();
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void reserve(int rows) { m_rows.reserve(size_t(rows)); }

    // The value of a field, kept; decode(field, cell) makes it from the row as read the first time.
    template<class Decode>
    const QVariant &at(int row, int field, Decode &&decode)
    {
        Row &r = m_rows.at(size_t(row));
        std::optional<QVariant> &v = slot(r, field);
        if (!v)
            v.emplace(decode(field, cell(r, field)));
        return *v;
    }
    // The same without keeping it: a row only looked over (a grid's cell)
    // keeps nothing more than its bytes.
    template<class Decode>
    QVariant peek(int row, int field, Decode &&decode) const
    {
        const Row &r = m_rows.at(size_t(row));
        if (const std::optional<QVariant> *v = keptValue(r, field))
            return **v;
        return decode(field, cell(r, field));
    }
    // Whether the value of a field is Null, told from its storage class.
    bool isNull(int row, int field) const;
    // A bit for each of the fields (those within the row), for allNull.
    std::vector<quint64> fieldMask(const QList<int> &fields) const;
    // Whether the value of every field of the mask is Null.
    bool allNull(int row, const std::vector<quint64> &mask) const;
    void set(int row, int field, const QVariant &value);

    // A new last row, its values given.
    void append(QVector<QVariant> &&values);
    // A new last row read from the statement's current row, its fields from column `first` on.
    void appendRead(sqlite3_stmt *st, int first);
    // A new last row of values given in their stored form (a record just
    // added), cellOf(field) giving each, kept as a row read is.
    template<class CellOf>
    void appendCells(CellOf &&cellOf)
    {
        startRow();
        for (int i = 0; i < m_width; ++i)
            addCell(i, cellOf(i));
        layOut(m_rows.emplace_back());
    }
    // New last rows known by their keys alone, their values read later (fillRead).
    void appendPending(qsizetype count);
    bool isPending(int row) const { return m_rows.at(size_t(row)).pending; }
    // The values of a row known by its key, from the statement's current row.
    void fillRead(int row, sqlite3_stmt *st, int first);
    // A row known by its key whose record is gone: all its values Null.
    void fillNull(int row);

private:
    struct Row
    {
        // The row as read: a bit for each field whose value is not Null, then
        // of each such value where it ends (counted from the start of the
        // values) and its storage class, then the values. No place for a row
        // given whole or all Null.
        Arena::Place read;
        quint32 count = 0; // its values that are not Null
        bool pending = false; // known by its key, not read yet
        // Where its values made or written stand, once it keeps one.
        Slots::Place kept;
    };
    static bool keeps(const Row &r) { return r.kept.block >= 0; }
    const std::optional<QVariant> *keptValue(const Row &r, int field) const
    {
        if (!keeps(r))
            return nullptr;
        const std::optional<QVariant> &v = m_slots.of(r.kept, size_t(m_width))[size_t(field)];
        return v ? &v : nullptr;
    }
    // The slot of a field, the row's slots taken when it has none.
    std::optional<QVariant> &slot(Row &r, int field)
    {
        if (!keeps(r))
            r.kept = m_slots.take(size_t(m_width));
        const std::span<std::optional<QVariant>> all = m_slots.of(r.kept, size_t(m_width));
        if (size_t(field) >= all.size())
            qFatal("RecordsetRows::RowValues: a field outside its row");
        return all[size_t(field)];
    }
    size_t words() const { return size_t(m_width + 63) / 64; }
    quint64 presentWord(const Row &r, size_t word) const;
    Cell cell(const Row &r, int field) const;
    // A row being laid out: its cells added in field order, then written into the arena.
    void startRow();
    void addCell(int field, const Cell &cell);
    void layOut(Row &r);
    void readRow(sqlite3_stmt *st, int first);

    int m_width = 0;
    std::vector<Row> m_rows;
    Arena m_arena;
    Slots m_slots;
    // The row being laid out.
    std::vector<quint64> m_present;
    std::vector<Cell> m_cells;
    std::vector<qint64> m_numbers; // the bytes of its numbers read
    size_t m_total = 0;
};

} // namespace RecordsetRows
