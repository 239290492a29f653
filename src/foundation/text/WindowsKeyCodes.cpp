/*
 * Turns Qt keys into Windows virtual-key codes. keyCode tries the keypad, then the keys that type
 * nothing, then the character in Qt's key value and last the typed text; the first answer wins.
 * Both character routes end in charKeyCode, which uses fixed tables whatever keyboard layout is
 * active. The keypad and control lookups return 0 for no match, so 0 cannot serve as a code in
 * them.
 */
#include "foundation/text/WindowsKeyCodes.h"

#include <QKeyEvent>

#include <array>

namespace WindowsKeyCodes {

namespace {

struct KeyPair
{
    int qtKey;
    int code;
};

// Keys that type nothing, by Qt's key.
constexpr std::array kControlKeys {
    KeyPair {Qt::Key_Cancel, 3},       KeyPair {Qt::Key_Backspace, 8},   KeyPair {Qt::Key_Tab, 9},
    KeyPair {Qt::Key_Backtab, 9},      KeyPair {Qt::Key_Clear, 12},      KeyPair {Qt::Key_Return, 13},
    KeyPair {Qt::Key_Enter, 13},       KeyPair {Qt::Key_Shift, 16},      KeyPair {Qt::Key_Control, 17},
    KeyPair {Qt::Key_Alt, 18},         KeyPair {Qt::Key_AltGr, 18},      KeyPair {Qt::Key_Pause, 19},
    KeyPair {Qt::Key_CapsLock, 20},    KeyPair {Qt::Key_Escape, 27},     KeyPair {Qt::Key_PageUp, 33},
    KeyPair {Qt::Key_PageDown, 34},    KeyPair {Qt::Key_End, 35},        KeyPair {Qt::Key_Home, 36},
    KeyPair {Qt::Key_Left, 37},        KeyPair {Qt::Key_Up, 38},         KeyPair {Qt::Key_Right, 39},
    KeyPair {Qt::Key_Down, 40},        KeyPair {Qt::Key_Select, 41},     KeyPair {Qt::Key_Printer, 42},
    KeyPair {Qt::Key_Execute, 43},     KeyPair {Qt::Key_Print, 44},      KeyPair {Qt::Key_SysReq, 44},
    KeyPair {Qt::Key_Insert, 45},      KeyPair {Qt::Key_Delete, 46},     KeyPair {Qt::Key_Help, 47},
    KeyPair {Qt::Key_Meta, 91},        KeyPair {Qt::Key_Super_L, 91},    KeyPair {Qt::Key_Super_R, 92},
    KeyPair {Qt::Key_Menu, 93},        KeyPair {Qt::Key_Sleep, 95},      KeyPair {Qt::Key_NumLock, 144},
    KeyPair {Qt::Key_ScrollLock, 145},
};

// Punctuation by the key that carries it on the US layout, unshifted and shifted.
struct CharPair
{
    char16_t character;
    int code;
};

// Both characters of a key share its code, so Shift cannot be told from it. Character codes would
// clash with other keys: "(" is 40, the code of Down above, and gets the code of "9" instead.
constexpr std::array kPunctuation {
    CharPair {u')', '0'},  CharPair {u'!', '1'},  CharPair {u'@', '2'},  CharPair {u'#', '3'},
    CharPair {u'$', '4'},  CharPair {u'%', '5'},  CharPair {u'^', '6'},  CharPair {u'&', '7'},
    CharPair {u'*', '8'},  CharPair {u'(', '9'},  CharPair {u';', 0xBA}, CharPair {u':', 0xBA},
    CharPair {u'=', 0xBB}, CharPair {u'+', 0xBB}, CharPair {u',', 0xBC}, CharPair {u'<', 0xBC},
    CharPair {u'-', 0xBD}, CharPair {u'_', 0xBD}, CharPair {u'.', 0xBE}, CharPair {u'>', 0xBE},
    CharPair {u'/', 0xBF}, CharPair {u'?', 0xBF}, CharPair {u'`', 0xC0}, CharPair {u'~', 0xC0},
    CharPair {u'[', 0xDB}, CharPair {u'{', 0xDB}, CharPair {u'\\', 0xDC}, CharPair {u'|', 0xDC},
    CharPair {u']', 0xDD}, CharPair {u'}', 0xDD}, CharPair {u'\'', 0xDE}, CharPair {u'"', 0xDE},
    CharPair {u'№', '3'},
};

// The Russian layout: the capital letters "А" to "Я" in alphabetical order, each by
// the key it lies on.
constexpr std::array<int, 32> kCyrillic {
    'F', 0xBC, 'D', 'U',  'L', 'T', 0xBA, 'P', 'B', 'Q',  'R', 'K', 'V', 'Y', 'J', 'G',
    'H',  'C',        'N', 'E',  'A', 0xDB, 'W', 'X', 'I', 'O', 0xDD, 'S', 'M', 0xDE, 0xBE, 'Z',
};

constexpr int kCyrillicYo = 0xC0; // "Ё" lies on the key of "`"

// Asked only when the keypad bit is set; the digit 5 gives 0x65. A keypad key that reports Home or
// an arrow gives 0 here and is then found by controlKeyCode.
int keypadCode(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x60 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    default: return 0;
    }
}

int controlKeyCode(int qtKey)
{
    // Relies on Qt numbering the function keys in one run: F5 gives 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair &pair : kControlKeys)
        if (pair.qtKey == qtKey)
            return pair.code;
    return 0;
}

// Qt gives a key that types a character the code of that character in capitals.
bool isCharacterKey(int qtKey)
{
    // Qt numbers its special keys from 0x01000000, so the upper bound shuts them out and the
    // caller's cast to char16_t loses nothing. Half of a surrogate pair is no character by itself.
    return qtKey >= 0x20 && qtKey <= 0xFFFF && !QChar(char16_t(qtKey)).isSurrogate();
}

} // namespace

int charKeyCode(QChar character)
{
    const QChar c = character.toUpper();
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ')
        return u;
    for (const CharPair &pair : kPunctuation)
        if (pair.character == u)
            return pair.code;
    // Capitals were made above, so one entry serves both cases: "б" becomes "Б", index 1, and
    // gives 0xBC, the comma key. "Ё" lies outside this run in Unicode and needs its own test.
    if (u >= u'А' && u <= u'Я')
        return kCyrillic[std::size_t(u - u'А')];
    if (u == u'Ё')
        return kCyrillicYo;
    return Packet;
}

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = keypadCode(qtKey))
            return code;
    }
    if (const int code = controlKeyCode(qtKey))
        return code;
    if (isCharacterKey(qtKey))
        return charKeyCode(QChar(char16_t(qtKey)));
    // Reached when Qt's key is neither listed nor a character. Control characters below 0x20 do
    // not count as typed text and end in NoCode.
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20)
        return charKeyCode(text.at(0));
    return NoCode;
}

int keyCode(const QKeyEvent *event)
{
    return event ? keyCode(event->key(), event->modifiers(), event->text()) : NoCode;
}

} // namespace WindowsKeyCodes
