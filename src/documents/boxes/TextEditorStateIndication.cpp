/*
 * Turns events of a watched text box into the Indicate signal. InitWithTextBox hooks the text
 * change signal and the event filters, both of which lead to indicate, where the position is read
 * afresh; release undoes the hooks.
 */
#include "documents/boxes/TextEditorStateIndication.h"

#include "documents/boxes/mdlApiTextBox.h"
#include "foundation/text/TextBoxState.h"

#include <QEvent>
#include <QPlainTextEdit>

TextEditorStateIndication::TextEditorStateIndication(QObject *parent) : QObject(parent) {}

TextEditorStateIndication::~TextEditorStateIndication()
{
    release();
}

void TextEditorStateIndication::InitWithTextBox(QPlainTextEdit *txtEditor)
{
    // Comes first so that the former box stops reporting and the same box given twice is not
    // connected twice. A null box just ends the watching.
    release();
    m_txtEditor = txtEditor;
    if (!txtEditor)
        return;
    connect(txtEditor, &QPlainTextEdit::textChanged, this, &TextEditorStateIndication::indicate);
    txtEditor->installEventFilter(this);
    // Mouse events of a scroll area arrive at its viewport, while keys and focus go to the box
    // itself, so both need the filter.
    txtEditor->viewport()->installEventFilter(this);
}

void TextEditorStateIndication::release()
{
    // The guarded pointer is null once the box has been destroyed, and then there is nothing left
    // to unhook.
    if (!m_txtEditor)
        return;
    disconnect(m_txtEditor, nullptr, this, nullptr);
    m_txtEditor->removeEventFilter(this);
    m_txtEditor->viewport()->removeEventFilter(this);
    m_txtEditor.clear();
}

bool TextEditorStateIndication::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        indicate();
        break;
    default:
        break;
    }
    // The event is only observed and goes on to the box.
    return QObject::eventFilter(watched, event);
}

void TextEditorStateIndication::indicate()
{
    int lineNumber = 0, lineCount = 0, colNumber = 0, colCount = 0, textPos = 0, textLen = 0, selLen = 0;
    if (const QPlainTextEdit *box = m_txtEditor) {
        const TextBoxState state = TextBoxStates::read(box);
        lineNumber = mdlApiTextBox::LineFromChar(box, state.selStart);
        lineCount = mdlApiTextBox::GetLineCount(box);
        // Counted from zero: with a line starting at 10 and the selection at 14 the column is 4.
        colNumber = state.selStart - mdlApiTextBox::LineIndex(box, lineNumber);
        colCount = mdlApiTextBox::LineLength(box, lineNumber);
        textPos = state.selStart;
        textLen = mdlApiTextBox::GetTextLength(box);
        selLen = state.selLength;
    }
    Q_EMIT Indicate(lineNumber, lineCount, colNumber, colCount, textPos, textLen, selLen);
}
