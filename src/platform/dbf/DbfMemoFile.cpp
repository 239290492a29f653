#include "platform/dbf/DbfMemoFile.h"

#include "platform/dbf/DbfBytes.h"

#include <QDir>
#include <QFileInfo>

namespace {

using DbfBytes::longWord;
using DbfBytes::putLongWord;

const char dbase4Mark[] = {char(0xFF), char(0xFF), char(0x08), char(0x00)};

} // namespace

DbfMemoFile DbfMemoFile::create(Style style)
{
    DbfMemoFile memo;
    memo.m_style = style;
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
    if (style == Style::Dbase4 && bytes.size() >= 22) {
        const int size = DbfBytes::word(bytes, 20);
        if (size >= 64)
            memo.m_blockSize = size;
    }
    return memo;
}

QByteArray DbfMemoFile::text(quint32 block) const
{
    const qint64 at = qint64(block) * m_blockSize;
    if (block == 0 || at >= m_bytes.size())
        return {};
    if (m_bytes.size() - at >= 8 && std::equal(dbase4Mark, dbase4Mark + 4, m_bytes.constData() + at)) {
        const qint64 length = qint64(longWord(m_bytes, at + 4)) - 8;
        return m_bytes.mid(at + 8, qsizetype(std::clamp<qint64>(length, 0, m_bytes.size() - at - 8)));
    }
    const qsizetype end = m_bytes.indexOf(char(0x1A), at);
    return m_bytes.mid(at, (end < 0 ? m_bytes.size() : end) - at);
}

quint32 DbfMemoFile::append(const QByteArray &text)
{
    quint32 block = m_bytes.size() >= 4 ? longWord(m_bytes, 0) : 1;
    const quint32 end = quint32((m_bytes.size() + m_blockSize - 1) / m_blockSize);
    if (block < end || block == 0)
        block = std::max<quint32>(end, 1);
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
    const quint32 next = quint32((m_bytes.size() + m_blockSize - 1) / m_blockSize);
    m_bytes.resize(qsizetype(next) * m_blockSize, '\0');
    if (m_bytes.size() < 4)
        m_bytes.resize(m_blockSize, '\0');
    putLongWord(m_bytes, 0, next);
    return block;
}

QString DbfMemoFile::pathFor(const QString &tablePath)
{
    const QFileInfo table(tablePath);
    const QString stem = table.completeBaseName();
    const QDir folder = table.dir();
    for (const QString &name : folder.entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName() == stem && QFileInfo(name).suffix().compare(QLatin1String("dbt"), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    const bool lower = !table.suffix().isEmpty() && table.suffix().at(0).isLower();
    return folder.filePath(stem + (lower ? QStringLiteral(".dbt") : QStringLiteral(".DBT")));
}
