/*
 * Finds records of a DBF file by the text of one column and decodes only those. rowsWhere() has
 * the column indexed on its first look-up and keeps the index, which holds row numbers for records
 * in memory and byte offsets for records left in the file. In the second case m_records supplies
 * the layout and serves as a buffer for one record, and the header length noted while indexing
 * turns an offset back into a record number.
 */
#include "archive/disk/DiskFileRecords.h"

#include "archive/dbf/DbfTables.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfFieldCodec.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"

namespace mdlReadWrite {

namespace {

// Records read at a time while a column is indexed: a few megabytes.
constexpr qint64 ChunkBytes = 4 << 20;

} // namespace

DiskFileRecords::DiskFileRecords(DbfFile records, Recordset &structure)
    : m_records(std::move(records)), m_structure(structure)
{
}

DiskFileRecords::DiskFileRecords(const QString &path, DbfFile layout, Recordset &structure)
    : m_records(std::move(layout)), m_structure(structure), m_file(path), m_inFile(true)
{
}

DiskFileRecords::Index DiskFileRecords::indexOf(int column) const
{
    // Records are filed under the text of their value; null and unset ones are left out, so no
    // look-up returns them.
    Index byText;
    for (int row = 0; row < m_records.recordCount(); ++row) {
        if (m_records.isDeleted(row))
            continue;
        const QVariant key = m_records.value(row, column);
        if (!DbTypes::isNullOrUnset(key))
            byText[key.toString()] << row;
    }
    return byText;
}

// The records the header counts, as far as the file holds them, deleted
// ones left out, as a copy of the whole file would keep them.
DiskFileRecords::Index DiskFileRecords::indexOfFile(int column)
{
    Index byText;
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
        return byText;
    const QByteArray head = m_file.peek(DbfFile::HeaderSize);
    const int recordLength = m_records.recordLength();
    // Column offsets come from the layout, so a file with another record length would be cut in
    // the wrong places; it gives an empty index instead.
    if (head.size() < DbfFile::HeaderSize || DbfBytes::word(head, 10) != recordLength)
        return byText;
    const DbfColumn &key = m_records.columns().at(column);
    m_headerLength = DbfBytes::word(head, 8);
    qint64 offset = m_headerLength;
    // As every read takes them (DbfRecordSpan): the records counted, as far
    // as the file holds them, up to a record that begins with the end byte.
    qint64 left = std::min<qint64>(DbfBytes::longWord(head, 4), (m_file.size() - offset) / recordLength);
    // Whole records only: at 100 bytes each, a chunk takes 41943 of them. The lower bound of 1
    // keeps a record longer than a chunk readable.
    const qint64 perChunk = std::max<qint64>(1, ChunkBytes / recordLength);
    for (bool more = left > 0 && m_file.seek(offset); more;) {
        const QByteArray chunk = m_file.read(std::min(perChunk, left) * recordLength);
        // The division drops an incomplete record at the end of a short read.
        const qint64 records = chunk.size() / recordLength;
        left -= records;
        // The offset advances in the loop header, so a deleted record skipped by continue still
        // counts towards the position of the next one.
        for (qint64 r = 0; r < records; ++r, offset += recordLength) {
            const char *record = chunk.constData() + r * recordLength;
            if (*record == DbfFile::EndOfFile)
                return byText;
            if (*record == DbfFile::DeletedFlag)
                continue;
            const QVariant text = DbfFieldCodec::decode(record + key.offset, key, m_records.codePage());
            if (!DbTypes::isNullOrUnset(text))
                byText[text.toString()] << offset;
        }
        // A read that brings no whole record ends the loop even though records are still due;
        // otherwise it would never finish.
        more = records > 0 && left > 0;
    }
    return byText;
}

bool DiskFileRecords::readRecord(qint64 offset, QByteArray &bytes)
{
    bytes.resize(m_records.recordLength());
    // The file may have changed since it was indexed, so a short read, a deleted mark or the end
    // byte rejects the record.
    return m_file.seek(offset) && m_file.read(bytes.data(), bytes.size()) == bytes.size()
           && bytes.at(0) != DbfFile::DeletedFlag && bytes.at(0) != 0x1A;
}

std::unique_ptr<Recordset> DiskFileRecords::rowsWhere(const QString &column, const QString &value)
{
    const int index = m_records.columnIndex(column);
    if (index < 0) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(column));
        return nullptr;
    }
    auto found = m_indexes.find(index);
    if (found == m_indexes.end())
        found = m_indexes.insert(index, m_inFile ? indexOfFile(index) : indexOf(index));
    auto rows = m_structure.emptyInMemory(Recordset::Snapshot);
    QVector<QVariant> values;
    QByteArray bytes;
    // A text that is not in the index gives no rows, and the caller gets an empty recordset, not
    // null.
    for (qint64 at : found->value(value)) {
        if (!m_inFile) {
            DbfTables::RecordValues(m_records, int(at), values);
        } else {
            if (!readRecord(at, bytes))
                continue;
            m_records.clearRecords();
            m_records.appendRecord(bytes.constData());
            // The buffer's only record is row 0, so the real number is passed separately: offset
            // 521 with a header of 321 and records of 100 bytes gives 200 / 100 + 1 = 3.
            DbfTables::RecordValues(m_records, 0, values, int((at - m_headerLength) / m_records.recordLength()) + 1);
        }
        rows->appendRow(std::move(values));
    }
    return rows;
}

} // namespace mdlReadWrite
