/*
 * Carries text and selection between Qt text boxes and TextBoxState. For a QPlainTextEdit the text
 * and both ends of the selection are converted between LF and CR LF. Writing sets the text first
 * and the selection after it, since the positions refer to the new text.
 */
#include "foundation/text/TextBoxState.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace TextBoxStates {

namespace {
const QString CrLf = QStringLiteral("\r\n");

int clamp(int position, qsizetype size)
{
    return std::clamp(position, 0, static_cast<int>(size));
}
} // namespace

// Each LF before the position adds one: in "a", LF, "b" position 2 becomes 3.
int toCrLfPosition(const QString &lfText, int position)
{
    const int at = clamp(position, lfText.size());
    return at + static_cast<int>(QStringView(lfText).left(at).count(QLatin1Char('\n')));
}

int toLfPosition(const QString &crLfText, int position)
{
    const int at = clamp(position, crLfText.size());
    int pairs = 0;
    // A position between CR and LF lands before the LF: 2 in "a", CR LF, "b" becomes 1.
    for (int i = 0; i < at && i + 1 < crLfText.size(); ++i)
        if (crLfText.at(i) == QLatin1Char('\r') && crLfText.at(i + 1) == QLatin1Char('\n'))
            ++pairs;
    return at - pairs;
}

TextBoxState read(const QLineEdit *box)
{
    TextBoxState state;
    state.text = box->text();
    // Without a selection selectionStart is -1, so the cursor position is taken.
    state.selStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    state.selLength = box->hasSelectedText() ? box->selectionLength() : 0;
    return state;
}

TextBoxState read(const QPlainTextEdit *box)
{
    const QString lfText = box->toPlainText();
    const QTextCursor cursor = box->textCursor();
    TextBoxState state;
    state.text = QString(lfText).replace(QLatin1Char('\n'), CrLf);
    state.selStart = toCrLfPosition(lfText, cursor.selectionStart());
    state.selLength = toCrLfPosition(lfText, cursor.selectionEnd()) - state.selStart;
    return state;
}

void write(QLineEdit *box, const TextBoxState &state)
{
    if (box->text() != state.text) {
        box->setText(state.text);
        // setText resets the modified flag, so it is set again afterwards.
        box->setModified(true);
    }
    const int start = clamp(state.selStart, state.text.size());
    const int length = clamp(state.selLength, state.text.size() - start);
    if (length > 0)
        box->setSelection(start, length);
    else
        box->setCursorPosition(start);
}

void write(QPlainTextEdit *box, const TextBoxState &state)
{
    const QString lfText = QString(state.text).replace(CrLf, QStringLiteral("\n"));
    QTextCursor cursor = box->textCursor();
    if (box->toPlainText() != lfText) {
        // Replacing through a cursor can be undone; setPlainText would clear the undo history.
        cursor.select(QTextCursor::Document);
        cursor.insertText(lfText);
    }
    const int start = clamp(state.selStart, state.text.size());
    const int end = clamp(start + std::max(state.selLength, 0), state.text.size());
    cursor.setPosition(toLfPosition(state.text, start));
    cursor.setPosition(toLfPosition(state.text, end), QTextCursor::KeepAnchor);
    // textCursor gave a copy, so the box moves only now.
    box->setTextCursor(cursor);
}

} // namespace TextBoxStates
