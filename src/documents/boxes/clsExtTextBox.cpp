/*
 * Keeps the text of a box within its frame of lines in two stages. While typing, OnKeyDown turns
 * special keys into pseudo keys for OnKeyPress, which hands them and typed characters to the
 * ReKeyPress filter with the frame's sizes. On leaving, OnLostFocus sends the whole text through
 * LetText, which wraps it with FramedText and writes it back.
 */
#include "documents/boxes/clsExtTextBox.h"
#include "foundation/ui/BoundBoxes.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/ReKeyPress.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/text/TextBoxState.h"
#include "foundation/ui/zavUtilitiesControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// Bits of the Shift argument, tested with &, so other keys held at the same time do not matter.
const int ShiftBit = 1;
const int CtrlBit = 2;

const char *const NotAllFitted = "Не весь текст поместился в графу после разбивки на строки "
                                 "(включено форматирование граф для печатного вида).";

template<typename Box>
void writeKeepingCaret(Box *box, const QString &text)
{
    TextBoxState state = TextBoxStates::read(box);
    state.text = text;
    // Wrapping can shorten the text: a caret at 12 in a text now 10 long moves to 10. The
    // selection is dropped because its old bounds may no longer fit the new text.
    state.selStart = std::min(state.selStart, int(text.size()));
    state.selLength = 0;
    TextBoxStates::write(box, state);
}

} // namespace

bool ReKeyPressIdle()
{
    // The flag lives in StringUtilities, not in a box, so a key in progress in one box holds up
    // the others too.
    return StringUtilities::ReKeyPressDone();
}

void SetReKeyPressIdle(bool idle)
{
    StringUtilities::SetReKeyPressDone(idle);
}

QString clsExtTextBox::DataField() const
{
    return BoundBoxes::column(m_box);
}

void clsExtTextBox::OnKeyPress(int &KeyAscii)
{
    if (!ReKeyPressIdle()) {
        // a key that arrives while another is still being handled is dropped
        KeyAscii = 0;
        return;
    }
    // A label or a box already destroyed matches neither cast and gets NoTotalLength.
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_box.data()))
        m_lastResult = StringUtilities::ReKeyPress(edit, KeyAscii, m_strLength, m_totalLength, m_strCount, m_noSpaces);
    else if (auto *line = qobject_cast<QLineEdit *>(m_box.data()))
        m_lastResult = StringUtilities::ReKeyPress(line, KeyAscii, m_strLength, m_totalLength, m_strCount, m_noSpaces);
    else
        m_lastResult = StringUtilities::NoTotalLength;
}

bool clsExtTextBox::OnKeyDown(int &KeyCode, int &Shift)
{
    int pseudoKey = 0;
    // End with Shift falls through to the last branch and is left to the box.
    if (KeyCode == KeyEnd && !(Shift & ShiftBit))
        pseudoKey = StringUtilities::KeyEnd;
    else if (KeyCode == KeyDelete)
        pseudoKey = StringUtilities::KeyDelete;
    else if (!(KeyCode == KeyEnter && (Shift & CtrlBit))) {
        m_lastResult = StringUtilities::KeyHandled;
        return false;
    }
    KeyCode = 0;
    // Ctrl+Enter arrives here with pseudoKey 0 and is swallowed without reaching the filter,
    // leaving the last result as it was.
    if (pseudoKey != 0)
        OnKeyPress(pseudoKey);
    return true;
}

bool clsExtTextBox::OnKeyUp(int &KeyCode, int &)
{
    // Shift is not looked at; the release of any other key is left to the box.
    if (KeyCode != KeyDelete && KeyCode != KeyEnd)
        return false;
    KeyCode = 0;
    return true;
}

void clsExtTextBox::OnLostFocus()
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_box.data()))
        LetText(TextBoxStates::read(edit).text);
    else if (auto *line = qobject_cast<QLineEdit *>(m_box.data()))
        LetText(line->text());
    else if (auto *label = qobject_cast<QLabel *>(m_box.data()))
        LetText(label->text());
}

QString clsExtTextBox::FramedText(const QString &sText, bool &truncated) const
{
    truncated = false;
    return StringUtilities::WrapTextToLines(sText, m_strCount, m_strLength, m_totalLength, m_noSpaces, true,
                                            truncated);
}

void clsExtTextBox::LetText(const QString &sText)
{
    if (!m_box)
        return;
    bool truncated = false;
    const QString framed = FramedText(sText, truncated);
    // The warning does not stop the write: the framed text replaces the box's text, and what did
    // not fit is gone from it.
    if (truncated)
        MsgBox(QString::fromUtf8(NotAllFitted), MessageSeam::Exclamation);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_box.data())) {
        writeKeepingCaret(edit, framed);
    } else if (auto *line = qobject_cast<QLineEdit *>(m_box.data())) {
        writeKeepingCaret(line, framed);
    } else if (auto *label = qobject_cast<QLabel *>(m_box.data())) {
        label->setText(framed);
        label->update();
    }
}
