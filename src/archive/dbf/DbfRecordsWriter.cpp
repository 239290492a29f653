/*
 * Writes a DBF file from rowsets that arrive one after another, holding at most one slice of
 * encoded records. The order is open, then append as often as needed, then finish. The header goes
 * out first and is written again by finish with the final record count, followed by the end byte
 * and the memo file if the table has one. Unlike a write through a temporary file, the target is
 * truncated as soon as it is opened.
 */
#include "archive/dbf/DbfRecordsWriter.h"

#include "archive/dbf/DbfFileIO.h"
#include "archive/dbf/DbfTables.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfMemoFile.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/FileFailure.h"

bool DbfRecordsWriter::open(const QString &structurePath, const QString &target, bool joinParts)
{
    close();
    DbfFile head;
    if (!DbfTables::OutputStructure(structurePath, joinParts, m_out, head))
        return false;
    m_header = head.headerBytes();
    m_written = 0;
    // The field mapping belongs to the previous structure and must be found again.
    m_from.clear();
    m_file.setFileName(target);
    for (;;) {
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return writeAt(0, m_header);
        PendingError::set(FileFailure::DeviceIO, m_file.errorString());
        const bool retry = ErrorHandle::HandleFileError(QStringLiteral(" записи в файл ") + target) == ErrorHandle::Retry;
        PendingError::clear();
        if (!retry)
            return false;
    }
}

bool DbfRecordsWriter::writeAt(qint64 at, const QByteArray &bytes)
{
    for (;;) {
        // Seeking on each try makes a retry overwrite whatever part of the bytes the failed try
        // left.
        if (m_file.seek(at) && m_file.write(bytes) == bytes.size())
            return true;
        PendingError::set(m_file.error() == QFileDevice::ResourceError ? FileFailure::DiskFull : FileFailure::DeviceIO,
                          m_file.errorString());
        const bool retry =
            ErrorHandle::HandleFileError(QStringLiteral(" записи в файл ") + m_file.fileName()) == ErrorHandle::Retry;
        PendingError::clear();
        if (!retry)
            return false;
        m_file.unsetError();
    }
}

bool DbfRecordsWriter::append(const Recordset &rows)
{
    if (!isOpen())
        return false;
    // Found with the first rows and reused for later calls, which are therefore read by the same
    // mapping.
    if (m_from.isEmpty())
        m_from = DbfTables::SourceFields(m_out, rows);
    const int count = rows.recordCount();
    for (int first = 0; first < count; first += DbfFileIO::SliceRecords) {
        m_out.clearRecords();
        const int end = std::min(count, first + DbfFileIO::SliceRecords);
        for (int position = first; position < end; ++position)
            if (!DbfTables::AppendRecord(m_out, rows, position, m_from, m_written + position + 1, m_file.fileName()))
                return false;
        // The place is computed, not taken from the file position: with a header of 97 bytes,
        // records of 50 and 300 written before, the slice at 256 starts at 97 + 556 * 50 = 27897.
        const qint64 at = m_header.size() + qint64(m_written + first) * m_out.recordLength();
        const QByteArray records =
            QByteArray::fromRawData(m_out.record(0), qsizetype(m_out.recordCount()) * m_out.recordLength());
        if (!writeAt(at, records))
            return false;
    }
    m_out.clearRecords();
    // Advances only after all slices are written; a failed call leaves the count as it was.
    m_written += count;
    return true;
}

bool DbfRecordsWriter::finish()
{
    if (!isOpen())
        return false;
    DbfBytes::putLongWord(m_header, 4, quint32(m_written));
    const qint64 end = m_header.size() + qint64(m_written) * m_out.recordLength();
    // The flush brings out failures of buffered writes while they can still change the result.
    const bool written = writeAt(0, m_header) && writeAt(end, QByteArray(1, DbfFile::EndOfFile)) && m_file.flush();
    const QString path = m_file.fileName();
    m_file.close();
    if (!written)
        return false;
    if (!m_out.memo())
        return true;
    const QString memo = DbfMemoFile::pathFor(path, m_out.memo()->style());
    return DbfFileIO::writeWhole(memo, m_out.memo()->bytes(), QStringLiteral(" записи в файл ") + memo);
}

// Without finish before it, this leaves the file with no end byte, final count or memo file.
void DbfRecordsWriter::close()
{
    if (m_file.isOpen())
        m_file.close();
}
