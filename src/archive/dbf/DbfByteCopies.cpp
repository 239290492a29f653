/*
 * Rewrites a DBF image with another column layout by working on its raw bytes, without decoding a
 * cell. Each entry point first has readLayout check the header against the data, then makes new
 * descriptors from the old ones, carries over the rest of the header and takes the undeleted
 * records from eachKeptRecord. Splitting and joining change only descriptors, since the parts of a
 * long column lie side by side in the record; cutting and widening also rearrange record bytes.
 * The date, count and lengths are stamped last, once the number of kept records is known.
 */
#include "archive/dbf/DbfByteCopies.h"

#include "archive/dbf/DbfLongFieldNames.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfRecordSpan.h"

#include <cstring>

namespace DbfByteCopies {

namespace {

constexpr int HeaderSize = DbfFile::HeaderSize;
constexpr int DescriptorSize = DbfFile::DescriptorSize;

using DbfBytes::putLongWord;
using DbfBytes::putWord;
using DbfBytes::word;

// The layout of the source: header length H, record length R, descriptors n.
struct Layout
{
    int headerLength = 0;
    // Counts the deletion flag in byte 0 too, so the first column starts at byte 1.
    int recordLength = 0;
    int descriptors = 0;
};

// Must succeed before descriptorAt or eachKeptRecord is used: the checks here keep their pointers
// inside the source.
Failure readLayout(const QByteArray &source, Layout &layout)
{
    if (source.size() < HeaderSize)
        return PastEndOfFile;
    layout.headerLength = word(source, 8);
    layout.recordLength = word(source, 10);
    if (layout.headerLength < HeaderSize || layout.recordLength < 1)
        return OutOfRange;
    // The division drops what is not a whole descriptor: a header of 97 bytes gives (97 - 32) / 32
    // = 2 descriptors and leaves one byte for copyHeaderRest.
    layout.descriptors = (layout.headerLength - HeaderSize) / DescriptorSize;
    if (HeaderSize + qint64(layout.descriptors) * DescriptorSize > source.size())
        return PastEndOfFile;
    if (layout.headerLength > source.size())
        return PastEndOfFile;
    return None;
}

// Points into the source itself, so it holds only while those bytes stay unchanged; i must be
// below layout.descriptors.
const char *descriptorAt(const QByteArray &source, int i)
{
    return source.constData() + HeaderSize + i * DescriptorSize;
}

QString nameOf(const char *descriptor)
{
    // A name that fills all 11 bytes has no zero after it, hence the bounded length.
    return QString::fromLatin1(descriptor, qsizetype(strnlen(descriptor, 11)));
}

// A nonzero high byte means a width of at least 256, which is more than one part can hold.
bool isLongText(const char *descriptor)
{
    return descriptor[11] == 'C' && descriptor[17] != 0;
}

// Low byte at 16, high byte at 17: a width of 600 is stored as 88 and 2, since 2 * 256 + 88 = 600.
int longWidth(const char *descriptor)
{
    return quint8(descriptor[17]) * 256 + quint8(descriptor[16]);
}

// Only for type "C" does byte 17 belong to the width; for the other types it is left out, or the
// record positions summed from the widths would be wrong.
int fieldWidth(const char *descriptor)
{
    return descriptor[11] == 'C' ? longWidth(descriptor) : quint8(descriptor[16]);
}

// The bytes between the last descriptor and the header length (the terminator).
void copyHeaderRest(const QByteArray &source, const Layout &layout, QByteArray &target)
{
    const int from = HeaderSize + layout.descriptors * DescriptorSize;
    target.append(source.constData() + from, layout.headerLength - from);
}

// Calls keep(record) for every record that the header counts, as far as the
// data holds it, that is not marked deleted; the count of such records. What
// disagrees with the header goes to notes.
template<typename Keep>
int eachKeptRecord(const QByteArray &source, const Layout &layout, QStringList &notes, Keep keep)
{
    const char *data = source.constData() + layout.headerLength;
    const DbfRecordSpan span = DbfRecordSpan::of(DbfBytes::longWord(source, 4), data,
                                                 source.size() - layout.headerLength, layout.recordLength);
    notes = span.notes;
    int count = 0;
    for (int i = 0; i < span.count; ++i) {
        const char *record = data + qsizetype(i) * layout.recordLength;
        // The first byte of a record is its deletion flag.
        if (*record == '*')
            continue;
        keep(record);
        ++count;
    }
    return count;
}

// The header of a copy dated today, with its records and lengths.
void stampHeader(QByteArray &bytes, const QDate &today, int records, int headerLength, int recordLength)
{
    char *header = bytes.data();
    // The year is one byte counted from 1900, so 2024 is stored as 124.
    header[1] = char(qBound(0, today.year() - 1900, 255));
    header[2] = char(today.month());
    header[3] = char(today.day());
    putLongWord(bytes, 4, quint32(records));
    putWord(bytes, 8, headerLength);
    putWord(bytes, 10, recordLength);
}

// Called last, with result.records already set: it adds the end byte, then puts the source's first
// 32 bytes in place and stamps the new values over them.
void finish(Result &result, const QByteArray &source, const QDate &today, int headerLength, int recordLength)
{
    result.bytes.append(char(0x1A));
    std::memcpy(result.bytes.data(), source.constData(), HeaderSize);
    stampHeader(result.bytes, today, result.records, headerLength, recordLength);
}

Result failed(Failure failure)
{
    Result result;
    result.failure = failure;
    return result;
}

} // namespace

namespace {

// The header of the split copy: the descriptors with the part columns after
// each long one and the rest of the header; its length in headerLength.
Failure splitHeader(const QByteArray &source, const Layout &layout, QByteArray &header, int &headerLength,
                    QList<LongField> &tooLong)
{
    header.append(source.constData(), HeaderSize);
    headerLength = layout.headerLength;
    for (int i = 0; i < layout.descriptors; ++i) {
        const char *descriptor = descriptorAt(source, i);
        if (!isLongText(descriptor)) {
            header.append(descriptor, DescriptorSize);
            continue;
        }
        const int width = longWidth(descriptor);
        // The base and nine parts hold 2,550 characters; a wider column is handed back in tooLong
        // so the caller can name it.
        if (width > DbfUtilities::MaxLongWidth) {
            tooLong.append({nameOf(descriptor), width});
            return TooLongField;
        }
        // The first 255 characters keep the column's own name; type and other descriptor bytes are
        // inherited by the parts made from this copy.
        QByteArray part(descriptor, DescriptorSize);
        part[16] = char(DbfUtilities::PartWidth);
        part[17] = 0;
        header.append(part);
        const QString base = nameOf(descriptor);
        // The parts share out what the base leaves: width 600 gives a base of 255 and parts of 255
        // and 90, so the header grows by 2 * 32 = 64 bytes.
        for (int n = 1, rest = width - DbfUtilities::PartWidth; rest > 0; ++n, rest -= DbfUtilities::PartWidth) {
            const QByteArray name = DbfUtilities::LongFieldPartName(base, n).toLatin1().left(10);
            // All 11 name bytes are cleared first, so no letters of the previous name remain after
            // a shorter one and the tenth character is followed by a zero.
            std::memset(part.data(), 0, 11);
            std::memcpy(part.data(), name.constData(), size_t(name.size()));
            part[16] = char(std::min(rest, DbfUtilities::PartWidth));
            header.append(part);
            headerLength += DescriptorSize;
        }
    }
    // The header length is stored in a 16-bit word, so a longer header could not be described.
    if (headerLength > 0xFFFF)
        return OutOfRange;
    copyHeaderRest(source, layout, header);
    return None;
}

} // namespace

// Records are copied as they are, because the widths of the base and its parts add up to the old
// width. With headerOnly the copy has no records and a count of 0.
Result splitLongFields(const QByteArray &source, bool headerOnly, const QDate &today)
{
    Layout layout;
    if (const Failure failure = readLayout(source, layout))
        return failed(failure);
    Result result;
    result.bytes.reserve(source.size() + 32 * 40);
    int headerLength = 0;
    if (const Failure failure = splitHeader(source, layout, result.bytes, headerLength, result.longFields)) {
        result.failure = failure;
        // The descriptors made before the failure are dropped; longFields stays to tell which
        // column was too wide.
        result.bytes.clear();
        return result;
    }
    if (!headerOnly)
        result.records = eachKeptRecord(source, layout, result.notes,
                                        [&](const char *record) { result.bytes.append(record, layout.recordLength); });
    finish(result, source, today, headerLength, layout.recordLength);
    return result;
}

// Until both header steps have succeeded the source is only read, so a failure leaves its bytes as
// they were.
Split splitLongFieldsInPlace(QByteArray &&source, bool headerOnly, const QDate &today)
{
    Split split;
    Layout layout;
    if ((split.failure = readLayout(source, layout)))
        return split;
    int headerLength = 0;
    if ((split.failure = splitHeader(source, layout, split.header, headerLength, split.longFields)))
        return split;
    // The parts of a long column take its bytes of each record: the records
    // stay where they were read, only the deleted ones are left out.
    char *kept = source.data() + layout.headerLength;
    if (!headerOnly)
        split.count = eachKeptRecord(source, layout, split.notes, [&](const char *record) {
            // Kept records move down over deleted ones: with the second of three deleted, the
            // third lands in the second's place. The write position never passes the record being
            // read, so records still to come are intact.
            if (record != kept)
                std::memmove(kept, record, size_t(layout.recordLength));
            kept += layout.recordLength;
        });
    // The tail goes before the header is removed from the front, because the length kept is
    // counted from the start of the file. With headerOnly the count is 0 and no record bytes
    // remain.
    source.truncate(layout.headerLength + qsizetype(split.count) * layout.recordLength);
    source.remove(0, layout.headerLength);
    split.records = std::move(source);
    stampHeader(split.header, today, split.count, headerLength, layout.recordLength);
    return split;
}

// Keeps the first 255 characters of each long column and copies each record as the stretches
// between the parts cut out. A column of 600 followed by one of 10 gives the stretches (0, 256)
// and (601, 10), so a record of 611 bytes becomes 266.
Result cutLongFields(const QByteArray &source, bool headerOnly, const QDate &today)
{
    Layout layout;
    if (const Failure failure = readLayout(source, layout))
        return failed(failure);
    Result result;
    result.bytes.append(source.constData(), HeaderSize);
    QList<QPair<int, int>> segments; // start and length of the record bytes kept
    int segmentStart = 0;
    int position = 1;
    for (int i = 0; i < layout.descriptors; ++i) {
        const char *descriptor = descriptorAt(source, i);
        const int width = fieldWidth(descriptor);
        if (isLongText(descriptor)) {
            result.longFields.append({nameOf(descriptor), width});
            QByteArray cut(descriptor, DescriptorSize);
            cut[16] = char(DbfUtilities::PartWidth);
            cut[17] = 0;
            result.bytes.append(cut);
            // The stretch runs from the end of the last cut to the 255th character of this column;
            // the first one starts at 0 and so takes the deletion flag along.
            segments.append({segmentStart, position + DbfUtilities::PartWidth - segmentStart});
            segmentStart = position + width;
        } else {
            result.bytes.append(descriptor, DescriptorSize);
        }
        position += width;
    }
    // Position is now 1 plus the sum of the widths; if that exceeds the record length, the columns
    // would read past the record.
    if (position > layout.recordLength)
        return failed(OutOfRange);
    // The last stretch also takes bytes that no column describes. Without a long column it is the
    // whole record.
    segments.append({segmentStart, layout.recordLength - segmentStart});
    int recordLength = 0;
    for (const auto &segment : std::as_const(segments))
        recordLength += segment.second;
    copyHeaderRest(source, layout, result.bytes);
    if (!headerOnly)
        result.records = eachKeptRecord(source, layout, result.notes, [&](const char *record) {
            for (const auto &segment : std::as_const(segments))
                result.bytes.append(record + segment.first, segment.second);
        });
    finish(result, source, today, layout.headerLength, recordLength);
    return result;
}

// Plans one move for each column, then applies the plan to each kept record. The names in fields
// must be upper-case, as they are compared with the upper-cased column name.
Result widenFields(const QByteArray &source, const QList<QPair<QString, int>> &fields, const QDate &today)
{
    Layout layout;
    if (const Failure failure = readLayout(source, layout))
        return failed(failure);
    Result result;
    result.bytes.append(source.constData(), HeaderSize);
    struct Move { int from; int to; int length; };
    QList<Move> moves;
    int from = 1;
    int to = 1;
    for (int i = 0; i < layout.descriptors; ++i) {
        QByteArray descriptor(descriptorAt(source, i), DescriptorSize);
        const int width = fieldWidth(descriptor.constData());
        int newWidth = width;
        const QString name = nameOf(descriptor.constData()).toUpper();
        for (const auto &field : fields)
            if (field.first == name)
                newWidth = qBound(1, field.second, 0xFFFF);
        if (newWidth != width) {
            // The width is split over two bytes: 300 becomes 44 and 1.
            descriptor[16] = char(newWidth % 256);
            descriptor[17] = char(newWidth / 256);
        }
        result.bytes.append(descriptor);
        // The shorter width is copied: a widened column keeps blanks on its right, a narrowed one
        // loses its last characters.
        moves.append({from, to, std::min(width, newWidth)});
        from += width;
        to += newWidth;
    }
    if (from > layout.recordLength)
        return failed(OutOfRange);
    moves.append({from, to, layout.recordLength - from}); // bytes after the last column
    const int recordLength = to + layout.recordLength - from;
    if (recordLength > 0xFFFF)
        return failed(OutOfRange);
    copyHeaderRest(source, layout, result.bytes);
    QByteArray buffer(recordLength, ' ');
    result.records = eachKeptRecord(source, layout, result.notes, [&](const char *record) {
        buffer.fill(' ');
        // The moves start at byte 1, so the deletion flag is copied separately.
        buffer[0] = record[0];
        for (const Move &move : std::as_const(moves))
            std::memcpy(buffer.data() + move.to, record + move.from, size_t(move.length));
        result.bytes.append(buffer);
    });
    finish(result, source, today, layout.headerLength, recordLength);
    return result;
}

// Undoes the split: part descriptors that follow their base are dropped and their widths added to
// it. The records need no change, as the bytes of the parts already adjoin.
Result joinLongFields(const QByteArray &source, const QDate &today)
{
    Layout layout;
    if (const Failure failure = readLayout(source, layout))
        return failed(failure);
    Result result;
    result.bytes.reserve(source.size());
    result.bytes.append(source.constData(), HeaderSize);
    int headerLength = layout.headerLength;
    QString base;
    char baseType = 0;
    int baseAt = -1; // the base's descriptor in the copy
    int runningWidth = 0;
    for (int i = 0; i < layout.descriptors; ++i) {
        const char *descriptor = descriptorAt(source, i);
        const QString name = nameOf(descriptor).toUpper();
        // The base stays the same over a run of parts, so each part is matched with the column
        // that began the run, not with the part before it.
        if (baseAt >= 0 && baseType == 'C' && descriptor[11] == 'C' && DbfUtilities::LongFieldPartNo(name, base) > 0) {
            runningWidth += quint8(descriptor[16]);
            // Writes the sum into the base's bytes 16 and 17: 255 + 255 + 90 = 600 is stored as 88
            // and 2.
            putWord(result.bytes, baseAt + 16, runningWidth);
            headerLength -= DescriptorSize;
            continue;
        }
        baseAt = int(result.bytes.size());
        base = name;
        baseType = descriptor[11];
        runningWidth = quint8(descriptor[16]);
        result.bytes.append(descriptor, DescriptorSize);
    }
    copyHeaderRest(source, layout, result.bytes);
    result.records = eachKeptRecord(source, layout, result.notes,
                                    [&](const char *record) { result.bytes.append(record, layout.recordLength); });
    finish(result, source, today, headerLength, layout.recordLength);
    return result;
}

} // namespace DbfByteCopies
