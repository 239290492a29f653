#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The memo file of a dBASE or FoxPro table: texts in blocks, the block number
// kept in the record's memo cell. dBASE (.DBT): block 0 is the header, its
// bytes 0-3 giving the next free block; dBASE III ends a text with two bytes
// 26 in 512-byte blocks; dBASE IV begins it with FF FF 08 00 and its length
// (the 8 bytes included) in blocks of the size in header bytes 20-21.
// FoxPro (.FPT): big-endian numbers; the header gives the next free block in
// bytes 0-3 and the block size in bytes 6-7, and fills the first 512 bytes;
// a text begins with its type (1 for text) and its length in 4 bytes each.
// Texts are only added, as dBASE does: a changed memo gets new blocks.
class DbfMemoFile
{
public:
    enum class Style { Dbase3, Dbase4, FoxPro };

    // The style of the memo file of a table of the version byte.
    static Style styleOfVersion(quint8 version);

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
    // name (the exact name first), else the name with "DBT" ("FPT" for FoxPro) in the case of
    // the table's extension.
    static QString pathFor(const QString &tablePath, Style style = Style::Dbase3);
    // The style of the memo file that exists beside a table (a .DBT first,
    // then a .FPT); none when neither does.
    static std::optional<Style> styleBeside(const QString &tablePath);

private:
    quint32 appendFoxPro(const QByteArray &text);

    Style m_style = Style::Dbase3;
    int m_blockSize = 512;
    QByteArray m_bytes;
};
