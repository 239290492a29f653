#pragma once

#include <QString>

class QWidget;

// Numbers typed into boxes: the key filter of number boxes, the full stop
// that files and queries expect, and the normalising of a number box.
namespace zavUtilities {

// Every "," becomes "." (a number going into a file or a query).
QString CommaToDot(const QString &text);

// True for control characters (codes 0 to 31) and for "1234567890.,-".
bool IsNumericKey(int keyCode);

// The text a number box is left with, and what happened to it.
struct NumericTextResult
{
    QString text;
    bool changed = false;  // the text was no number and was replaced by the number in it
    bool overflow = false; // the number is too big; the box gets "0"
    bool noNumber = false; // the text holds no digit at all (a typo such as "abc")
    double number = 0;     // the number the text holds as it stands (0 when too big)
};

// True for a text that is not blank and holds no digit: no number can be read from it.
bool HoldsNoNumber(const QString &text);

// Normalises the text of a number box: trimmed, separators made the
// workstation's; a text that is no number becomes the first number in it; an
// empty text becomes "0" when zeroIfEmpty.
NumericTextResult NormaliseNumericText(const QString &text, bool zeroIfEmpty);

// Normalises the number shown in a text box (QLineEdit) or label (QLabel) and
// writes it back; any other control is left alone (result True). A text that
// holds no digit is left as typed, never turned into 0. A number too big is
// refused with a message, the control gets "0" and the result is False.
bool NormaliseNumericControl(QWidget *ctrl, bool zeroIfEmpty, bool &changed);

} // namespace zavUtilities
