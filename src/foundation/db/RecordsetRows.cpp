// The rows a recordset holds: the arena of the rows as read and the values
// made of them (see RecordsetRows.h). Rows are read through sqlite3_column_*.
#include "foundation/db/RecordsetRows.h"

#include "foundation/db/DbTypes.h"

#include <QtAlgorithms>

#include <algorithm>

namespace RecordsetRows {

namespace {

// The least a new chunk holds; a larger request gets a chunk of exactly its own size.
constexpr size_t kChunkSize = 64 * 1024;
constexpr size_t kSpareBytes = 1024 * 1024;

} // namespace

// Hands out bytes one after another from the last chunk. With 65000 bytes used in a chunk of
// 65536, a request for 1000 starts a new chunk and the remaining 536 stay unused. The bytes are
// not initialised, and earlier ones stay where they are, because growing m_chunks moves only the
// owning pointers.
Arena::Place Arena::take(size_t size)
{
    if (m_chunks.empty() || m_used + size > m_chunks.back().capacity) {
        Chunk chunk;
        // Only the last spare is tried; if it is too small it stays for a later request.
        if (!m_spares.empty() && m_spares.back().capacity >= size) {
            chunk = std::move(m_spares.back());
            m_spares.pop_back();
        } else {
            chunk.capacity = std::max(kChunkSize, size);
            chunk.bytes.reset(new char[chunk.capacity]);
        }
        m_chunks.push_back(std::move(chunk));
        m_used = 0;
    }
    const Place at {qint32(m_chunks.size() - 1), quint32(m_used), quint32(size)};
    m_used += size;
    return at;
}

const Arena::Chunk &Arena::chunkOf(const Place &at) const
{
    // A default place has a negative chunk and ends the program here, so callers holding a row
    // test r.read.chunk first.
    if (at.chunk < 0 || size_t(at.chunk) >= m_chunks.size()
        || size_t(at.offset) + at.size > m_chunks[size_t(at.chunk)].capacity)
        qFatal("RecordsetRows::Arena: a place outside the arena");
    return m_chunks[size_t(at.chunk)];
}

std::span<char> Arena::bytes(const Place &at)
{
    return {const_cast<Chunk &>(chunkOf(at)).bytes.get() + at.offset, at.size};
}

std::span<const char> Arena::bytes(const Place &at) const
{
    return {chunkOf(at).bytes.get() + at.offset, at.size};
}

// Makes every place handed out so far invalid, but keeps chunks up to kSpareBytes for the next
// rows. With chunks of 64 KiB that is 16; the rest are freed.
void Arena::clear()
{
    size_t kept = 0;
    for (const Chunk &c : m_spares)
        kept += c.capacity;
    for (Chunk &c : m_chunks) {
        if (kept + c.capacity > kSpareBytes)
            break;
        kept += c.capacity;
        m_spares.push_back(std::move(c));
    }
    m_chunks.clear();
    m_used = 0;
}

Slots::Place Slots::take(size_t width)
{
    if (m_blocks.empty() || m_blocks.back().used + width > m_blocks.back().size) {
        // Blocks double in rows up to about 4096 slots, so a single changed row costs only its own
        // slots. For a width of 10 the blocks hold 1, 2, 4 and so on to 256 rows, then 409 each. A
        // row wider than 4096 gets a block to itself.
        const size_t most = std::max<size_t>(1, 4096 / std::max<size_t>(1, width));
        const size_t rows = m_blocks.empty() ? 1 : std::min(most, m_blocks.back().rows * 2);
        Block &b = m_blocks.emplace_back();
        b.rows = rows;
        b.size = rows * width;
        b.slots.reset(new Slot[b.size]);
    }
    Block &b = m_blocks.back();
    const Place p {qint32(m_blocks.size() - 1), quint32(b.used)};
    b.used += width;
    return p;
}

std::span<Slots::Slot> Slots::of(const Place &p, size_t width)
{
    const std::span<const Slot> all = std::as_const(*this).of(p, width);
    return {const_cast<Slot *>(all.data()), all.size()};
}

std::span<const Slots::Slot> Slots::of(const Place &p, size_t width) const
{
    if (p.block < 0 || size_t(p.block) >= m_blocks.size() || p.at + width > m_blocks[size_t(p.block)].size)
        qFatal("RecordsetRows::Slots: a place outside the slots");
    return {m_blocks[size_t(p.block)].slots.get() + p.at, width};
}

// Rows hold places in the arena and the slots, so all three must be emptied together.
void RowValues::clear()
{
    m_rows.clear();
    m_arena.clear();
    m_slots.clear();
}

quint64 RowValues::presentWord(const Row &r, size_t word) const
{
    const std::span<const char> bytes = m_arena.bytes(r.read).subspan(word * sizeof(quint64), sizeof(quint64));
    quint64 bits = 0;
    // Rows start at any byte offset in a chunk, so the word is copied out rather than read through
    // a possibly misaligned pointer.
    std::memcpy(&bits, bytes.data(), sizeof bits);
    return bits;
}

// Answers from the row as read and does not look at kept values, unlike isNull(). The cell points
// into the arena, so it is good only until clear().
Cell RowValues::cell(const Row &r, int field) const
{
    if (r.read.chunk < 0)
        return {};
    // The row's values that are not Null are kept in the order of their
    // fields; a bit for each field tells which, and the bits before it where.
    const size_t word = size_t(field >> 6);
    const quint64 bits = presentWord(r, word);
    if (!(bits >> (field & 63) & 1))
        return {};
    // The rank is the number of values before this one. If fields 0, 2 and 5 are present, the bits
    // are 37; for field 5 the mask 31 leaves 5, which has two bits set, so the rank is 2.
    size_t rank = size_t(qPopulationCount(bits & ((quint64(1) << (field & 63)) - 1)));
    for (size_t w = 0; w < word; ++w)
        rank += size_t(qPopulationCount(presentWord(r, w)));
    const std::span<const char> row = m_arena.bytes(r.read);
    const size_t presentBytes = words() * sizeof(quint64);
    const size_t count = r.count;
    const std::span<const char> ends = row.subspan(presentBytes, count * sizeof(quint32));
    const std::span<const char> types = row.subspan(presentBytes + ends.size(), count);
    const std::span<const char> values = row.subspan(presentBytes + ends.size() + count);
    quint32 start = 0, end = 0;
    // Only ends are stored: a value starts where the one before it ends, and the first at 0.
    if (rank > 0)
        std::memcpy(&start, ends.subspan((rank - 1) * sizeof(quint32), sizeof start).data(), sizeof start);
    std::memcpy(&end, ends.subspan(rank * sizeof(quint32), sizeof end).data(), sizeof end);
    if (rank >= count || start > end || end > values.size())
        qFatal("RecordsetRows::RowValues: a value outside its row");
    return {types[rank], values.subspan(start, end - start).data(), int(end - start)};
}

bool RowValues::isNull(int row, int field) const
{
    const Row &r = m_rows.at(size_t(row));
    // A kept value overrides the one read, even when the kept one is Null.
    if (const std::optional<QVariant> *v = keptValue(r, field))
        return DbTypes::isNullOrUnset(**v);
    return r.read.chunk < 0 || !(presentWord(r, size_t(field >> 6)) >> (field & 63) & 1);
}

// One bit for each field, laid out like a row's presence words so that allNull() can compare 64
// fields at once. Field 70 sets bit 6 of word 1; fields out of range are ignored.
std::vector<quint64> RowValues::fieldMask(const QList<int> &fields) const
{
    std::vector<quint64> mask(words(), 0);
    for (int f : fields)
        if (f >= 0 && f < m_width)
            mask[size_t(f >> 6)] |= quint64(1) << (f & 63);
    return mask;
}

// True when every field in the mask is Null, and so also for an empty mask. Rows without kept
// values are tested a word at a time; the others need isNull() for each field, as a kept value may
// differ from its presence bit.
bool RowValues::allNull(int row, const std::vector<quint64> &mask) const
{
    const Row &r = m_rows.at(size_t(row));
    if (!keeps(r) && r.read.chunk < 0)
        return true;
    for (size_t w = 0, n = std::min(mask.size(), words()); w < n; ++w) {
        if (!mask[w])
            continue;
        if (!keeps(r)) {
            if (presentWord(r, w) & mask[w])
                return false;
            continue;
        }
        // Clearing the lowest set bit each time visits just the masked fields: bits 10100 give
        // field 2, then field 4.
        for (quint64 bits = mask[w]; bits; bits &= bits - 1)
            if (!isNull(row, int(w * 64) + qCountTrailingZeroBits(bits)))
                return false;
    }
    return true;
}

void RowValues::set(int row, int field, const QVariant &value)
{
    slot(m_rows.at(size_t(row)), field) = value;
}

void RowValues::append(QVector<QVariant> &&values)
{
    Row &r = m_rows.emplace_back();
    r.kept = m_slots.take(size_t(m_width));
    const std::span<std::optional<QVariant>> all = m_slots.of(r.kept, size_t(m_width));
    // Every slot is filled, since this row has no read bytes to fall back on. A short list is
    // padded with Null and surplus values are dropped.
    for (int i = 0; i < m_width; ++i)
        all[size_t(i)].emplace(i < values.size() ? std::move(values[i]) : QVariant());
}

// Resets the working state that addCell() fills and layOut() writes out, so it must come first for
// each row.
void RowValues::startRow()
{
    m_present.assign(words(), 0);
    m_cells.clear();
    m_total = 0;
}

// Fields must come in ascending order, because cell() finds a value by counting the presence bits
// before it. The cell's data is not copied here and must stay valid until layOut().
void RowValues::addCell(int field, const Cell &cell)
{
    if (cell.type == SQLITE_NULL)
        return;
    m_present[size_t(field >> 6)] |= quint64(1) << (field & 63);
    m_cells.push_back(cell);
    m_total += size_t(cell.size);
}

// Writes the gathered cells as one block: presence words, the end of each value, a type byte for
// each, then the values. For three fields holding an integer, Null and a text of 5 bytes, that is
// 8 + 8 + 2 + 13 = 31 bytes, with ends 8 and 13.
void RowValues::layOut(Row &r)
{
    const size_t presentBytes = words() * sizeof(quint64);
    const size_t count = m_cells.size();
    r.count = quint32(count);
    r.read = {};
    if (count == 0)
        return; // all Null
    const Arena::Place at = m_arena.take(presentBytes + count * (sizeof(quint32) + 1) + m_total);
    const std::span<char> row = m_arena.bytes(at);
    std::memcpy(row.data(), m_present.data(), presentBytes);
    const std::span<char> ends = row.subspan(presentBytes, count * sizeof(quint32));
    const std::span<char> types = row.subspan(presentBytes + ends.size(), count);
    const std::span<char> values = row.subspan(presentBytes + ends.size() + count);
    quint32 used = 0;
    for (size_t k = 0; k < count; ++k) {
        const Cell &c = m_cells[k];
        // An empty blob comes from SQLite with a null pointer, which memcpy must not be given even
        // for no bytes.
        if (c.size)
            std::memcpy(values.subspan(used, size_t(c.size)).data(), c.data, size_t(c.size));
        used += quint32(c.size);
        std::memcpy(ends.subspan(k * sizeof(quint32), sizeof used).data(), &used, sizeof used);
        types[k] = char(c.type);
    }
    r.read = at;
}

// Each column is asked for through sqlite3_column_*: its storage class, then
// its value in that class. Texts and blobs are copied before the statement steps on.
void RowValues::readRow(sqlite3_stmt *st, int first)
{
    startRow();
    // Sized before the loop because cells point into it; growing it later would leave those
    // pointers dangling.
    m_numbers.resize(size_t(m_width));
    for (int i = 0; i < m_width; ++i) {
        const int column = first + i;
        Cell cell;
        // The type is asked for before the value, since fetching a value may convert the column
        // and leave its type undefined.
        cell.type = sqlite3_column_type(st, column);
        qint64 &number = m_numbers[size_t(i)];
        switch (cell.type) {
        case SQLITE_NULL:
            // Goes on to the next column, leaving this field's presence bit clear.
            continue;
        case SQLITE_INTEGER:
            number = sqlite3_column_int64(st, column);
            cell.data = reinterpret_cast<const char *>(&number);
            cell.size = sizeof number;
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(st, column);
            std::memcpy(&number, &d, sizeof d);
            cell.data = reinterpret_cast<const char *>(&number);
            cell.size = sizeof d;
            break;
        }
        case SQLITE_TEXT:
            // The text is fetched before its length, so that the bytes counted are those of the
            // UTF-8 form.
            cell.data = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
            cell.size = sqlite3_column_bytes(st, column);
            break;
        default:
            cell.data = static_cast<const char *>(sqlite3_column_blob(st, column));
            cell.size = sqlite3_column_bytes(st, column);
            break;
        }
        addCell(i, cell);
    }
}

// The statement must be standing on a row; its column number first becomes field 0.
void RowValues::appendRead(sqlite3_stmt *st, int first)
{
    readRow(st, first);
    layOut(m_rows.emplace_back());
}

// Adds rows whose values are not there yet; fillRead() or fillNull() supplies them later and
// clears the flag.
void RowValues::appendPending(qsizetype count)
{
    m_rows.resize(m_rows.size() + size_t(count));
    for (auto r = m_rows.end() - count; r != m_rows.end(); ++r)
        r->pending = true;
}

// Gives the row a new place in the arena; bytes from an earlier read stay unused until clear().
// Kept values are left alone and still come first in isNull().
void RowValues::fillRead(int row, sqlite3_stmt *st, int first)
{
    readRow(st, first);
    Row &r = m_rows.at(size_t(row));
    layOut(r);
    r.pending = false;
}

// Settles a row without a statement: with no place in the arena, every field that has no kept
// value is Null.
void RowValues::fillNull(int row)
{
    Row &r = m_rows.at(size_t(row));
    r.read = {};
    r.count = 0;
    r.pending = false;
}

} // namespace RecordsetRows
