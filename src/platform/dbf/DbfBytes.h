#pragma once

#include <QByteArray>
#include <QtEndian>

// The little-endian words of dBASE headers, memo files and index pages.
namespace DbfBytes {

inline quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

inline quint32 longWord(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

inline void putWord(QByteArray &bytes, qsizetype at, int value)
{
    qToLittleEndian<quint16>(quint16(value & 0xFFFF), bytes.data() + at);
}

inline void putLongWord(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

} // namespace DbfBytes
