#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// What a text box holds as the key and editing rules see it: the text with
// CR LF line breaks, the caret (start of the selection) and the selection's
// length. Read from and written back into the Qt boxes, whose multi-line text
// uses a single LF between lines.
struct TextBoxState
{
    QString text;
    int selStart = 0;
    int selLength = 0;

    bool operator==(const TextBoxState &) const = default;
};

namespace TextBoxStates {

TextBoxState read(const QLineEdit *box);
TextBoxState read(const QPlainTextEdit *box);

// Writes text and selection back; an unchanged text is left alone so the
// box's undo history is kept. A changed text is an edit of the box: it is
// marked changed, a one-line box as a box of several lines.
void write(QLineEdit *box, const TextBoxState &state);
void write(QPlainTextEdit *box, const TextBoxState &state);

// Positions in a CR LF text and in the same text with LF only.
int toCrLfPosition(const QString &lfText, int position);
int toLfPosition(const QString &crLfText, int position);

} // namespace TextBoxStates
