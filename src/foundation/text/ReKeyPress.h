#pragma once

#include "foundation/text/TextBoxState.h"

class QLineEdit;
class QPlainTextEdit;

// The key filter of the line-limited text boxes: a box of StrCount lines of
// StrLength characters and TotalLength characters in all (line breaks CR LF
// included); unless NoSpaces every line but the last is padded with blanks
// to StrLength, so the box shows the fixed grid of the printed blank.
//
// Called on every key press with the ANSI key code. The filter either does the
// work itself and swallows the key (KeyAscii becomes 0) or lets it through
// (KeyAscii unchanged, the box then handles it). After every key the box keeps
// its limits; a refused key leaves it unchanged.
namespace StringUtilities {

enum ReKeyPressResult { KeyHandled = 0, KeyRefused = 2, NoTotalLength = 3 };

// The internal codes the extended text box gives to End (without Shift) and Delete.
constexpr int KeyDelete = 400;
constexpr int KeyEnd = 500;

int ReKeyPress(TextBoxState &textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces);
int ReKeyPress(QPlainTextEdit *textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces);
int ReKeyPress(QLineEdit *textBox, int &KeyAscii, int StrLength, int TotalLength, int StrCount, bool NoSpaces);

// False while the filter runs, True after it returns by any way; the caller
// waits for True before it filters the next key.
bool ReKeyPressDone();
void SetReKeyPressDone(bool done);

} // namespace StringUtilities
