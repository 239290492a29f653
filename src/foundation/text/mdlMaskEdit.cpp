#include "foundation/text/mdlMaskEdit.h"

#include "foundation/text/BoxText.h"
#include "foundation/text/CodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <algorithm>

namespace mdlMaskEdit {
namespace {

const QChar Slot = QLatin1Char('#');
const QChar Blank = QLatin1Char(' ');

bool isSlot(const QString &mask, int pos)
{
    return pos >= 0 && pos < mask.size() && mask.at(pos) == Slot;
}

int nextSlot(const QString &mask, int from)
{
    for (int pos = std::max(from, 0); pos < mask.size(); ++pos) {
        if (mask.at(pos) == Slot)
            return pos;
    }
    return -1;
}

int previousSlot(const QString &mask, int before)
{
    for (int pos = std::min(before, int(mask.size())) - 1; pos >= 0; --pos) {
        if (mask.at(pos) == Slot)
            return pos;
    }
    return -1;
}

int skipSeparators(const QString &mask, int pos)
{
    while (pos < mask.size() && mask.at(pos) != Slot)
        ++pos;
    return pos;
}

// The edit laid over the mask, with its selection kept inside the text.
MaskEdit prepared(const MaskEdit &edit, const QString &mask)
{
    MaskEdit e;
    e.text = LayOverMask(edit.text, mask);
    e.selStart = std::clamp(edit.selStart, 0, int(e.text.size()));
    e.selLength = std::clamp(edit.selLength, 0, int(e.text.size()) - e.selStart);
    return e;
}

void blankSelection(MaskEdit &e, const QString &mask)
{
    for (int pos = e.selStart; pos < e.selStart + e.selLength; ++pos) {
        if (isSlot(mask, pos))
            e.text[pos] = Blank;
    }
    e.selLength = 0;
}

// One character typed into a prepared edit; false when it was refused.
bool typeChar(MaskEdit &e, const QString &mask, QChar ch)
{
    if (ch.isDigit() && ch.unicode() < 128) {
        const int pos = nextSlot(mask, e.selStart);
        if (pos < 0)
            return false;
        blankSelection(e, mask);
        e.text[pos] = ch;
        e.selStart = skipSeparators(mask, pos + 1);
        return true;
    }
    if (e.selLength == 0 && e.selStart < mask.size() && !isSlot(mask, e.selStart)
        && mask.at(e.selStart) == ch) {
        e.selStart = skipSeparators(mask, e.selStart + 1);
        return true;
    }
    return false;
}

MaskKeyOutcome paste(const MaskEdit &edit, const QString &mask, const QString &clipboard)
{
    MaskKeyOutcome out{prepared(edit, mask), true};
    for (QChar ch : clipboard) {
        if (!typeChar(out.edit, mask, ch) && out.edit.selStart >= mask.size())
            break;
    }
    return out;
}

MaskKeyOutcome deleteAtCaret(const MaskEdit &edit, const QString &mask)
{
    MaskKeyOutcome out{prepared(edit, mask), true};
    MaskEdit &e = out.edit;
    if (e.selLength > 0)
        blankSelection(e, mask);
    else if (isSlot(mask, e.selStart))
        e.text[e.selStart] = Blank;
    return out;
}

MaskKeyOutcome deleteBeforeCaret(const MaskEdit &edit, const QString &mask)
{
    MaskKeyOutcome out{prepared(edit, mask), true};
    MaskEdit &e = out.edit;
    if (e.selLength > 0) {
        blankSelection(e, mask);
        return out;
    }
    const int pos = previousSlot(mask, e.selStart);
    if (pos >= 0) {
        e.text[pos] = Blank;
        e.selStart = pos;
    }
    return out;
}

QString clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

bool needsClipboard(int keyAscii) { return keyAscii == KeyAsciiPaste; }

MaskEdit editOf(const QLineEdit *box)
{
    MaskEdit e;
    e.text = box->text();
    if (box->hasSelectedText()) {
        e.selStart = box->selectionStart();
        e.selLength = box->selectionLength();
    } else {
        e.selStart = box->cursorPosition();
    }
    return e;
}

void applyTo(QLineEdit *box, const MaskEdit &e)
{
    if (box->maxLength() < e.text.size())
        box->setMaxLength(e.text.size());
    if (box->text() != e.text)
        box->setText(e.text);
    if (e.selLength > 0)
        box->setSelection(e.selStart, e.selLength);
    else
        box->setCursorPosition(e.selStart);
}

QLineEdit *editableBox(QWidget *ctrl)
{
    auto *box = qobject_cast<QLineEdit *>(ctrl);
    return box && !box->isReadOnly() ? box : nullptr;
}

} // namespace

QString EmptyMask(const QString &mask)
{
    QString empty = mask;
    empty.replace(Slot, Blank);
    return empty;
}

QString LayOverMask(const QString &text, const QString &mask)
{
    QString result = EmptyMask(mask);
    const int n = std::min(text.size(), mask.size());
    for (int i = 0; i < n; ++i)
        result[i] = text.at(i);
    return result;
}

QString RemoveEmptyMask(const QString &text, const QString &mask)
{
    if (text == EmptyMask(mask))
        return QString();
    int end = text.size();
    while (end > 0 && text.at(end - 1) == Blank)
        --end;
    return text.left(end);
}

MaskKeyOutcome ApplyKeyPress(const MaskEdit &edit, const QString &mask, int keyAscii,
                             const QString &clipboard)
{
    if (keyAscii == KeyAsciiPaste)
        return paste(edit, mask, clipboard);
    if (keyAscii == KeyBack)
        return {edit, true}; // Backspace is done on key down
    if (keyAscii < 32 || keyAscii > 255)
        return {edit, false};
    MaskKeyOutcome out{prepared(edit, mask), true};
    MaskEdit before = out.edit;
    if (!typeChar(out.edit, mask, CodePage::ansiChar(keyAscii)))
        out.edit = before;
    return out;
}

MaskKeyOutcome ApplyKeyDown(const MaskEdit &edit, const QString &mask, int keyCode, int shift,
                            const QString &clipboard)
{
    switch (keyCode) {
    case KeyDelete:
        if (shift == 0)
            return deleteAtCaret(edit, mask);
        break;
    case KeyBack:
        return deleteBeforeCaret(edit, mask);
    case KeyMinus:
    case KeySubtract:
        return {edit, true};
    case KeyInsert:
        if (shift == ShiftKey)
            return paste(edit, mask, clipboard);
        break;
    default:
        break;
    }
    return {edit, false};
}

void MaskKeyPress(QWidget *ctrl, const QString &mask, int &KeyAscii)
{
    QLineEdit *box = editableBox(ctrl);
    if (!box)
        return;
    const QString clip = needsClipboard(KeyAscii) ? clipboardText() : QString();
    const MaskKeyOutcome out = ApplyKeyPress(editOf(box), mask, KeyAscii, clip);
    if (!out.swallowed)
        return;
    applyTo(box, out.edit);
    KeyAscii = 0;
}

void MaskKeyDown(QWidget *ctrl, const QString &mask, int &KeyCode, int &Shift)
{
    QLineEdit *box = editableBox(ctrl);
    if (!box)
        return;
    const bool pasting = KeyCode == KeyInsert && Shift == ShiftKey;
    const QString clip = pasting ? clipboardText() : QString();
    const MaskKeyOutcome out = ApplyKeyDown(editOf(box), mask, KeyCode, Shift, clip);
    if (!out.swallowed)
        return;
    applyTo(box, out.edit);
    KeyCode = 0;
    Shift = 0;
}

void MaskKeyDownDelete(QWidget *ctrl, const QString &mask)
{
    if (!ctrl || !BoxText::hasText(ctrl) || BoxText::isLabel(ctrl) || BoxText::isLocked(ctrl)
        || !BoxText::isShown(ctrl))
        return;
    const QString masked = LayOverMask(BoxText::text(ctrl), mask);
    if (auto *box = qobject_cast<QLineEdit *>(ctrl)) {
        const int caret = box->cursorPosition();
        applyTo(box, MaskEdit{masked, std::min(caret, int(masked.size())), 0});
        return;
    }
    BoxText::setText(ctrl, masked);
}

void MaskKeyDownNoDelete(QWidget *ctrl, const QString &mask)
{
    if (!ctrl || !BoxText::hasText(ctrl) || BoxText::isLocked(ctrl))
        return;
    const QString text = BoxText::text(ctrl);
    const QString plain = RemoveEmptyMask(text, mask);
    if (plain != text)
        BoxText::setText(ctrl, plain);
}

} // namespace mdlMaskEdit
