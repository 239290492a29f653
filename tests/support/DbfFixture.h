#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// dBASE file images built by hand from the byte layout, for tests: the 32
// header bytes, 32-byte column descriptors, the terminator 13, records and
// the end byte 26.
namespace DbfFixture {

struct Column
{
    const char *name;
    char type;
    int width;    // byte 16
    int decimals; // byte 17 (the high byte of a long text column's width)
};

inline void putWord(QByteArray &bytes, int at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

inline QByteArray header(int count, int headerLength, int recordLength, int languageByte = 0x26,
                         int year = 126, int month = 12, int day = 21)
{
    QByteArray bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = char(year);
    bytes[2] = char(month);
    bytes[3] = char(day);
    putWord(bytes, 4, count & 0xFFFF);
    putWord(bytes, 6, (count >> 16) & 0xFFFF);
    putWord(bytes, 8, headerLength);
    putWord(bytes, 10, recordLength);
    bytes[29] = char(languageByte);
    return bytes;
}

inline QByteArray descriptor(const Column &column)
{
    QByteArray bytes(32, '\0');
    const QByteArray name(column.name);
    bytes.replace(0, name.size(), name);
    bytes[11] = column.type;
    bytes[16] = char(column.width);
    bytes[17] = char(column.decimals);
    return bytes;
}

inline int widthOf(const Column &column)
{
    return column.type == 'C' ? column.width + 256 * column.decimals : column.width;
}

// A whole image: header with the given count (-1: the number of records),
// descriptors, terminator, the records (each with its flag) and the end byte.
inline QByteArray image(const QList<Column> &columns, const QList<QByteArray> &records, int languageByte = 0x26,
                        int count = -1)
{
    int recordLength = 1;
    QByteArray descriptors;
    for (const Column &column : columns) {
        descriptors += descriptor(column);
        recordLength += widthOf(column);
    }
    QByteArray bytes = header(count < 0 ? int(records.size()) : count, 32 + int(descriptors.size()) + 1,
                              recordLength, languageByte);
    bytes += descriptors;
    bytes += char(0x0D);
    for (const QByteArray &record : records)
        bytes += record;
    bytes += char(0x1A);
    return bytes;
}

inline QByteArray bigLongWord(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[3 - i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A FoxPro memo block: type, length, text, padded to the 64-byte block.
inline QByteArray foxBlock(quint32 type, const QByteArray &text)
{
    const QByteArray block = bigLongWord(type) + bigLongWord(quint32(text.size())) + text;
    return block + QByteArray((64 - block.size() % 64) % 64, '\0');
}

// The .FPT file: the next free block and the block size 64 (both big-endian)
// in a 512-byte header, then the texts from block 8.
inline QByteArray foxMemo(const QList<QByteArray> &blocks)
{
    QByteArray memo = bigLongWord(8 + quint32(blocks.size())) + QByteArray("\0\0\0\x40", 4);
    memo.resize(512, '\0');
    for (const QByteArray &block : blocks)
        memo += block;
    return memo;
}

// A FoxPro 2 table keeps its block numbers as text, a Visual FoxPro one as
// four bytes low first, after a header that ends with 263 bytes of its own.
inline QByteArray foxTable(char version, const QList<QByteArray> &cells)
{
    const int width = version == 0x30 ? 4 : 10;
    QByteArray image = DbfFixture::image({{"ND", 'C', 2, 0}, {"NOTE", 'M', width, 0}}, {}, 0x65);
    image.chop(2); // the terminator and the end byte
    image[0] = version;
    image += char(0x0D);
    if (version == 0x30)
        image += QByteArray(263, '\0');
    DbfFixture::putWord(image, 8, int(image.size()));
    image[4] = char(cells.size());
    for (int i = 0; i < cells.size(); ++i)
        image += " " + QByteArray::number(i + 1).rightJustified(2) + cells.at(i);
    return image + char(0x1A);
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace DbfFixture
