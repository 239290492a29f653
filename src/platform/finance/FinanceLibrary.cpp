/*
 * Answers numbered calls that carry their parameters in a fixed-size byte block. FinanceCall
 * unpacks the block into name/value pairs, picks the window by function number, and the answer is
 * packed back into the same block. Window code runs modally inside the call, so the caller waits
 * until the user closes it. Texts cross the block in code page 1251 and are converted on the way
 * in and out.
 */
#include "platform/finance/FinanceLibrary.h"

#include "platform/finance/FinanceWindow.h"

#include "foundation/text/CodePage.h"

#include <QList>
#include <QPair>
#include <QtEndian>

namespace FinanceLibrary {
namespace {

using Params = QList<QPair<QByteArray, QByteArray>>;

// Moves pos only on success, and checks that all four bytes lie inside the block before touching
// them.
bool readInt(const QByteArray &block, qsizetype &pos, qint32 &value)
{
    if (pos < 0 || pos + 4 > block.size())
        return false;
    value = qFromLittleEndian<qint32>(block.constData() + pos);
    pos += 4;
    return true;
}

// A text is a length followed by that many bytes, without a terminator. A negative length or one
// reaching past the block is refused before anything is copied.
bool readText(const QByteArray &block, qsizetype &pos, QByteArray &text)
{
    qint32 length = 0;
    if (!readInt(block, pos, length) || length < 0 || pos + length > block.size())
        return false;
    text = block.mid(pos, length);
    pos += length;
    return true;
}

// The layout is a count, then for each pair the name and the value, each with its length in front.
// The single pair A = xy takes 4 + (4 + 1) + (4 + 2) = 15 bytes; what follows the last pair is not
// looked at.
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
    // Measured before the block is touched, so an answer that does not fit leaves the caller's
    // block as it was sent.
    if (out.size() > kBlockSize)
        return false;
    // Zeroing the whole block first keeps the sent parameters from showing behind a shorter
    // answer; the replacement covers equally many bytes, so the size stays kBlockSize.
    block->fill('\0', kBlockSize);
    block->replace(0, out.size(), out);
    return true;
}

QByteArray sentValue(const Params &sent, const QByteArray &name)
{
    // Names match without regard to case and the first match wins; a name that was not sent gives
    // an empty value, and preselect ignores an empty number.
    for (const auto &[n, value] : sent)
        if (qstricmp(n.constData(), name.constData()) == 0)
            return value;
    return {};
}

qint32 openWindow(const QString &folder, QByteArray *block)
{
    FinanceWindow window(FinanceWindow::Edit, folder);
    // A failed Load has already told the user, so the call still succeeds with an empty answer.
    if (window.Load())
        window.ShowModal();
    return writeParams(block, {}) ? 1 : 0;
}

// A chooser over the contracts (4) or accounts (5); nothing chosen fails the call.
qint32 chooseIn(const QString &folder, qint32 functionNo, const Params &sent, QByteArray *block)
{
    const bool contract = functionNo == 4;
    FinanceWindow window(contract ? FinanceWindow::ChooseContract : FinanceWindow::ChooseAccount, folder);
    if (!window.Load())
        return 0;
    window.preselect(CodePage::fromCp1251(sentValue(sent, contract ? "CONTRACT_NO" : "AccountNum")));
    window.ShowModal();
    if (!window.OK)
        return 0;
    Params answer;
    if (contract) {
        answer.append({"CONTRACT_NO", CodePage::toCp1251(window.chosenContract.number)});
        // A contract without a valid date is answered without the date pair, not with an empty
        // one.
        if (window.chosenContract.date.isValid())
            answer.append({"CONTRACT_DATE", CodePage::toCp1251(window.chosenContract.date.toString(QStringLiteral("dd.MM.yyyy")))});
    } else {
        answer.append({"ACCOUNTNUM", CodePage::toCp1251(window.chosenAccount.number)});
    }
    return writeParams(block, answer) ? 1 : 0;
}

} // namespace

qint32 FinanceCall(const QString &folder, qint32 functionNo, QByteArray *block)
{
    // Answered before the block is checked, so this call works with a null block and leaves any
    // block untouched.
    if (functionNo == 100)
        return 1;
    Params sent;
    if (!block || block->size() != kBlockSize || !readParams(*block, sent))
        return 0;
    switch (functionNo) {
    case 1:
        return openWindow(folder, block);
    case 4:
    case 5:
        return chooseIn(folder, functionNo, sent, block);
    default:
        return 0;
    }
}

} // namespace FinanceLibrary
