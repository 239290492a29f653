#pragma once

#include <QString>

class QWidget;

// The mask editor of the date and number boxes. In a mask "#" is a place for
// one digit and every other character a separator that keeps its place; the
// empty mask is the mask with every "#" as a blank ("  .  .    ").
//
// The key handling is written as pure functions over the box's text and
// selection (Apply...), and the routines named after the keys apply them to
// a control: a text box (QLineEdit) or the line editor of a grid cell.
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
enum KeyCode { KeyBack = 8, KeyInsert = 45, KeyDelete = 46, KeySubtract = 109, KeyMinus = 189 };
enum ShiftMask { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
inline constexpr int KeyAsciiPaste = 22; // Ctrl+V

QString EmptyMask(const QString &mask);
// The text laid over the empty mask: the mask's length, blanks where the
// text is shorter; a longer text is cut to the mask's length.
QString LayOverMask(const QString &text, const QString &mask);
// The empty mask becomes the empty text; any other text loses its trailing blanks.
QString RemoveEmptyMask(const QString &text, const QString &mask);

// A typed character (KeyAscii, Windows-1251 code): a digit fills the next
// "#" place at or after the caret (over a selection, whose places are
// blanked), the caret then skips the separators after it; typing the
// separator that stands at the caret steps over it; every other printable
// code is swallowed. Ctrl+V (22) types the clipboard text in the same way.
// Control codes other than 8 and 22 pass.
MaskKeyOutcome ApplyKeyPress(const MaskEdit &edit, const QString &mask, int keyAscii,
                             const QString &clipboard = QString());

// Delete blanks the place at the caret, Backspace the place before it (the
// caret moves there), both blank a selection's places instead; "-" is
// swallowed; Shift+Insert pastes like Ctrl+V. Other keys pass.
MaskKeyOutcome ApplyKeyDown(const MaskEdit &edit, const QString &mask, int keyCode, int shift,
                            const QString &clipboard = QString());

// The same on a control; a locked control is left alone.
void MaskKeyPress(QWidget *ctrl, const QString &mask, int &KeyAscii);
void MaskKeyDown(QWidget *ctrl, const QString &mask, int &KeyCode, int &Shift);

// Shows the mask in a visible, editable control (the caret keeps its place).
void MaskKeyDownDelete(QWidget *ctrl, const QString &mask);
// Removes the empty mask (RemoveEmptyMask) from a control that is not locked.
void MaskKeyDownNoDelete(QWidget *ctrl, const QString &mask);

} // namespace mdlMaskEdit
