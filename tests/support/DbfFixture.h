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
