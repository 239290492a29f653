/*
 * Turns the bytes of one table cell into a QVariant. decode picks the reader by the column's type,
 * and each reader gives a null of its own value type for a blank cell, so the kind of the column
 * survives. Cells have no terminator: the readers rely on the column's width and on that many
 * readable bytes. The only state kept between calls is the last date, one for each thread.
 */
#include "platform/dbf/DbfFieldCodec.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace DbfFieldCodec {

namespace {

// The cell without its leading and trailing blanks (and NULs).
void trimCell(const char *bytes, int width, int &start, int &end)
{
    // The end is trimmed first, so a blank cell finishes with start and end both 0.
    start = 0;
    end = width;
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    while (start < end && (bytes[start] == ' ' || bytes[start] == '\0'))
        ++start;
}

// The length of the cell without its trailing blanks and NULs. Text cells are
// mostly blank: blank runs are passed over 32 and 8 bytes at a time.
int trimmedEnd(const char *bytes, int width)
{
    static const char blanks[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int end = width;
    // With "ABCDE" in a cell of 100, end goes 100, 68, 36 here, then 28, 20, 12 by eights, and the
    // last loop brings it to 5.
    while (end >= 32 && std::memcmp(bytes + end - 32, blanks, 32) == 0)
        end -= 32;
    while (end >= 8) {
        std::uint64_t word = 0;
        // The copy avoids an unaligned read, as a cell may begin at any address. A word that mixes
        // blanks and NULs stops this loop, but the byte loop below still strips it.
        std::memcpy(&word, bytes + end - 8, sizeof word);
        if (word != 0x2020202020202020ULL && word != 0)
            break;
        end -= 8;
    }
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    return end;
}

QVariant decodeText(const char *bytes, int width, CodePage::Page page)
{
    const int end = trimmedEnd(bytes, width);
    if (end == 0)
        return QVariant(QMetaType::fromType<QString>());
    // Leading blanks belong to the text and stay. fromRawData wraps the cell without copying it,
    // so the bytes must stay in place during the call.
    return CodePage::decode(QByteArray::fromRawData(bytes, end), page);
}

QVariant decodeNumber(const char *bytes, int width)
{
    int start = 0;
    int end = 0;
    trimCell(bytes, width, start, end);
    if (start == end)
        return QVariant(QMetaType::fromType<double>());
    char text[64];
    const int length = std::clamp(end - start, 0, int(sizeof text));
    for (int i = 0; i < length; ++i)
        text[i] = bytes[start + i] == ',' ? '.' : bytes[start + i];
    // The whole cell must be the number ("*****" marks one that did not fit).
    const char *from = length > 1 && text[0] == '+' && text[1] != '-' ? text + 1 : text;
    double value = 0;
    // from_chars knows only the decimal point and takes no leading plus, hence the steps above.
    // "+5" gives 5, while "+-5" keeps its plus and fails. "12 5" stops at the blank, short of the
    // end, and reads as null; the words "inf" and "nan" parse but are not finite.
    const auto read = std::from_chars(from, text + length, value);
    if (read.ec != std::errc() || read.ptr != text + length || !std::isfinite(value))
        return QVariant(QMetaType::fromType<double>());
    return value;
}

int digitsAt(const char *bytes, int count)
{
    // -1 marks a byte that is not a digit; "2024" builds up as 2, 20, 202, 2024.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9')
            return -1;
        value = value * 10 + (bytes[i] - '0');
    }
    return value;
}

QVariant decodeDate(const char *bytes, int width)
{
    const QVariant null(QMetaType::fromType<QDateTime>());
    if (width < 8)
        return null;
    // Dates repeat from record to record, and a local time is dear to make.
    thread_local char lastBytes[8] = {};
    thread_local QVariant lastDate;
    // lastDate is invalid until a first date has been read, so the zeros that lastBytes starts
    // with cannot match a cell. Both are set together, and only for a valid date.
    if (lastDate.isValid() && std::memcmp(lastBytes, bytes, 8) == 0)
        return lastDate;
    const QDate date(digitsAt(bytes, 4), digitsAt(bytes + 4, 2), digitsAt(bytes + 6, 2));
    if (!date.isValid())
        return null;
    std::memcpy(lastBytes, bytes, 8);
    lastDate = QDateTime(date, QTime(0, 0));
    return lastDate;
}

QVariant decodeLogical(const char *bytes, int width)
{
    if (width < 1)
        return QVariant(QMetaType::fromType<bool>());
    // Only the first byte counts; "?" and a blank both read as null.
    switch (bytes[0]) {
    case 'T': case 't': case 'Y': case 'y':
        return true;
    case 'F': case 'f': case 'N': case 'n':
        return false;
    default:
        return QVariant(QMetaType::fromType<bool>());
    }
}

} // namespace

QVariant decode(const char *bytes, const DbfColumn &column, CodePage::Page page)
{
    switch (column.type) {
    case 'N': case 'F':
        return decodeNumber(bytes, column.width);
    case 'D':
        return decodeDate(bytes, column.width);
    case 'L':
        return decodeLogical(bytes, column.width);
    // Types without a reader of their own come back as the text that stands in the cell.
    default:
        return decodeText(bytes, column.width, page);
    }
}

} // namespace DbfFieldCodec
