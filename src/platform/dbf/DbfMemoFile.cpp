/*
 * Keeps a memo file as one byte array in which a block number times the block size gives the place
 * of a text. create() and fromBytes() fix the style and block size, and text() and append() pick
 * the layout by them. Each append starts on a block boundary, pads to the next one and records the
 * next free block in the header. The path functions at the end search the table's folder for the
 * memo file that belongs to it.
 */
#include "platform/dbf/DbfMemoFile.h"

#include "platform/dbf/DbfBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

using DbfBytes::longWord;
using DbfBytes::putLongWord;

const char dbase4Mark[] = {char(0xFF), char(0xFF), char(0x08), char(0x00)};

constexpr int FoxProHeaderBytes = 512;
constexpr int FoxProBlockSize = 64;
constexpr quint32 FoxProText = 1;

quint32 bigLongWord(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

void putBigLongWord(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, bytes.data() + at);
}

QByteArray bigLongWordBytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    putBigLongWord(bytes, 0, value);
    return bytes;
}

bool isFoxPro(DbfMemoFile::Style style)
{
    return style == DbfMemoFile::Style::FoxPro;
}

} // namespace

DbfMemoFile::Style DbfMemoFile::styleOfVersion(quint8 version)
{
    switch (version) {
    case 0x30: case 0x31: case 0x32: // Visual FoxPro
    case 0xF5:                       // FoxPro 2 with memo
        return Style::FoxPro;
    default:
        // Outside the FoxPro versions the low four bits decide: 0x8B gives 0x0B and so Dbase4,
        // 0x83 gives 3 and so Dbase3.
        return (version & 0x0F) == 0x0B ? Style::Dbase4 : Style::Dbase3;
    }
}

DbfMemoFile DbfMemoFile::create(Style style)
{
    DbfMemoFile memo;
    memo.m_style = style;
    if (isFoxPro(style)) {
        memo.m_blockSize = FoxProBlockSize;
        memo.m_bytes = QByteArray(FoxProHeaderBytes, '\0');
        // The header fills 512 / 64 = 8 blocks, 0 to 7, so block 8 is the first free one.
        putBigLongWord(memo.m_bytes, 0, FoxProHeaderBytes / FoxProBlockSize);
        qToBigEndian<quint16>(quint16(FoxProBlockSize), memo.m_bytes.data() + 6);
        return memo;
    }
    memo.m_bytes = QByteArray(memo.m_blockSize, '\0');
    putLongWord(memo.m_bytes, 0, 1);
    if (style == Style::Dbase4) {
        DbfBytes::putWord(memo.m_bytes, 20, memo.m_blockSize);
    }
    return memo;
}

DbfMemoFile DbfMemoFile::fromBytes(const QByteArray &bytes, Style style)
{
    DbfMemoFile memo;
    memo.m_style = style;
    memo.m_bytes = bytes;
    if (isFoxPro(style)) {
        // A size of 0 would put every block at the start: it is read as 1.
        memo.m_blockSize = bytes.size() >= 8 ? std::max(1, int(qFromBigEndian<quint16>(bytes.constData() + 6))) : 512;
        return memo;
    }
    // The size word ends at byte 21, hence 22 bytes. A shorter header or a size below 64 leaves
    // the default of 512.
    if (style == Style::Dbase4 && bytes.size() >= 22) {
        const int size = DbfBytes::word(bytes, 20);
        if (size >= 64)
            memo.m_blockSize = size;
    }
    return memo;
}

QByteArray DbfMemoFile::text(quint32 block) const
{
    // Computed in 64 bits: block 5000000 of 512 bytes lies at 2560000000, beyond an int. Block 0
    // is the header and also what a cleared binary cell holds, so it has no text.
    const qint64 at = qint64(block) * m_blockSize;
    if (block == 0 || at >= m_bytes.size())
        return {};
    if (isFoxPro(m_style)) {
        // A block inside the header or of another type (a picture) holds no text.
        if (at < FoxProHeaderBytes || m_bytes.size() - at < 8 || bigLongWord(m_bytes, at) != FoxProText)
            return {};
        const qint64 length = bigLongWord(m_bytes, at + 4);
        // The stored length is cut to the bytes there are: at 512 in a file of 600, a length of
        // 1000 yields 600 - 512 - 8 = 80.
        return m_bytes.mid(at + 8, qsizetype(std::min<qint64>(length, m_bytes.size() - at - 8)));
    }
    // The mark is looked for in both dBASE styles, and a block without it is read up to its end
    // byte. The stored length counts the 8 leading bytes, so 13 means 5 bytes of text and less
    // than 8 means none.
    if (m_bytes.size() - at >= 8 && std::equal(dbase4Mark, dbase4Mark + 4, m_bytes.constData() + at)) {
        const qint64 length = qint64(longWord(m_bytes, at + 4)) - 8;
        return m_bytes.mid(at + 8, qsizetype(std::clamp<qint64>(length, 0, m_bytes.size() - at - 8)));
    }
    // Without an end byte the text runs to the end of the file.
    const qsizetype end = m_bytes.indexOf(char(0x1A), at);
    return m_bytes.mid(at, (end < 0 ? m_bytes.size() : end) - at);
}

quint32 DbfMemoFile::append(const QByteArray &text)
{
    if (isFoxPro(m_style))
        return appendFoxPro(text);
    // A new text goes after the last block there is, wherever a stale or
    // damaged header says the next free one is.
    const quint32 block = std::max<quint32>(quint32((m_bytes.size() + m_blockSize - 1) / m_blockSize), 1);
    // Pads an unfinished last block with zeros: a file of 1100 bytes gives block 3 and grows to
    // 1536.
    m_bytes.resize(qsizetype(block) * m_blockSize, '\0');
    if (m_style == Style::Dbase4) {
        m_bytes.append(dbase4Mark, 4);
        QByteArray length(4, '\0');
        putLongWord(length, 0, quint32(text.size() + 8));
        m_bytes.append(length);
        m_bytes.append(text);
    } else {
        m_bytes.append(text);
        m_bytes.append("\x1A\x1A", 2);
    }
    // Rounds up to whole blocks: 5 bytes of dBASE III text from 1536 end at 1543, so the next free
    // block is 4 and the file becomes 2048 bytes.
    const quint32 next = quint32((m_bytes.size() + m_blockSize - 1) / m_blockSize);
    m_bytes.resize(qsizetype(next) * m_blockSize, '\0');
    if (m_bytes.size() < 4)
        m_bytes.resize(m_blockSize, '\0');
    putLongWord(m_bytes, 0, next);
    return block;
}

quint32 DbfMemoFile::appendFoxPro(const QByteArray &text)
{
    // Even an empty image keeps 512 bytes for the header, because text() refuses blocks inside it.
    // With blocks of 64, a first text of 100 bytes takes block 8, ends at 620 and makes block 10
    // the next free one.
    const qint64 size = std::max<qint64>(m_bytes.size(), FoxProHeaderBytes);
    const quint32 block = quint32((size + m_blockSize - 1) / m_blockSize);
    m_bytes.resize(qsizetype(block) * m_blockSize, '\0');
    m_bytes.append(bigLongWordBytes(FoxProText));
    m_bytes.append(bigLongWordBytes(quint32(text.size())));
    m_bytes.append(text);
    const quint32 next = quint32((m_bytes.size() + m_blockSize - 1) / m_blockSize);
    m_bytes.resize(qsizetype(next) * m_blockSize, '\0');
    putBigLongWord(m_bytes, 0, next);
    return block;
}

namespace {

QString existingBeside(const QFileInfo &table, const QString &extension)
{
    const QString stem = table.completeBaseName();
    const QDir folder = table.dir();
    // The names of tables from DOS programs carry no case: the exact name first, then any case.
    QString found;
    for (const QString &name : folder.entryList(QDir::Files)) {
        const QFileInfo info(name);
        if (info.suffix().compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        // An exact stem wins at once, even over a looser match seen earlier; among looser ones the
        // first listed is kept. The extension matches in any case.
        if (info.completeBaseName() == stem)
            return folder.filePath(name);
        if (found.isEmpty() && info.completeBaseName().compare(stem, Qt::CaseInsensitive) == 0)
            found = folder.filePath(name);
    }
    return found;
}

QString extensionOf(DbfMemoFile::Style style)
{
    return isFoxPro(style) ? QStringLiteral("fpt") : QStringLiteral("dbt");
}

} // namespace

QString DbfMemoFile::pathFor(const QString &tablePath, Style style)
{
    const QFileInfo table(tablePath);
    const QString extension = extensionOf(style);
    const QString existing = existingBeside(table, extension);
    if (!existing.isEmpty())
        return existing;
    // The first letter of the table's extension decides: a.dbf gets a.dbt, a.DBF gets a.DBT, and a
    // table without an extension gets upper case.
    const bool lower = !table.suffix().isEmpty() && table.suffix().at(0).isLower();
    return table.dir().filePath(table.completeBaseName() + QLatin1Char('.') + (lower ? extension : extension.toUpper()));
}

std::optional<DbfMemoFile::Style> DbfMemoFile::styleBeside(const QString &tablePath)
{
    const QFileInfo table(tablePath);
    // Dbase3 stands for any .DBT here, as the name cannot tell it from dBASE IV.
    if (!existingBeside(table, extensionOf(Style::Dbase3)).isEmpty())
        return Style::Dbase3;
    if (!existingBeside(table, extensionOf(Style::FoxPro)).isEmpty())
        return Style::FoxPro;
    return std::nullopt;
}
