#pragma once

#include <QString>

class QWidget;

// The mask editor of the date and number boxes. Each character of a mask is a
// place: "#" a free place for one digit, " " a free place for any character,
// every other character a literal that stands there itself. Typed characters
// overwrite the free places one by one, Delete and Backspace blank a place
// instead of closing the gap, and a pasted text is fitted to the mask.
//
// The key handling is written as pure functions over the box's text, caret and
// selection (Apply...), and the routines named after the keys apply them to a
// control: a text box (QLineEdit), the line editor of a grid cell, or (for the
// refresh) the current cell of a grid. Caret positions are 0-based.
namespace mdlMaskEdit {

// Text and selection of a box; the caret stands at selStart.
struct MaskEdit
{
    QString text;
    int selStart = 0;
    int selLength = 0;
};

struct MaskKeyOutcome
{
    MaskEdit edit;
    bool swallowed = false; // the key was handled here (KeyAscii / KeyCode become 0)
};

// Windows key codes the mask editor acts on.
enum KeyCode { KeyBack = 8, KeyRight = 39, KeyInsert = 45, KeyDelete = 46 };
enum ShiftMask { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
inline constexpr int KeyAsciiPaste = 22; // Ctrl+V
inline constexpr int KeyAsciiCopy = 3;   // Ctrl+C

// The mask with a blank at every free place and the literal at every other.
QString EmptyMaskText(const QString &mask);
// The text with the mask's literals written over it and blanks appended where
// it is shorter than the mask; free places keep whatever the text has there,
// and a longer text is never cut.
QString ApplyMaskToText(const QString &text, const QString &mask);
// The empty text of the mask becomes ""; any other text loses its trailing blanks.
QString TrimMaskText(const QString &text, const QString &mask);

// The first free place at or after the 0-based position; -1 when none.
int NextFreePlace(const QString &mask, int position);
// Going left from the 1-based position (the character left of a caret standing
// there), the 1-based position of the first free place; -1 when none.
int PreviousFreePlace(const QString &mask, int position);
// A "#" place takes only a digit; every other place takes any character.
bool CharFitsMask(int KeyAscii, QChar maskChar);

// A typed character (KeyAscii, Windows-1251 code). Printable codes overwrite
// the next free place (a digit place refuses a non-digit, the caret then moves
// onto it); typing the literal that stands at the caret steps over it; Ctrl+V
// pastes; Ctrl+C passes; every other code is swallowed with nothing done.
MaskKeyOutcome ApplyKeyPress(const MaskEdit &edit, const QString &mask, int keyAscii,
                             const QString &clipboard = QString());

// Delete and Backspace blank a place, Shift+Insert pastes; Right in a grid
// cell that is blank right of the caret puts the caret at the end and passes.
// Other keys pass.
MaskKeyOutcome ApplyKeyDown(const MaskEdit &edit, const QString &mask, int keyCode, int shift,
                            const QString &clipboard = QString(), bool inGrid = false);

// The erasing keys and the paste on their own.
MaskEdit ApplyDelete(const MaskEdit &edit, const QString &mask);
MaskEdit ApplyBackspace(const MaskEdit &edit, const QString &mask);
// Only into an empty box (or one showing the empty text) or a wholly selected one.
MaskEdit ApplyPaste(const MaskEdit &edit, const QString &mask, const QString &clipboard);

// A text box hidden or locked; a grid (or its cell editor) that allows no
// update or whose current column is hidden or locked. Other controls are not.
bool IsMaskReadOnly(const QWidget *ctrl);

// The same on a control; nothing for a read-only control or an empty mask.
void MaskKeyPress(QWidget *ctrl, const QString &mask, int &KeyAscii);
void MaskKeyDown(QWidget *ctrl, const QString &mask, int &KeyCode, int &Shift);
void PasteIntoMask(QWidget *ctrl, const QString &mask);
void MaskBackspace(QWidget *ctrl, const QString &mask);
void MaskDelete(QWidget *ctrl, const QString &mask);

// Refreshes the control's text: fitted to the mask with the caret kept (fill)
// or trimmed; written only when it changes; nothing for a read-only control.
void MaskRefresh(QWidget *ctrl, bool fill, const QString &mask);
// Shows the mask: the text laid over the empty mask, the caret kept.
void MaskKeyDownDelete(QWidget *ctrl, const QString &mask);
// Removes the empty mask: the empty mask becomes "", any other text loses its trailing blanks.
void MaskKeyDownNoDelete(QWidget *ctrl, const QString &mask);

} // namespace mdlMaskEdit
