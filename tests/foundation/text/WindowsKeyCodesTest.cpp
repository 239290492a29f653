/*
 * Checks the translation of Qt keys into Windows key codes, first by calling keyCode and then
 * through a real TDBGrid. The danger is that the character codes of common punctuation equal the
 * key codes of editing keys: "." is 46, and so is Delete. So a typed sign must give the code of
 * the key that carries it, while its character code arrives separately through KeyPress.
 */
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/WindowsKeyCodes.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using WindowsKeyCodes::keyCode;

namespace {

// The codes the key handlers act on by themselves: a typed character must never give one.
bool isNavigationOrEditing(int code)
{
    // The range 33 to 46 holds the character codes from "!" to "." as well, so a character code
    // passed on unchanged would land here: "-" is 45, the code of Insert.
    return code == 8 || code == 9 || code == 13 || code == 27 || (code >= 33 && code <= 46);
}

} // namespace

TEST(WindowsKeyCodes, KeysGiveTheCodesOfTheirKeys)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        int code;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // The keypad modifier changes the result: "5" gives 0x65 instead of the digit's own code, and
    // both period and comma give 0x6E. Delete on the keypad is still 46, since Qt reports it as
    // another key. A character that neither layout has a key for, such as the euro sign, gives
    // Packet.
    const Case cases[] {
        // punctuation: the key that carries it, never Delete, Insert, Home ...
        {Qt::Key_Period, none, ".", 0xBE},      {Qt::Key_Comma, none, ",", 0xBC},
        {Qt::Key_Minus, none, "-", 0xBD},       {Qt::Key_Exclam, shift, "!", '1'},
        {Qt::Key_QuoteDbl, shift, "\"", 0xDE},  {Qt::Key_Apostrophe, none, "'", 0xDE},
        {Qt::Key_NumberSign, shift, "#", '3'},  {Qt::Key_Dollar, shift, "$", '4'},
        {Qt::Key_Percent, shift, "%", '5'},     {Qt::Key_Ampersand, shift, "&", '7'},
        {Qt::Key_ParenLeft, shift, "(", '9'},   {Qt::Key_ParenRight, shift, ")", '0'},
        {Qt::Key_Slash, none, "/", 0xBF},       {Qt::Key_Semicolon, none, ";", 0xBA},
        {Qt::Key_Colon, shift, ":", 0xBA},      {Qt::Key_Underscore, shift, "_", 0xBD},
        {Qt::Key_BracketLeft, none, "[", 0xDB}, {Qt::Key_Backslash, none, "\\", 0xDC},
        {Qt::Key_Space, none, " ", 32},
        // letters and digits by their own codes, Cyrillic by the key of the Russian layout
        {Qt::Key_A, none, "a", 'A'},            {Qt::Key_Z, shift, "Z", 'Z'},
        {Qt::Key_0, none, "0", '0'},            {Qt::Key_9, none, "9", '9'},
        {0x0416, none, "ж", 0xBA},              {0x042F, none, "я", 'Z'},
        {0x0419, none, "й", 'Q'},               {0x0401, none, "ё", 0xC0},
        {0x0411, none, "б", 0xBC},              {0x042E, none, "ю", 0xBE},
        {0x2116, shift, "№", '3'},              {0x20AC, none, "€", WindowsKeyCodes::Packet},
        // keys that type nothing
        {Qt::Key_Delete, none, "", 46},         {Qt::Key_Insert, none, "", 45},
        {Qt::Key_Home, none, "", 36},           {Qt::Key_End, none, "", 35},
        {Qt::Key_PageUp, none, "", 33},         {Qt::Key_Down, none, "", 40},
        {Qt::Key_Backspace, none, "", 8},       {Qt::Key_Return, none, "\r", 13},
        {Qt::Key_Enter, pad, "\r", 13},         {Qt::Key_Escape, none, "", 27},
        {Qt::Key_Tab, none, "\t", 9},           {Qt::Key_Backtab, shift, "", 9},
        {Qt::Key_F1, none, "", 112},            {Qt::Key_F5, none, "", 116},
        {Qt::Key_Shift, shift, "", 16},         {Qt::Key_Control, none, "", 17},
        // the keypad
        {Qt::Key_5, pad, "5", 0x65},            {Qt::Key_Period, pad, ".", 0x6E},
        {Qt::Key_Comma, pad, ",", 0x6E},        {Qt::Key_Minus, pad, "-", 0x6D},
        {Qt::Key_Asterisk, pad, "*", 0x6A},     {Qt::Key_Delete, pad, "", 46},
        // a key Qt does not know: by the character it types, else no code
        {Qt::Key_unknown, none, ".", 0xBE},     {Qt::Key_unknown, none, "-", 0xBD},
        {Qt::Key_unknown, none, "", WindowsKeyCodes::NoCode},
    };
    for (const Case &c : cases) {
        // Names the typed text for both checks below, as the second has no label of its own.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(keyCode(c.key, c.modifiers, QString::fromUtf8(c.text)), c.code) << std::hex << c.key;
        // The overload that takes the event must agree with the one that takes the single values.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(keyCode(&event), c.code);
    }
}

TEST(WindowsKeyCodes, NoTypedCharacterIsANavigationOrEditingKey)
{
    QString typed;
    // Runs from "!" to "~"; the blank before and the control character after are left out.
    for (char16_t c = 0x21; c < 0x7F; ++c)
        typed += QChar(c);
    for (char16_t c = u'а'; c <= u'я'; ++c)
        typed += QChar(c);
    // "ё" and "Ё" lie outside the run from "а" to "я", so they have to be added by hand.
    typed += QStringLiteral("ёЁ№");
    for (const QChar c : typed) {
        // Qt's key of a character is the character in capitals
        const int key = c.toUpper().unicode();
        const int code = keyCode(key, Qt::NoModifier, QString(c));
        EXPECT_FALSE(isNavigationOrEditing(code)) << QString(c).toStdString() << " gives " << code;
        // A code of 0 would pass the check above, so a character without any code needs this one.
        EXPECT_NE(code, 0) << QString(c).toStdString();
    }
}

TEST(WindowsKeyCodes, TheGridHandsTypedPunctuationOnAsTextKeys)
{
    struct Case
    {
        char typed;
        int code;
    };
    const Case cases[] {{'.', 0xBE}, {'-', 0xBD}, {'!', '1'}, {'"', 0xDE}, {'$', '4'}, {'(', '9'}, {'a', 'A'}};
    for (const Case &c : cases) {
        // Each character gets a new grid and empty lists, so the lists must hold exactly one
        // entry. KeyDown receives the key code and KeyPress the character: for "." these are 0xBE
        // and 46.
        TDBGrid grid;
        QList<int> codes;
        QList<int> typed;
        QObject::connect(&grid, &TDBGrid::KeyDown, [&codes](int &keyCode, int &) { codes << keyCode; });
        QObject::connect(&grid, &TDBGrid::KeyPress, [&typed](int &keyAscii) { typed << keyAscii; });
        // keyClick delivers the events before it returns, so the lists can be compared at once.
        QTest::keyClick(&grid, c.typed);
        EXPECT_EQ(codes, QList<int> {c.code}) << c.typed;
        EXPECT_EQ(typed, QList<int> {int(c.typed)}) << c.typed;
    }
    // The opposite case: the real Delete and Home keys must still reach KeyDown as 46 and 36, in
    // the order pressed.
    TDBGrid grid;
    QList<int> codes;
    QObject::connect(&grid, &TDBGrid::KeyDown, [&codes](int &keyCode, int &) { codes << keyCode; });
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Home);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(codes, (QList<int> {46, 36}));
}
