/*
 * Checks a key filter that keeps a text box within a line length, a number of lines and a total
 * length. ReKeyPress gets the text, caret and key before the box does; it either edits the state
 * itself and sets the key to 0, or leaves the key for the box to type. The tests play the box's
 * part with a small model, so a key's full effect can be compared, and end with real widgets.
 */
#include "foundation/text/CodePage.h"
#include "foundation/text/ReKeyPress.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace StringUtilities;

namespace {
const QString CrLf = QStringLiteral("\r\n");

// The limits passed to ReKeyPress: characters in a line, characters in the whole text with its
// line breaks counted, and number of lines. With noSpaces false, a broken line is padded to its
// full length.
struct Box
{
    int length;
    int total;
    int count;
    bool noSpaces;
};

// What the text box itself does with a key the filter lets through.
void boxTypes(TextBoxState &state, int key)
{
    // Copy, cut and undo leave the text alone in this model.
    if (key == 3 || key == 24 || key == 26)
        return;
    if (key == 8 && state.selLength == 0) {
        if (state.selStart == 0)
            return;
        // A line break is two characters, so Backspace behind one takes both. They become the
        // selection, which the replace below then removes.
        const int back = QStringView(state.text).left(state.selStart).endsWith(CrLf) ? 2 : 1;
        state.selStart -= back;
        state.selLength = back;
    }
    const QString inserted = key == 8 ? QString() : key == 13 ? CrLf : QString(CodePage::ansiChar(key));
    state.text.replace(state.selStart, state.selLength, inserted);
    state.selStart += static_cast<int>(inserted.size());
    state.selLength = 0;
}

// Sends a key the way a form would: through the filter, then into the box unless the filter set
// the code to 0. KeyHandled alone does not say that the key was used up.
int press(TextBoxState &state, int key, const Box &box)
{
    int ascii = key;
    const int result = ReKeyPress(state, ascii, box.length, box.total, box.count, box.noSpaces);
    if (ascii != 0)
        boxTypes(state, ascii);
    return result;
}

void type(TextBoxState &state, const QString &text, const Box &box)
{
    for (QChar ch : text)
        press(state, CodePage::ansiCode(ch), box);
}

// The total counts the two characters of each line break; the length of a line does not.
bool keepsLimits(const QString &text, const Box &box)
{
    const QStringList lines = text.split(CrLf);
    if (text.size() > box.total || lines.size() > box.count)
        return false;
    return std::all_of(lines.begin(), lines.end(), [&](const QString &l) { return l.size() <= box.length; });
}

// The total is 3 times 10 characters plus 2 breaks of 2, which makes 34.
const Box grid {10, 34, 3, false};  // 3 lines of 10, padded
const Box loose {10, 34, 3, true};
const Box twoLines {8, 18, 2, true};
} // namespace

TEST(ReKeyPress, NoTotalLengthDoesNothing)
{
    TextBoxState state {QStringLiteral("abc"), 1, 0};
    int key = 'x';
    EXPECT_EQ(ReKeyPress(state, key, 10, 0, 3, false), NoTotalLength);
    EXPECT_EQ(key, 'x');
    EXPECT_EQ(state, (TextBoxState {QStringLiteral("abc"), 1, 0}));
    EXPECT_TRUE(ReKeyPressDone());
}

TEST(ReKeyPress, TypingBreaksAFullLineAtItsLastBlank)
{
    TextBoxState state;
    type(state, QStringLiteral("груз весом"), grid);
    EXPECT_EQ(state.text, QStringLiteral("груз весом"));
    // The first ten characters fill the line, so the next ones break it at its last blank: весом
    // moves down, and груз is padded with six blanks to ten. The later call with loose limits
    // leaves that padding in place.
    type(state, QStringLiteral(" 10"), grid);
    EXPECT_EQ(state.text, QStringLiteral("груз      \r\nвесом 10"));
    EXPECT_EQ(state.selStart, state.text.size());
    type(state, QStringLiteral("ab"), loose);
    EXPECT_EQ(state.text, QStringLiteral("груз      \r\nвесом 10ab"));
    // the full last line takes nothing more
    TextBoxState last {QStringLiteral("a\r\nb\r\n0123456789"), 15, 0};
    // With three lines there already, a full third line has nowhere to break to.
    int key = 'x';
    EXPECT_EQ(ReKeyPress(last, key, 10, 34, 3, true), KeyRefused);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(last.text, QStringLiteral("a\r\nb\r\n0123456789"));
}

TEST(ReKeyPress, TypedCharacterTakesThePlaceOfABlankBeforeAnother)
{
    TextBoxState state {QStringLiteral("ab  cd"), 2, 0};
    // The caret stands before two blanks, so x replaces the first one. In the next step a single
    // blank is left, and the typed blank is inserted.
    EXPECT_EQ(press(state, 'x', loose), KeyHandled);
    EXPECT_EQ(state.text, QStringLiteral("abx cd"));
    EXPECT_EQ(press(state, ' ', loose), KeyHandled);
    EXPECT_EQ(state.text, QStringLiteral("abx  cd"));
}

TEST(ReKeyPress, EnterIsRefusedOnTheLastLineAndSplitsALine)
{
    TextBoxState state {QStringLiteral("first\r\nsecond"), 9, 0};
    EXPECT_EQ(press(state, 13, twoLines), KeyRefused);
    EXPECT_EQ(state.text, QStringLiteral("first\r\nsecond"));
    int lf = 10;
    EXPECT_EQ(ReKeyPress(state, lf, 8, 18, 2, true), KeyHandled);
    EXPECT_EQ(lf, 0);

    // The rest of the split line joins the line below with a blank between them. The caret lands
    // at 12, behind ten padded characters and the two of the break.
    TextBoxState split {QStringLiteral("abc def\r\nxy"), 4, 0};
    EXPECT_EQ(press(split, 13, grid), KeyHandled);
    EXPECT_EQ(split.text, QStringLiteral("abc       \r\ndef xy"));
    EXPECT_EQ(split.selStart, 12);

    TextBoxState full {QStringLiteral("abc\r\nd\r\ne"), 3, 0};
    EXPECT_EQ(press(full, 13, loose), KeyHandled);
    EXPECT_EQ(full.text, QStringLiteral("abc\r\nd\r\ne")); // all lines there: the caret moves down
    EXPECT_EQ(full.selStart, 5);
}

TEST(ReKeyPress, PasteIsWrappedOrRefusedWhenItNeedsAnotherLine)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("one two\r\nthree four five six"));
    TextBoxState state {QStringLiteral("ab"), 2, 0};
    EXPECT_EQ(press(state, 22, twoLines), KeyRefused);
    // A refused paste must restore the caret as well as the text.
    EXPECT_EQ(state, (TextBoxState {QStringLiteral("ab"), 2, 0}));

    QGuiApplication::clipboard()->setText(QStringLiteral("one two\r\nx"));
    EXPECT_EQ(press(state, 22, twoLines), KeyHandled);
    // Joined, abone two is nine characters and the limit is eight, so the line breaks after abone;
    // two then shares the second line with x.
    EXPECT_EQ(state.text, QStringLiteral("abone \r\ntwo x"));
    EXPECT_EQ(state.selStart, state.text.size());

    QGuiApplication::clipboard()->setText(QStringLiteral("  \r\n "));
    EXPECT_EQ(press(state, 22, twoLines), KeyHandled);
    EXPECT_EQ(state.text, QStringLiteral("abone \r\ntwo x"));
}

TEST(ReKeyPress, DeleteAndEndEditTheLines)
{
    // Delete at a line end joins the lines if there is room. Behind a full line it keeps the break
    // and takes the first character of the next line instead.
    const struct { TextBoxState in; int key; QString text; int caret; } cases[] = {
        {{QStringLiteral("abcd  ef"), 1, 0}, KeyDelete, QStringLiteral("acd ef"), 1},
        {{QStringLiteral("ab\r\ncd"), 2, 0}, KeyDelete, QStringLiteral("abcd"), 2},
        {{QStringLiteral("0123456789\r\ncd"), 10, 0}, KeyDelete, QStringLiteral("0123456789\r\nd"), 10},
        {{QStringLiteral("abc\r\ndef"), 1, 5}, KeyDelete, QStringLiteral("aef"), 1},
        {{QStringLiteral("abc"), 3, 0}, KeyDelete, QStringLiteral("abc"), 3},
        {{QStringLiteral("ab    \r\ncd"), 1, 0}, KeyEnd, QStringLiteral("ab\r\ncd"), 2},
    };
    for (const auto &c : cases) {
        TextBoxState state = c.in;
        EXPECT_EQ(press(state, c.key, loose), KeyHandled) << c.in.text.toStdString();
        EXPECT_EQ(state.text, c.text) << c.in.text.toStdString();
        EXPECT_EQ(state.selStart, c.caret) << c.in.text.toStdString();
    }
    // joining a short line onto a long one breaks it again
    TextBoxState join {QStringLiteral("ab\r\ncdefgh ijk"), 2, 0};
    EXPECT_EQ(press(join, KeyDelete, loose), KeyHandled);
    EXPECT_EQ(join.text, QStringLiteral("abcdefgh \r\nijk"));
}

TEST(ReKeyPress, NoKeySequenceBreaksTheLimits)
{
    const int keys[] = {'a', 'b', ' ', '-', 0xE0, 13, 8, KeyDelete, KeyEnd, 22, 24, 10, 3};
    // In the last box two full lines and their break need 12 characters, so the total of 11 is
    // reached first.
    const Box boxes[] = {grid, loose, twoLines, {5, 11, 2, false}};
    QGuiApplication::clipboard()->setText(QStringLiteral("вставка из буфера"));
    for (const Box &box : boxes) {
        TextBoxState state;
        qsizetype longest = 0;
        // The fixed seed makes a failing step repeatable. Unsigned overflow wraps by definition,
        // and the key is picked from the higher bits because the low bits of such a generator
        // repeat quickly.
        quint32 seed = 12345;
        for (int step = 0; step < 3000; ++step) {
            seed = seed * 1103515245u + 12345u;
            const int key = keys[(seed >> 16) % std::size(keys)];
            if ((seed >> 8) % 7 == 0) {
                // The + 1 lets the caret reach the end of the text, and the selection is cut to
                // what follows the caret.
                state.selStart = static_cast<int>((seed >> 4) % (state.text.size() + 1));
                state.selLength = static_cast<int>((seed >> 12) % (state.text.size() - state.selStart + 1));
            }
            const TextBoxState before = state;
            if (press(state, key, box) == KeyRefused) {
                ASSERT_EQ(state, before) << "step " << step << " key " << key;
            }
            ASSERT_TRUE(keepsLimits(state.text, box))
                << "step " << step << " key " << key << " text " << state.text.toStdString();
            ASSERT_TRUE(ReKeyPressDone());
            longest = std::max(longest, state.text.size());
        }
        // Without this, a filter that refused too much would meet the limits with a nearly empty
        // box.
        EXPECT_GE(longest, box.total - 2) << "the box never filled up";
    }
}

TEST(ReKeyPress, WorksOnAPlainTextBox)
{
    QPlainTextEdit edit;
    // The widget separates lines with a single line feed, while the states above use two
    // characters, so caret positions have to be converted both ways.
    edit.setPlainText(QStringLiteral("ab    \ncd"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(2);
    edit.setTextCursor(cursor);
    int key = KeyDelete;
    EXPECT_EQ(ReKeyPress(&edit, key, 10, 34, 3, true), KeyHandled);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(edit.textCursor().position(), 2);
    key = 'z';
    EXPECT_EQ(ReKeyPress(&edit, key, 10, 34, 3, true), KeyHandled);
    // The code is still z, which leaves the typing to the box.
    EXPECT_EQ(key, 'z');
}

// What the key handling writes into a box is the user's editing: the box counts as changed,
// a one-line box as a box of several lines, so the save writes it.
TEST(ReKeyPress, EditingMarksTheBoxChanged)
{
    QLineEdit line(QStringLiteral("abc"));
    // QLineEdit clears this flag whenever setText is called, so writing the new text back is not
    // enough to mark the box as changed.
    line.setModified(false);
    line.setCursorPosition(0);
    QPlainTextEdit text(QStringLiteral("abc"));
    text.document()->setModified(false);
    int key = KeyDelete;
    EXPECT_EQ(ReKeyPress(&line, key, 10, 34, 3, true), KeyHandled);
    EXPECT_EQ(line.text(), QStringLiteral("bc"));
    EXPECT_TRUE(line.isModified());
    key = KeyDelete;
    EXPECT_EQ(ReKeyPress(&text, key, 10, 34, 3, true), KeyHandled);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("bc"));
    EXPECT_TRUE(text.document()->isModified());
}
