/*
 * Edits the text of a box against a mask without letting the literals move. The Apply functions
 * are pure: they take text, caret and selection as one MaskEdit and return a new one. The control
 * routines find the QLineEdit, turn it into such a value, run one step through editControl and
 * write the result back. A key code is zeroed only when the step ran and swallowed the key, so a
 * read-only control leaves it untouched. Nothing is remembered between calls; the mask comes in
 * with each one.
 */
#include "foundation/text/mdlMaskEdit.h"

#include "foundation/text/BoxText.h"
#include "foundation/text/CodePage.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace mdlMaskEdit {
namespace {

const QChar DigitPlace = QLatin1Char('#');
const QChar Blank = QLatin1Char(' ');

bool isFree(QChar maskChar)
{
    return maskChar == DigitPlace || maskChar == Blank;
}

// Accepts ASCII digits only, where QChar::isDigit would also take the digits of other scripts.
bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// The codes a typed character may have: Latin letters, digits, punctuation,
// the single typographic quotes, the non-breaking space and the Cyrillic
// letters of code page 1251 (Ё and ё excepted).
bool isTypedChar(int keyAscii)
{
    return (keyAscii >= 32 && keyAscii <= 126) || keyAscii == 145 || keyAscii == 146 || keyAscii == 160
        || (keyAscii >= 192 && keyAscii <= 255);
}

// An empty text without a selection also counts as wholly selected, since 0 equals 0; plainErase
// therefore has to test for emptiness first.
bool wholeTextSelected(const MaskEdit &edit)
{
    return edit.selLength == edit.text.size();
}

// Each edit built here drops the selection and keeps the caret within the text, so callers may
// pass a position past the end.
MaskEdit withCaret(const QString &text, int caret)
{
    return MaskEdit{text, std::clamp(caret, 0, int(text.size())), 0};
}

// A clipboard text spread over the mask: its characters fill the free places
// in order, and one that equals the literal of the place it meets is taken as
// that literal, so "01012015" and "01.01.2015" give the same date.
QString spreadOverMask(const QString &clipboard, const QString &mask)
{
    QString result;
    result.reserve(mask.size());
    int next = 0;
    for (QChar place : mask) {
        // With the mask "##.##.####" and "01.01.2015", the "." after "01" matches the clipboard
        // and is consumed. With "01012015" it does not match, so the mask's "." is written and "0"
        // waits for the next free place. The result is as long as the mask: a short clipboard
        // leaves blanks, and surplus characters are dropped.
        if (!isFree(place)) {
            if (next < clipboard.size() && clipboard.at(next) == place)
                ++next;
            result.append(place);
        } else {
            result.append(next < clipboard.size() ? clipboard.at(next++) : Blank);
        }
    }
    return result;
}

// An erasing key on an empty box changes nothing, and on a wholly selected
// one leaves the empty text; none for the other cases.
std::optional<MaskEdit> plainErase(const MaskEdit &edit, const QString &mask)
{
    const QString empty = EmptyMaskText(mask);
    // Tested before the selection, or an erasing key on a box holding "" would fill it with the
    // mask's literals.
    if (edit.text.isEmpty() || edit.text == empty)
        return edit;
    if (wholeTextSelected(edit))
        return withCaret(empty, edit.selStart);
    return std::nullopt;
}

QString clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// The line editor the keys work on: the box itself, or the open cell editor of a grid.
QLineEdit *lineEditorOf(QWidget *ctrl)
{
    if (auto *box = qobject_cast<QLineEdit *>(ctrl))
        return box;
    auto *view = qobject_cast<QAbstractItemView *>(ctrl);
    if (!view)
        return nullptr;
    for (QLineEdit *editor : view->viewport()->findChildren<QLineEdit *>()) {
        // A closed cell editor can remain a child of the viewport until its deferred deletion, so
        // hidden ones are passed over.
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

MaskEdit editOf(const QLineEdit *box)
{
    MaskEdit e;
    e.text = box->text();
    // With a selection the cursor may stand at either end of it, so the start is taken from the
    // selection; without one selectionStart() would be -1.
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
    // QLineEdit cuts a text set beyond its maximum length, which would lose the end of the mask;
    // the limit is raised first and is not lowered again.
    if (box->maxLength() < e.text.size())
        box->setMaxLength(e.text.size());
    // An equal text is not set again, because setText would clear the undo history.
    if (box->text() != e.text)
        box->setText(e.text);
    // The caret goes last, since setText moves it to the end of the text.
    box->deselect();
    box->setCursorPosition(e.selStart);
}

bool gridReadOnly(const QAbstractItemView *view)
{
    // A view that implements CellEditing answers for itself; the lock and hidden-column tests
    // below apply to other views only.
    if (auto *grid = dynamic_cast<const BoxText::CellEditing *>(view))
        return grid->currentCellReadOnly();
    if (BoxText::isLocked(view))
        return true;
    auto *table = qobject_cast<const QTableView *>(view);
    return table && table->isColumnHidden(table->currentIndex().column());
}

// Runs a pure edit on the control's line editor; a step that gives no edit
// leaves the box as it is (its selection included).
template<typename Step>
bool editControl(QWidget *ctrl, const QString &mask, Step step)
{
    // A null control counts as read-only, so it stops here. A true result means that the step ran,
    // not that the text changed.
    if (mask.isEmpty() || IsMaskReadOnly(ctrl))
        return false;
    QLineEdit *box = lineEditorOf(ctrl);
    if (!box)
        return false;
    const std::optional<MaskEdit> edited = step(editOf(box));
    if (edited)
        applyTo(box, *edited);
    return true;
}

} // namespace

QString EmptyMaskText(const QString &mask)
{
    QString empty = mask;
    empty.replace(DigitPlace, Blank);
    return empty;
}

QString ApplyMaskToText(const QString &text, const QString &mask)
{
    QString result = text;
    // Works by position and shifts nothing: "1" under "##.##" becomes "1 .  ", while "0101"
    // becomes "01.1 ", its third character being overwritten by the literal. The text grows by one
    // place per step, so an append lands exactly at i, and callers can index any mask place in the
    // result.
    for (int i = 0; i < mask.size(); ++i) {
        const QChar place = mask.at(i);
        if (i >= result.size())
            result.append(isFree(place) ? Blank : place);
        else if (!isFree(place))
            result[i] = place;
    }
    return result;
}

QString TrimMaskText(const QString &text, const QString &mask)
{
    // Compared first, because trimming alone would turn the empty text "  .  " into "  ." and not
    // into "".
    if (text == EmptyMaskText(mask))
        return QString();
    int end = text.size();
    while (end > 0 && text.at(end - 1) == Blank)
        --end;
    return text.left(end);
}

int NextFreePlace(const QString &mask, int position)
{
    for (int i = std::max(position, 0); i < mask.size(); ++i) {
        if (isFree(mask.at(i)))
            return i;
    }
    return -1;
}

int PreviousFreePlace(const QString &mask, int position)
{
    // In "##.##" a caret at 3 has the "." on its left, so the search passes it and returns 2,
    // which is index 1. A caret beyond the mask starts at the mask's last place.
    for (int i = std::min(position, int(mask.size())); i >= 1; --i) {
        if (isFree(mask.at(i - 1)))
            return i;
    }
    return -1;
}

bool CharFitsMask(int KeyAscii, QChar maskChar)
{
    if (maskChar != DigitPlace)
        return true;
    // The key is a code page value, so it is range-checked and converted before the digit test.
    return KeyAscii >= 0 && KeyAscii <= 255 && isDigit(CodePage::ansiChar(KeyAscii));
}

MaskEdit ApplyDelete(const MaskEdit &edit, const QString &mask)
{
    if (const std::optional<MaskEdit> plain = plainErase(edit, mask))
        return *plain;
    QString text = ApplyMaskToText(edit.text, mask);
    // For "12.34" under "##.##" with the caret at 2, the literal is skipped, index 3 is blanked to
    // give "12. 4", and the caret goes to 4. A partial selection is not erased as a whole: one
    // place is blanked per key.
    const int place = NextFreePlace(mask, edit.selStart);
    if (place < 0)
        return withCaret(text, text.size());
    text[place] = Blank;
    const int next = NextFreePlace(mask, place + 1);
    return withCaret(text, next < 0 ? text.size() : next);
}

MaskEdit ApplyBackspace(const MaskEdit &edit, const QString &mask)
{
    if (const std::optional<MaskEdit> plain = plainErase(edit, mask))
        return *plain;
    QString text = ApplyMaskToText(edit.text, mask);
    // For "12.34" with the caret at 3, the "." is passed over and index 1 blanked, giving "1 .34"
    // with the caret at 1, ready for retyping.
    const int place = PreviousFreePlace(mask, edit.selStart);
    if (place < 0)
        return withCaret(text, 0);
    text[place - 1] = Blank;
    return withCaret(text, place - 1);
}

MaskEdit ApplyPaste(const MaskEdit &edit, const QString &mask, const QString &clipboard)
{
    const bool takesPaste = edit.text.isEmpty() || edit.text == EmptyMaskText(mask) || wholeTextSelected(edit);
    // A partly filled text is returned as it was, so a paste cannot overwrite single places.
    if (!takesPaste)
        return edit;
    return withCaret(spreadOverMask(clipboard, mask), edit.selStart);
}

MaskKeyOutcome ApplyKeyPress(const MaskEdit &edit, const QString &mask, int keyAscii, const QString &clipboard)
{
    // Copy has to leave before the isTypedChar test, which would swallow its code.
    if (mask.isEmpty() || keyAscii == KeyAsciiCopy)
        return {edit, false};
    if (keyAscii == KeyAsciiPaste)
        return {ApplyPaste(edit, mask, clipboard), true};
    if (!isTypedChar(keyAscii))
        return {edit, true};
    // Typing over a whole selection starts from an empty text; a partial selection is ignored and
    // only the place at or after its start is overwritten.
    QString text = wholeTextSelected(edit) ? QString() : edit.text;
    text = ApplyMaskToText(text, mask);
    int caret = std::max(edit.selStart, 0);
    if (caret >= mask.size())
        return {withCaret(text, text.size()), true};
    // Checked before the search for a free place: typing "." at caret 2 of "##.##" just moves to
    // 3, whereas the search would offer "." to the digit place at 3, which refuses it.
    if (mask.at(caret) == CodePage::ansiChar(keyAscii))
        return {withCaret(text, caret + 1), true};
    const int place = NextFreePlace(mask, caret);
    if (place < 0) {
        caret = text.size();
    } else if (CharFitsMask(keyAscii, mask.at(place))) {
        text[place] = CodePage::ansiChar(keyAscii);
        // The caret jumps over literals: a digit typed at index 1 of "##.##" puts it at 3.
        const int next = NextFreePlace(mask, place + 1);
        caret = next < 0 ? text.size() : next;
    } else {
        caret = place;
    }
    return {withCaret(text, caret), true};
}

MaskKeyOutcome ApplyKeyDown(const MaskEdit &edit, const QString &mask, int keyCode, int shift,
                            const QString &clipboard, bool inGrid)
{
    if (mask.isEmpty())
        return {edit, false};
    switch (keyCode) {
    case KeyDelete:
        return {ApplyDelete(edit, mask), true};
    case KeyBack:
        return {ApplyBackspace(edit, mask), true};
    case KeyInsert:
        if (shift & ShiftKey)
            return {ApplyPaste(edit, mask, clipboard), true};
        break;
    case KeyRight: {
        // Right with a modifier keeps its usual meaning, such as extending the selection.
        if (shift != 0 || !inGrid)
            break;
        const int caret = std::clamp(edit.selStart, 0, int(edit.text.size()));
        // The empty text needs its own comparison, since its literals keep it from trimming to
        // nothing. The key is not swallowed, so the grid still receives it with the caret at the
        // end.
        if (edit.text == EmptyMaskText(mask) || edit.text.mid(caret).trimmed().isEmpty())
            return {withCaret(edit.text, edit.text.size()), false};
        break;
    }
    default:
        break;
    }
    return {edit, false};
}

bool IsMaskReadOnly(const QWidget *ctrl)
{
    if (!ctrl)
        return true;
    // The grid is looked up first, so that a cell editor follows the grid's rules as well as its
    // own read-only flag.
    if (const QAbstractItemView *view = BoxText::gridOf(ctrl)) {
        auto *editor = qobject_cast<const QLineEdit *>(ctrl);
        return gridReadOnly(view) || (editor && editor->isReadOnly());
    }
    if (auto *box = qobject_cast<const QLineEdit *>(ctrl))
        return !BoxText::isShown(box) || box->isReadOnly();
    return false;
}

void MaskKeyPress(QWidget *ctrl, const QString &mask, int &KeyAscii)
{
    const int key = KeyAscii;
    const QString clip = key == KeyAsciiPaste ? clipboardText() : QString();
    bool swallowed = false;
    const bool edited = editControl(ctrl, mask, [&](const MaskEdit &e) {
        const MaskKeyOutcome out = ApplyKeyPress(e, mask, key, clip);
        swallowed = out.swallowed;
        // A key that passes gives no edit, because applyTo would drop the selection that Ctrl+C is
        // about to copy.
        return out.swallowed ? std::optional(out.edit) : std::nullopt;
    });
    if (edited && swallowed)
        KeyAscii = 0;
}

void MaskKeyDown(QWidget *ctrl, const QString &mask, int &KeyCode, int &Shift)
{
    const int code = KeyCode;
    const int shift = Shift;
    const bool pasting = code == KeyInsert && (shift & ShiftKey);
    const QString clip = pasting ? clipboardText() : QString();
    const bool inGrid = BoxText::gridOf(ctrl) != nullptr;
    bool swallowed = false;
    const bool edited = editControl(ctrl, mask, [&](const MaskEdit &e) {
        const MaskKeyOutcome out = ApplyKeyDown(e, mask, code, shift, clip, inGrid);
        swallowed = out.swallowed;
        // Right in a grid moves the caret without being swallowed, so a change of caret or text
        // also has to be applied; other passing keys leave the selection alone.
        const bool moved = out.edit.selStart != e.selStart || out.edit.text != e.text;
        return swallowed || moved ? std::optional(out.edit) : std::nullopt;
    });
    if (edited && swallowed) {
        KeyCode = 0;
        Shift = 0;
    }
}

void PasteIntoMask(QWidget *ctrl, const QString &mask)
{
    const QString clip = clipboardText();
    // An edit is handed back even when the paste is refused, so a partial selection then collapses
    // to its start.
    editControl(ctrl, mask, [&](const MaskEdit &e) { return std::optional(ApplyPaste(e, mask, clip)); });
}

void MaskBackspace(QWidget *ctrl, const QString &mask)
{
    editControl(ctrl, mask, [&](const MaskEdit &e) { return std::optional(ApplyBackspace(e, mask)); });
}

void MaskDelete(QWidget *ctrl, const QString &mask)
{
    editControl(ctrl, mask, [&](const MaskEdit &e) { return std::optional(ApplyDelete(e, mask)); });
}

void MaskRefresh(QWidget *ctrl, bool fill, const QString &mask)
{
    if (!ctrl || IsMaskReadOnly(ctrl) || !BoxText::hasText(ctrl))
        return;
    const QString text = BoxText::text(ctrl);
    const QString refreshed = fill ? ApplyMaskToText(text, mask) : TrimMaskText(text, mask);
    if (refreshed == text)
        return;
    auto *box = qobject_cast<QLineEdit *>(ctrl);
    // Filling a line edit goes through applyTo to keep the caret; trimming and other controls go
    // through BoxText.
    if (box && fill) {
        applyTo(box, withCaret(refreshed, box->cursorPosition()));
        return;
    }
    BoxText::setText(ctrl, refreshed);
}

void MaskKeyDownDelete(QWidget *ctrl, const QString &mask)
{
    MaskRefresh(ctrl, true, mask);
}

void MaskKeyDownNoDelete(QWidget *ctrl, const QString &mask)
{
    MaskRefresh(ctrl, false, mask);
}

} // namespace mdlMaskEdit
