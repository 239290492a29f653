#pragma once

#include <QString>

class QPlainTextEdit;

// Line figures of a multi-line text box, lines as the box wraps them on the
// screen. Positions count a line break as two characters (CR LF), as the
// texts of the boxes are kept; line numbers are counted from 1.
namespace mdlApiTextBox {

// The left and right inner margins of the box.
void SetMargins(QPlainTextEdit *box, int left, int right);
int GetLineCount(const QPlainTextEdit *box);
int GetTextLength(const QPlainTextEdit *box);
// The line of a character position; 0 for a negative position.
int LineFromChar(const QPlainTextEdit *box, int position);
// The position of the line's start; 0 for a line of 0 or less, -1 past the last line.
int LineIndex(const QPlainTextEdit *box, int line);
// The length of the line; 0 for a line of 0 or less or past the last line.
int LineLength(const QPlainTextEdit *box, int line);
QString GetLine(const QPlainTextEdit *box, int line);

} // namespace mdlApiTextBox
