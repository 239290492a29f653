#include "platform/finance/FinanceLibrary.h"

#include <QList>
#include <QPair>
#include <QtEndian>

namespace FinanceLibrary {
namespace {

using Params = QList<QPair<QByteArray, QByteArray>>;

bool readInt(const QByteArray &block, qsizetype &pos, qint32 &value)
{
    if (pos < 0 || pos + 4 > block.size())
        return false;
    value = qFromLittleEndian<qint32>(block.constData() + pos);
    pos += 4;
    return true;
}

bool readText(const QByteArray &block, qsizetype &pos, QByteArray &text)
{
    qint32 length = 0;
    if (!readInt(block, pos, length) || length < 0 || pos + length > block.size())
        return false;
    text = block.mid(pos, length);
    pos += length;
    return true;
}

bool readParams(const QByteArray &block, Params &params)
{
    qsizetype pos = 0;
    qint32 count = 0;
    if (!readInt(block, pos, count) || count < 0 || count > 1000)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        QByteArray name;
        QByteArray value;
        if (!readText(block, pos, name) || !readText(block, pos, value))
            return false;
        params.append({name, value});
    }
    return true;
}

void appendInt(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

bool writeParams(QByteArray *block, const Params &params)
{
    QByteArray out;
    appendInt(out, qint32(params.size()));
    for (const auto &[name, value] : params) {
        appendInt(out, qint32(name.size()));
        out += name;
        appendInt(out, qint32(value.size()));
        out += value;
    }
    if (out.size() > kBlockSize)
        return false;
    block->fill('\0', kBlockSize);
    block->replace(0, out.size(), out);
    return true;
}

Params chosen(const Params &sent, const QList<QByteArray> &names)
{
    Params answer;
    for (const auto &param : sent)
        if (names.contains(param.first))
            answer.append(param);
    return answer;
}

} // namespace

qint32 FinanceCall(qint32 functionNo, QByteArray *block)
{
    if (functionNo == 100)
        return 1;
    Params sent;
    if (!block || block->size() != kBlockSize || !readParams(*block, sent))
        return 0;
    switch (functionNo) {
    case 1:
        return writeParams(block, {}) ? 1 : 0;
    case 4:
        return writeParams(block, chosen(sent, {"CONTRACT_NO", "CONTRACT_DATE"})) ? 1 : 0;
    case 5:
        return writeParams(block, chosen(sent, {"AccountNum"})) ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace FinanceLibrary
