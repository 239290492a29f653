#pragma once

#include <QByteArray>
#include <QString>

// The memo file (.DBT) of a dBASE table: texts in blocks, the block number
// kept in the record's memo cell. dBASE III ends a text with two bytes 26 in
// 512-byte blocks; dBASE IV begins it with FF FF 08 00 and its length (the 8
// bytes included) in blocks of the size in header bytes 20-21. Block 0 is the
// header; its bytes 0-3 give the next free block. Texts are only added, as
// dBASE does: a changed memo gets new blocks.
class DbfMemoFile
{
public:
    enum class Style { Dbase3, Dbase4 };

    static DbfMemoFile create(Style style);
    // Any bytes are accepted; a text outside them reads as empty.
    static DbfMemoFile fromBytes(const QByteArray &bytes, Style style);

    Style style() const { return m_style; }
    int blockSize() const { return m_blockSize; }
    QByteArray text(quint32 block) const;
    // Adds the text in new blocks; its first block.
    quint32 append(const QByteArray &text);
    const QByteArray &bytes() const { return m_bytes; }

    // The memo file beside a table: an existing one whatever the case of its
    // extension, else the name with "DBT" in the case of the table's extension.
    static QString pathFor(const QString &tablePath);

private:
    Style m_style = Style::Dbase3;
    int m_blockSize = 512;
    QByteArray m_bytes;
};
