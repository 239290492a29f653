#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// The Windows virtual-key code of a key, as the key handlers of the boxes and
// the grids expect it: letters and digits by their own codes, punctuation by
// the code of the key that carries it on the US layout ("." 190, "-" 189,
// "!" on the key of "1"), Cyrillic letters by the key that carries them on the
// Russian layout, the keypad by its own codes. A key that types a character
// is never a navigation or editing key: "." is no Delete, "-" no Insert.
namespace WindowsKeyCodes {

// A key that types a character with no key code of its own.
inline constexpr int Packet = 0xE7;
// A key without a code (a media key, an unknown key that types nothing).
inline constexpr int NoCode = 0xFF;

// The code of a key by Qt's key, its modifiers (the keypad bit) and the text it types.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);
int keyCode(const QKeyEvent *event);

// The code of the key that types a character.
int charKeyCode(QChar character);

} // namespace WindowsKeyCodes
