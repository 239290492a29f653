/*
 * Works out how many fixed-length records can be read from a table's data and words the messages
 * for what does not fit. The in-memory overload wraps its buffer in a byte reader and calls the
 * general one, so both follow the same arithmetic.
 */
#include "platform/dbf/DbfRecordSpan.h"

#include "platform/dbf/DbfFile.h"

#include <algorithm>

namespace {

QString cutRecordNote(qint64 number, qint64 bytes, int recordLength)
{
    return QStringLiteral("запись ") + QString::number(number) + QStringLiteral(" обрезана (в файле ")
           + QString::number(bytes) + QStringLiteral(" байт из ") + QString::number(recordLength)
           + QStringLiteral(") и не прочитана");
}

} // namespace

DbfRecordSpan DbfRecordSpan::of(quint32 counted, qint64 dataBytes, int recordLength,
                                const std::function<char(qint64)> &byteAt)
{
    DbfRecordSpan span;
    if (recordLength < 1 || dataBytes < 0)
        return span;
    // The data ends with the last whole record, or before a record that
    // begins with the end byte (no record does: its flag is a blank or "*").
    const qint64 places = std::min<qint64>(counted, dataBytes / recordLength);
    // whole is what the data holds and read is what is taken; an end byte at the start of record i
    // cuts both to i.
    qint64 whole = dataBytes / recordLength;
    qint64 read = places;
    for (qint64 i = 0; i < places; ++i) {
        if (byteAt(i * recordLength) == DbfFile::EndOfFile) {
            whole = read = i;
            break;
        }
    }
    span.count = int(std::min<qint64>(read, 0x7FFFFFFF));
    const qint64 after = dataBytes - read * recordLength; // the bytes past the records read
    // An end byte among the counted records leaves read below places, so nothing behind it is
    // reported. after > 0 is tested first because byteAt takes only offsets inside the data.
    const bool more = read == places && after > 0 && byteAt(read * recordLength) != DbfFile::EndOfFile;
    if (qint64(counted) > read) {
        span.notes << QStringLiteral("в заголовке указано записей: ") + QString::number(counted)
                          + QStringLiteral(", в файле полных записей: ") + QString::number(whole)
                          + QStringLiteral("; прочитано: ") + QString::number(read);
        // With counted 12, dataBytes 1050 and recordLength 100, read is 10 and the 50 bytes left
        // are noted as cut record 11.
        if (more)
            span.notes << cutRecordNote(whole + 1, after, recordLength);
        return span;
    }
    if (!more)
        return span;
    // In the same data, counted 5 leaves 550 bytes and extra is 5; counted 10 leaves 50 bytes,
    // extra is 0 and the cut record is noted instead.
    const qint64 extra = after / recordLength;
    if (extra > 0)
        span.notes << QStringLiteral("в заголовке указано записей: ") + QString::number(counted)
                          + QStringLiteral(", а за ними в файле есть ещё записей: ") + QString::number(extra)
                          + QStringLiteral("; прочитаны только указанные в заголовке");
    else
        span.notes << cutRecordNote(read + 1, after, recordLength);
    return span;
}

DbfRecordSpan DbfRecordSpan::of(quint32 counted, const char *data, qint64 dataBytes, int recordLength)
{
    return of(counted, dataBytes, recordLength, [data](qint64 at) { return data[at]; });
}
