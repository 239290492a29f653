/*
 * Turns Qt key presses in a line edit into the key codes and character codes that the
 * DateUtilities routines take. A press goes first to the key-down routine, if it is one of four
 * editing keys, and then to the key-press routine. Either can set its code to zero, which swallows
 * the event; otherwise the box handles the original key itself. Mouse releases only adjust the
 * caret and are passed on.
 */
#include "foundation/text/DateBoxFilter.h"

#include "foundation/text/CodePage.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlMaskEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

DateBoxFilter::DateBoxFilter(QObject *parent) : QObject(parent) {}

// The box becomes the filter's parent and deletes it, so the caller need not keep the pointer. It
// must not be null.
DateBoxFilter *DateBoxFilter::install(QLineEdit *box)
{
    auto *filter = new DateBoxFilter(box);
    box->installEventFilter(filter);
    return filter;
}

int DateBoxFilter::keyCodeOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return mdlMaskEdit::KeyBack;
    case Qt::Key_Delete: return mdlMaskEdit::KeyDelete;
    case Qt::Key_Insert: return mdlMaskEdit::KeyInsert;
    case Qt::Key_Right: return mdlMaskEdit::KeyRight;
    default: return 0;
    }
}

int DateBoxFilter::shiftOf(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (mods & Qt::ShiftModifier ? mdlMaskEdit::ShiftKey : 0)
        | (mods & Qt::ControlModifier ? mdlMaskEdit::CtrlKey : 0)
        | (mods & Qt::AltModifier ? mdlMaskEdit::AltKey : 0);
}

// Gives 0 for a key without exactly one character of text, such as an arrow. Control characters
// keep their number, and others take their 1251 code: U+042F becomes 223.
int DateBoxFilter::keyAsciiOf(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_V && mods == Qt::ControlModifier)
        return mdlMaskEdit::KeyAsciiPaste;
    const QString text = event->text();
    if (text.size() != 1)
        return 0;
    const QChar ch = text.at(0);
    return ch.unicode() < 32 ? ch.unicode() : CodePage::ansiCode(ch);
}

namespace {

// Focus moves and the default and cancel buttons take these keys; the box
// itself never types them.
bool leavesTheBox(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

void DateBoxFilter::caretToFirstPlace(QLineEdit *box)
{
    const QString mask = QString::fromLatin1(DateUtilities::DateMask);
    if (box->hasSelectedText() || !mdlMaskEdit::TrimMaskText(box->text(), mask).isEmpty())
        return;
    // A negative search result is raised to position 0.
    box->setCursorPosition(std::max(0, mdlMaskEdit::NextFreePlace(mask, 0)));
}

bool DateBoxFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // A click into an empty box puts the caret where the date begins, not where the mouse was.
    if (box && event->type() == QEvent::MouseButtonRelease)
        caretToFirstPlace(box);
    if (!box || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    int keyCode = keyCodeOf(key);
    if (keyCode != 0) {
        int shift = shiftOf(key);
        DateUtilities::DateBoxKeyDown(box, keyCode, shift);
        // Only zero counts here: another changed code, or a changed shift, does not reach the box.
        if (keyCode == 0)
            return true;
    }
    // Tab, Enter and Escape carry control characters as text, so without this test they would
    // reach the key-press routine as typed input.
    int keyAscii = leavesTheBox(key) ? 0 : keyAsciiOf(key);
    if (keyAscii != 0) {
        DateUtilities::DateBoxKeyPress(box, keyAscii);
        if (keyAscii == 0)
            return true;
    }
    return false;
}
