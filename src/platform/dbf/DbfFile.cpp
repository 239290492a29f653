/*
 * Keeps a DBF table in memory as raw header bytes, decoded columns and one block of fixed-length
 * records, and moves it between disk, byte images and typed cell values. load() passes the file's
 * bytes to read(), which parses them, settles the code page and then opens the memo file if an M
 * column exists. Cell access adds the column offset to the start of the record and goes through
 * DbfFieldCodec, or through the memo file for M columns. The live record count is m_count; it
 * enters the header bytes only in toBytes() and writeTo(), so m_header may carry an older one.
 * Columns must come from parsing or create() before records are added.
 */
#include "platform/dbf/DbfFile.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFieldCodec.h"
#include "platform/dbf/DbfRecordSpan.h"

#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/FileFailure.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

using DbfBytes::longWord;
using DbfBytes::putLongWord;
using DbfBytes::putWord;
using DbfBytes::word;

bool fail(QString *reason, const char *text)
{
    if (reason)
        *reason = QString::fromUtf8(text);
    return false;
}

// The name is cut to 10 bytes so that byte 10 stays zero and ends it. A C column spends bytes 16
// and 17 on its width, so 300 (1 * 256 + 44) fits; other types keep one byte for the width and one
// for the decimals. readColumns() must split them the same way.
QByteArray descriptorOf(const DbfColumn &column)
{
    QByteArray bytes(DbfFile::DescriptorSize, '\0');
    const QByteArray name = column.name.toLatin1().left(10);
    std::memcpy(bytes.data(), name.constData(), size_t(name.size()));
    bytes[11] = column.type;
    if (column.type == 'C') {
        putWord(bytes, 16, column.width);
    } else {
        bytes[16] = char(column.width);
        bytes[17] = char(column.decimals);
    }
    return bytes;
}

} // namespace

QString DbfFile::formatMessage(const QString &path)
{
    return QStringLiteral("Файл ") + path + QStringLiteral(" не соответствует формату DBF");
}

bool DbfFile::parse(const QByteArray &bytes, QString *reason)
{
    // Must come first: it sets the count and record length that measure the slice below. With 3
    // records of 20 bytes, 60 bytes are taken and the end byte is left behind.
    if (!parseHeader(bytes, reason))
        return false;
    m_records = bytes.mid(headerLength(), qsizetype(m_count) * m_recordLength);
    return true;
}

bool DbfFile::parse(QByteArray &&bytes, QString *reason)
{
    if (!parseHeader(bytes, reason))
        return false;
    // The records stay where they were read: no second image of a large file.
    const int header = headerLength();
    // parseHeader() has already put its own header into m_header, so the image can be given away
    // here.
    m_records = std::move(bytes);
    m_records.remove(0, header);
    m_records.truncate(qsizetype(m_count) * m_recordLength);
    return true;
}

bool DbfFile::parse(const QByteArray &header, QByteArray &&records, QString *reason)
{
    // The records go along so that the header's count is measured against them and not against
    // what follows the header in its own buffer.
    if (!parseHeader(header, reason, &records))
        return false;
    m_records = std::move(records);
    m_records.truncate(qsizetype(m_count) * m_recordLength);
    return true;
}

bool DbfFile::parseHeader(const QByteArray &bytes, QString *reason, const QByteArray *records)
{
    // The old columns and records go before any check, so a failed parse does not bring the former
    // table back.
    m_columns.clear();
    m_records.clear();
    m_notes.clear();
    m_count = 0;
    if (bytes.size() < HeaderSize)
        return fail(reason, "заголовок файла неполон");
    const int headerLength = word(bytes, 8);
    m_recordLength = word(bytes, 10);
    const quint32 count = longWord(bytes, 4);
    // The least header is 33 bytes, the fixed part and the terminator. The upper bound keeps
    // readColumns() inside the bytes at hand.
    if (headerLength < HeaderSize + 1 || headerLength > bytes.size())
        return fail(reason, "длина заголовка не соответствует файлу");
    // Even a record without columns has its deletion flag, hence at least one byte.
    if (m_recordLength < 1)
        return fail(reason, "длина записи равна нулю");
    m_header = bytes.left(headerLength);
    if (!readColumns(reason))
        return false;
    const DbfRecordSpan span = records ? DbfRecordSpan::of(count, records->constData(), records->size(), m_recordLength)
                                       : DbfRecordSpan::of(count, bytes.constData() + headerLength,
                                                           qint64(bytes.size()) - headerLength, m_recordLength);
    // The count comes from the span, not straight from the header, because record() does no bounds
    // check of its own.
    m_count = span.count;
    m_notes = span.notes;
    m_page = DbfCodePage::pageOfLanguageByte(quint8(m_header.at(DbfCodePage::LanguageByteOffset)));
    return true;
}

bool DbfFile::readColumns(QString *reason)
{
    // An upper bound only, as the terminator may end the list earlier. A header of 97 bytes gives
    // (97 - 32) / 32 = 2 descriptors, the odd byte being the terminator.
    const int count = (headerLength() - HeaderSize) / DescriptorSize;
    // Byte 0 of a record is the deletion flag, so the first column starts at 1.
    int offset = 1;
    for (int i = 0; i < count; ++i) {
        const int at = HeaderSize + i * DescriptorSize;
        if (m_header.at(at) == Terminator)
            break;
        DbfColumn column;
        const char *name = m_header.constData() + at;
        // The name field has 11 bytes and may lack a closing zero, so the search for its end is
        // bounded.
        column.name = QString::fromLatin1(name, qsizetype(strnlen(name, 11)));
        column.type = m_header.at(at + 11);
        if (column.type == 'C') {
            column.width = word(m_header, at + 16);
        } else {
            column.width = quint8(m_header.at(at + 16));
            column.decimals = quint8(m_header.at(at + 17));
        }
        column.offset = offset;
        offset += column.width;
        // Cell access relies on this check. Widths 10 and 8 move the offset from 1 to 11 to 19,
        // which fits a record of 19 bytes and fails one of 18.
        if (offset > m_recordLength)
            return fail(reason, "поля не умещаются в запись");
        m_columns.append(column);
    }
    return true;
}

DbfFile DbfFile::create(const QList<DbfColumn> &columns, CodePage::Page page)
{
    DbfFile file;
    file.m_header = QByteArray(HeaderSize, '\0');
    file.m_header[0] = 0x03;
    bool memo = false;
    int offset = 1;
    // Each column is taken by value because its offset is worked out anew here; offsets given by
    // the caller are ignored.
    for (DbfColumn column : columns) {
        column.offset = offset;
        offset += column.width;
        file.m_header.append(descriptorOf(column));
        file.m_columns.append(column);
        memo = memo || column.type == 'M';
    }
    if (memo) {
        file.m_header[0] = char(0x83); // dBASE III with memo, what every reader knows
        file.m_memo = DbfMemoFile::create(DbfMemoFile::Style::Dbase3);
    }
    file.m_header.append(Terminator);
    // After the loop the offset equals the flag plus all widths: columns of 10 and 8 make a record
    // of 19 bytes.
    file.m_recordLength = offset;
    // Only now is the header complete. The stored length counts the terminator too: 32 + 2 * 32 +
    // 1 = 97 for two columns.
    putWord(file.m_header, 8, int(file.m_header.size()));
    putWord(file.m_header, 10, offset);
    file.setCodePage(page);
    file.setUpdateDate(Clock::today());
    return file;
}

DbfFile DbfFile::emptyCopy() const
{
    DbfFile copy;
    copy.m_header = m_header;
    copy.m_columns = m_columns;
    copy.m_recordLength = m_recordLength;
    copy.m_page = m_page;
    copy.m_sourcePath = m_sourcePath;
    // The new memo file is empty. Record bytes copied over from this table still name blocks of
    // the old memo, so they need setMemo() with that memo, or their texts set again through
    // setValue().
    if (m_memo)
        copy.m_memo = DbfMemoFile::create(m_memo->style());
    return copy;
}

QByteArray DbfFile::toBytes() const
{
    QByteArray bytes;
    bytes.reserve(m_header.size() + m_records.size() + 1);
    bytes.append(m_header);
    // The count is set in the image, since m_header keeps the one it was read or created with.
    putLongWord(bytes, 4, quint32(m_count));
    bytes.append(m_records);
    bytes.append(EndOfFile);
    return bytes;
}

bool DbfFile::writeTo(QIODevice &device) const
{
    QByteArray header = m_header;
    putLongWord(header, 4, quint32(m_count));
    const char end = EndOfFile;
    // The writes run in file order, and the first short one stops the rest.
    return device.write(header) == header.size() && device.write(m_records) == m_records.size()
           && device.write(&end, 1) == 1;
}

bool DbfFile::setStructure(const DbfFile &other)
{
    // The records stay as they are and are addressed by m_recordLength, so only a structure of the
    // same length can be laid over them. The rows, the memo and the notes are kept.
    if (other.m_recordLength != m_recordLength)
        return false;
    m_header = other.m_header;
    m_columns = other.m_columns;
    m_page = other.m_page;
    return true;
}

bool DbfFile::load(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        PendingError::set(FileFailure::NotFound, QStringLiteral("Файл не найден: ") + path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        PendingError::set(file.error() == QFileDevice::PermissionsError ? FileFailure::Access : FileFailure::DeviceIO,
                          file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even after an error, so only the file's error state tells a
    // broken read from a short file.
    if (file.error() != QFileDevice::NoError) {
        PendingError::set(FileFailure::DeviceIO, file.errorString());
        return false;
    }
    return read(std::move(bytes), path);
}

bool DbfFile::read(QByteArray &&bytes, const QString &path, bool headerOnly)
{
    // An empty buffer, not a null pointer: null would make parseHeader() look for records after
    // the header in the image.
    const QByteArray none;
    if (!(headerOnly ? parseHeader(bytes, nullptr, &none) : parse(std::move(bytes)))) {
        PendingError::set(62, formatMessage(path));
        return false;
    }
    m_sourcePath = path;
    // This has to run before the code page note is added, because it clears the notes first.
    if (headerOnly)
        noteRecordsInFile(path);
    // Replaces the page that parseHeader() took from the language byte alone; only here is the
    // path known.
    m_page = DbfCodePage::pageOfTable(m_header, path);
    if (const QString note = DbfCodePage::unreadCpgNote(m_header, path); !note.isEmpty())
        m_notes << note;
    // A failed memo read fails the whole call, although columns and records are already in place
    // by then. The memo is read with headerOnly too.
    return !hasMemoColumns() || readMemo(path);
}

bool DbfFile::readMemo(const QString &path)
{
    const QString memoPath = DbfMemoFile::pathFor(path, memoStyle());
    QFile memo(memoPath);
    if (!memo.open(QIODevice::ReadOnly)) {
        PendingError::set(FileFailure::NotFound, QStringLiteral("Не найден файл примечаний ") + memoPath);
        return false;
    }
    // The style follows from the table's version byte.
    m_memo = DbfMemoFile::fromBytes(memo.readAll(), memoStyle());
    return true;
}

// The records of a file of which only the header was read, by the rule of
// every read; their first bytes are asked for in order, so the file is read
// a slice at a time.
void DbfFile::noteRecordsInFile(const QString &path)
{
    // parseHeader() compared the count with an empty buffer, so its notes do not describe the
    // file.
    m_notes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 length = headerLength();
    QByteArray slice;
    qint64 sliceStart = 0;
    // Offsets count from the first record, not from the start of the file. A request outside the
    // slice loads a new one of up to 1048576 bytes starting there: with records of 100 bytes,
    // record 10485 (at 1048500) is still in the first slice and record 10486 (at 1048600) loads
    // the second.
    const auto byteAt = [&](qint64 at) {
        if (at < sliceStart || at >= sliceStart + slice.size()) {
            sliceStart = at;
            slice = file.seek(length + at) ? file.read(1 << 20) : QByteArray();
            // A failed seek or read answers like the end of the table.
            if (slice.isEmpty())
                return EndOfFile;
        }
        return slice.at(at - sliceStart);
    };
    m_notes = DbfRecordSpan::of(longWord(m_header, 4), file.size() - length, m_recordLength, byteAt).notes;
}

bool DbfFile::save(const QString &path) const
{
    // The memo goes first. If it fails, the table on disk is untouched and no cell names a block
    // that was never written.
    if (m_memo) {
        QSaveFile memo(DbfMemoFile::pathFor(path, m_memo->style()));
        if (!memo.open(QIODevice::WriteOnly) || memo.write(m_memo->bytes()) != m_memo->bytes().size()
            || !memo.commit()) {
            PendingError::set(FileFailure::DeviceIO, memo.errorString());
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        PendingError::set(FileFailure::Access, file.errorString());
        return false;
    }
    if (!writeTo(file) || !file.commit()) {
        PendingError::set(FileFailure::DeviceIO, file.errorString());
        return false;
    }
    return true;
}

void DbfFile::setUpdateDate(const QDate &date)
{
    // The year is one byte counted from 1900: 2024 is stored as 124, and years outside 1900 to
    // 2155 are clamped.
    m_header[1] = char(qBound(0, date.year() - 1900, 255));
    m_header[2] = char(date.month());
    m_header[3] = char(date.day());
}

QDate DbfFile::updateDate() const
{
    // Plain char may be signed: without the casts the byte 130, for 2030, could read as -126.
    return QDate(1900 + quint8(m_header.at(1)), quint8(m_header.at(2)), quint8(m_header.at(3)));
}

void DbfFile::setCodePage(CodePage::Page page)
{
    m_page = page;
    m_header[DbfCodePage::LanguageByteOffset] = char(DbfCodePage::languageByteOf(page));
}

int DbfFile::columnIndex(const QString &name) const
{
    // When names repeat, the first column wins.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DbfFile::sameStructure(const DbfFile &other) const
{
    // Offsets need no comparison, since they follow from the widths in order.
    if (m_recordLength != other.m_recordLength || m_columns.size() != other.m_columns.size())
        return false;
    for (int i = 0; i < m_columns.size(); ++i) {
        const DbfColumn &a = m_columns.at(i);
        const DbfColumn &b = other.m_columns.at(i);
        if (a.name.compare(b.name, Qt::CaseInsensitive) != 0 || a.type != b.type || a.width != b.width
            || a.decimals != b.decimals)
            return false;
    }
    return true;
}

QVariant DbfFile::value(int row, int column) const
{
    // The column index is not checked; a caller starting from a name must first rule out the -1 of
    // columnIndex().
    const DbfColumn &c = m_columns.at(column);
    if (c.type == 'M')
        return memoValue(row, c);
    return DbfFieldCodec::decode(record(row) + c.offset, c, m_page);
}

bool DbfFile::setValue(int row, int column, const QVariant &value, QString *reason)
{
    const DbfColumn &c = m_columns.at(column);
    if (c.type == 'M')
        return setMemoValue(row, c, value);
    return DbfFieldCodec::encode(value, c, m_page, record(row) + c.offset, reason);
}

bool DbfFile::holdsNoNumber(int row, int column, QString *text) const
{
    const DbfColumn &c = m_columns.at(column);
    if (c.type != 'N' && c.type != 'F')
        return false;
    const char *cell = record(row) + c.offset;
    // Blanks and zero bytes are an ordinary Null and do not count. What is left is a filled cell
    // that value() still reads as Null.
    const bool blank = std::all_of(cell, cell + c.width, [](char b) { return b == ' ' || b == '\0'; });
    if (blank || !value(row, column).isNull())
        return false;
    if (text)
        *text = CodePage::decode(QByteArray(cell, c.width).replace('\0', ' ').trimmed(), m_page);
    return true;
}

bool DbfFile::hasMemoColumns() const
{
    for (const DbfColumn &c : m_columns)
        if (c.type == 'M')
            return true;
    return false;
}

DbfMemoFile::Style DbfFile::memoStyle() const
{
    return DbfMemoFile::styleOfVersion(version());
}

bool DbfFile::binaryMemoCells() const
{
    // Visual FoxPro keeps the block number in four bytes, low byte first.
    return version() == 0x30 || version() == 0x31 || version() == 0x32;
}

QVariant DbfFile::memoValue(int row, const DbfColumn &column) const
{
    const QVariant null(QMetaType::fromType<QString>());
    const char *cell = record(row) + column.offset;
    // ok first says whether the cell is binary; in the text case toUInt() then overwrites it. Ten
    // characters ending in "17" give block 17, while a blank cell fails to convert and reads as
    // Null.
    bool ok = binaryMemoCells() && column.width == 4;
    const quint32 block = ok ? qFromLittleEndian<quint32>(cell) : QByteArray(cell, column.width).trimmed().toUInt(&ok);
    if (!ok || !m_memo)
        return null;
    const QByteArray text = m_memo->text(block);
    return text.isEmpty() ? null : QVariant(CodePage::decode(text, m_page));
}

bool DbfFile::setMemoValue(int row, const DbfColumn &column, const QVariant &value)
{
    char *cell = record(row) + column.offset;
    const bool binary = binaryMemoCells() && column.width == 4;
    // The cleared cell is already the stored form of Null, so an empty text needs no block. Its
    // former text stays in the memo file.
    std::fill_n(cell, column.width, binary ? '\0' : ' ');
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.isEmpty())
        return true;
    if (!m_memo)
        m_memo = DbfMemoFile::create(memoStyle());
    // This grows the memo, not m_records, so the cell pointer stays good.
    const quint32 block = m_memo->append(CodePage::encode(text, m_page));
    if (binary) {
        qToLittleEndian<quint32>(block, cell);
        return true;
    }
    const QByteArray number = QByteArray::number(block);
    const int width = std::min(column.width, int(number.size()));
    // Text block numbers are right-aligned: 17 in a cell of 10 leaves eight blanks and puts its
    // digits at offset 8.
    std::copy_n(number.constData() + number.size() - width, width, cell + column.width - width);
    return true;
}

int DbfFile::appendBlankRecord()
{
    // The buffer may move, so pointers got from record() earlier must not be used after this.
    m_records.append(qsizetype(m_recordLength), ' '); // in place: no record of its own first
    const int row = m_count++;
    for (const DbfColumn &c : std::as_const(m_columns)) {
        if (c.type == 'L' && c.width > 0)
            record(row)[c.offset] = '?';
        else if (c.type == 'M' && c.width == 4 && binaryMemoCells())
            std::fill_n(record(row) + c.offset, 4, '\0');
    }
    return row;
}

void DbfFile::appendRecord(const char *bytes)
{
    // The caller's bytes must be laid out by the same columns; nothing is converted.
    m_records.append(bytes, m_recordLength);
    ++m_count;
}

void DbfFile::removeDeletedRecords()
{
    // Packs in place and keeps the order. With row 1 of 0 to 3 deleted, row 2 moves to 1, row 3 to
    // 2, and 3 remain; row numbers held by callers shift likewise. kept never passes row, so no
    // unread record is overwritten.
    int kept = 0;
    for (int row = 0; row < m_count; ++row) {
        if (isDeleted(row))
            continue;
        if (kept != row)
            std::memmove(record(kept), record(row), size_t(m_recordLength));
        ++kept;
    }
    m_count = kept;
    m_records.truncate(qsizetype(kept) * m_recordLength);
}

void DbfFile::clearRecords()
{
    // clear() would give the memory back; resize(0) keeps it.
    m_records.resize(0);
    m_count = 0;
}

bool DbfFile::writeRecordsTo(QIODevice &device) const
{
    return device.write(m_records) == m_records.size();
}

void DbfFile::reserve(int records)
{
    // The record length must be set already. Widening comes before the product, as 30000000
    // records of 100 bytes exceed an int.
    m_records.reserve(qsizetype(records) * m_recordLength);
}
