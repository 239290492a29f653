/*
 * Checks wrapping text into lines of a given width, joining such lines again, expanding tabs, and
 * deleting the character that typing would overwrite. TakeLine hands back one line and leaves the
 * remainder in its argument; the wrapping functions build whole texts and report through truncated
 * whether something did not fit. JoinWrappedLines is tested as the reverse of WrapTextNoLimits.
 * The deletion is checked first on a plain state of text, caret and selection, then on real Qt
 * boxes.
 */
#include "foundation/text/StringUtilitiesWrap.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace StringUtilities;

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

TEST(StringUtilitiesTakeLine, CutsOneLineOffTheFront)
{
    // rest is what stays in the text after the call. A blank that still fits belongs to the line:
    // width 5 gives "abc " and "def", width 3 gives "abc" and " def". A break right after a full
    // line is taken with it, otherwise an empty line would follow. With drop set, a word too long
    // for the line is not cut and the text stays as it was. Width 0 means no limit.
    const struct { QString text; int width; bool drop; QString line, rest; } cases[] = {
        {QStringLiteral("abc def"), 5, false, QStringLiteral("abc "), QStringLiteral("def")},
        {QStringLiteral("abc def"), 3, false, QStringLiteral("abc"), QStringLiteral(" def")},
        {QStringLiteral("abcdefgh"), 3, false, QStringLiteral("abc"), QStringLiteral("defgh")},
        {QStringLiteral("abcdefgh"), 3, true, QString(), QStringLiteral("abcdefgh")},
        {QStringLiteral("ab\r\ncd"), 5, false, QStringLiteral("ab"), QStringLiteral("cd")},
        {QStringLiteral("ab\n\rcd"), 5, false, QStringLiteral("ab"), QStringLiteral("cd")},
        {QStringLiteral("ab\n\ncd"), 5, false, QStringLiteral("ab"), QStringLiteral("\ncd")},
        {QStringLiteral("abc\r\ndef"), 3, false, QStringLiteral("abc"), QStringLiteral("def")},
        {QStringLiteral("купли-продажи"), 8, false, QStringLiteral("купли-"), QStringLiteral("продажи")},
        {QStringLiteral("\r\nx"), 4, false, QString(), QStringLiteral("x")},
        {QStringLiteral("short"), 10, false, QStringLiteral("short"), QString()},
        {QStringLiteral("any text"), 0, false, QStringLiteral("any text"), QString()},
        {QString(), 5, false, QString(), QString()},
    };
    for (const auto &c : cases) {
        // TakeLine removes the line from the string passed in, so each row needs its own copy.
        QString text = c.text;
        EXPECT_EQ(TakeLine(text, c.width, c.drop), c.line) << c.text.toStdString() << " / " << c.width;
        EXPECT_EQ(text, c.rest) << c.text.toStdString() << " / " << c.width;
    }
}

TEST(StringUtilitiesTakeLine, OrCutTakesTheWordThatWouldBeDropped)
{
    // With the same drop flag TakeLine returns nothing and leaves the text alone, so a loop over
    // it would not get on. TakeLineOrCut cuts the word at the width instead.
    QString text = QStringLiteral("abcdefgh ij");
    EXPECT_EQ(TakeLineOrCut(text, 3, true), QStringLiteral("abc"));
    EXPECT_EQ(text, QStringLiteral("defgh ij"));
    // Here the line is empty because the text starts with a break. The break has been taken off,
    // so this is progress and no word may be cut.
    text = QStringLiteral("\r\nabcdef");
    EXPECT_EQ(TakeLineOrCut(text, 3, true), QString()); // an empty line is a line
    EXPECT_EQ(text, QStringLiteral("abcdef"));
}

TEST(StringUtilitiesWrap, WrapsIntoLimitedPaddedLines)
{
    // total counts the line breaks too: "abcdef\r\n" already has the 8 characters allowed. When it
    // is set, padding goes up to it instead of the width, so "ab" grows to 10. rest puts the
    // remaining text on the last line if it fits, with breaks turned to blanks: "c" and "d" become
    // "c d", which still counts as truncated. Zero lines lose any text, but an empty text loses
    // nothing.
    const struct { QString text; int lines, width, total; bool noPad, rest; QString result; bool truncated; } cases[] = {
        {QStringLiteral("aaa bbb ccc"), 2, 4, 0, false, false, QStringLiteral("aaa \r\nbbb "), true},
        {QStringLiteral("aaa bbb ccc"), 2, 4, 0, false, true, QStringLiteral("aaa \r\nbbb "), true},
        {QStringLiteral("aaa bbb ccc"), 2, 8, 0, false, true, QStringLiteral("aaa bbb \r\nccc     "), false},
        {QStringLiteral("aaa bbb c"), 2, 4, 0, true, true, QStringLiteral("aaa \r\nbbb "), true},
        {QStringLiteral("a b\r\nc\r\nd"), 2, 6, 0, true, true, QStringLiteral("a b\r\nc d"), true},
        {QStringLiteral("ab"), 3, 4, 10, false, false, QStringLiteral("ab        "), false},
        {QStringLiteral("ab"), 3, 4, 10, true, false, QStringLiteral("ab"), false},
        {QStringLiteral("abcdef ghijkl"), 3, 6, 8, true, false, QStringLiteral("abcdef\r\n"), true},
        {QStringLiteral("one\ntwo\rthree"), 5, 5, 0, true, false, QStringLiteral("one\r\ntwo\r\nthree"), false},
        {QStringLiteral("text"), 0, 5, 0, false, false, QString(), true},
        {QString(), 3, 5, 0, false, false, QString(), false},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected value, so a call that forgets to set it fails.
        bool truncated = !c.truncated;
        EXPECT_EQ(WrapTextToLines(c.text, c.lines, c.width, c.total, c.noPad, c.rest, truncated), c.result)
            << c.text.toStdString();
        EXPECT_EQ(truncated, c.truncated) << c.text.toStdString();
    }
}

// A box that breaks its lines at a width gives back the text as the user typed it: the breaks
// of the wrapping go, the user's own breaks (and empty lines) stay.
TEST(StringUtilitiesWrap, JoiningWrappedLinesKeepsOnlyTheUsersBreaks)
{
    // A break is taken for one of the wrapping when the next word would not have fitted behind the
    // line. At width 8 "aaa " and "bbbb" fill the line exactly and are still joined, while "aaa "
    // and "bb" make only 6, so that break is the user's. Width 0 means no wrapping, and no break
    // is removed.
    const struct { const char *framed; int width; const char *typed; } cases[] = {
        {"ПРОГРАММНЫМ \r\nУПРАВЛЕНИЕМ", 12, "ПРОГРАММНЫМ УПРАВЛЕНИЕМ"},
        {"aaa bbb \r\nccc", 8, "aaa bbb ccc"},
        {"aaa \r\nbbbb cc", 8, "aaa bbbb cc"},       // typing broke before a word that filled the line
        {"aaa\r\nbb", 8, "aaa\r\nbb"},             // bb would have fitted: the user's break
        {"aaa \r\nbb", 8, "aaa \r\nbb"},           // the user's break after a blank
        {"abcdefgh\r\nij", 8, "abcdefghij"},         // a word longer than the line, cut
        {"ЖЕЛЕЗО-\r\nБЕТОННЫЕ", 10, "ЖЕЛЕЗО-БЕТОННЫЕ"}, // broken after its hyphen
        {"aaa\r\n\r\nbbb", 8, "aaa\r\n\r\nbbb"},
        {"aaa bbb \r\nccc", 0, "aaa bbb \r\nccc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinWrappedLines(QString::fromUtf8(c.framed), c.width), QString::fromUtf8(c.typed)) << c.framed;

    // Wrapping at 20 and joining must give the typed text back. The samples cover plain words,
    // breaks typed by the user, and a word of 36 characters that has to be cut.
    for (const char *typed : {"СТАНКИ ТОКАРНЫЕ С ЧИСЛОВЫМ ПРОГРАММНЫМ УПРАВЛЕНИЕМ, МОДЕЛЬ 16К20Ф3, НОВЫЕ",
                              "ПЕРВАЯ СТРОКА\r\nВТОРАЯ СТРОКА ОПИСАНИЯ ТОВАРА, ДОВОЛЬНО ДЛИННАЯ\r\nТРЕТЬЯ",
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 КОНЕЦ"}) {
        bool truncated = false;
        const QString text = QString::fromUtf8(typed);
        const QString framed = WrapTextNoLimits(text, 20, true, true, truncated);
        // If the wrapping had changed nothing, the check below would pass without testing
        // anything.
        EXPECT_NE(framed, text);
        EXPECT_EQ(JoinWrappedLines(framed, 20), text) << framed.toStdString();
    }
}

TEST(StringUtilitiesWrap, NoLimitsKeepsEveryLine)
{
    bool truncated = true;
    EXPECT_EQ(WrapTextNoLimits(QStringLiteral("aaa bbb ccc ddd"), 4, true, true, truncated),
              QStringLiteral("aaa \r\nbbb \r\nccc \r\nddd"));
    EXPECT_FALSE(truncated);
    // 200000 characters without a blank fill 1818 lines of 110 and leave 20 for one more, so there
    // are 1818 breaks. The plain division is right only because of that remainder; a length that
    // is a multiple of 110 would need one break less.
    const QString huge = QString(200000, QLatin1Char('x'));
    const QString wrapped = WrapTextNoLimits(huge, 110, true, false, truncated);
    EXPECT_EQ(wrapped.count(CrLf), 200000 / 110);
    // remove edits in place, so it works on a copy of the const string. The result shows that no
    // character was lost at the cuts.
    EXPECT_EQ(QString(wrapped).remove(CrLf), huge);
}

TEST(StringUtilitiesTabs, ExpandsToStopsOfEightColumns)
{
    // A tab fills up to the next multiple of 8: after 7 characters it is one blank, after 8 it is
    // eight. In "a\t\tb" the two tabs give 7 and 8 blanks. A text of blanks alone comes back
    // empty.
    const struct { QString text, result; } cases[] = {
        {QStringLiteral("\tx"), QStringLiteral("        x")},
        {QStringLiteral("1234567\tx"), QStringLiteral("1234567 x")},
        {QStringLiteral("12345678\tx"), QStringLiteral("12345678        x")},
        {QStringLiteral("a\t\tb"), QStringLiteral("a               b")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandTabs(c.text), c.result) << c.text.toStdString();
    // Columns are counted anew on each line, so the tab after "ab" gives 6 blanks and the one
    // before "z" gives 8. The line of blanks becomes empty but keeps its break.
    EXPECT_EQ(ExpandTabsPerLine(QStringLiteral("ab\tc\r\n  \r\n\tz")), QStringLiteral("ab      c\r\n\r\n        z"));
    EXPECT_EQ(ExpandTabsPerLine(QVariant()), QString());
}

TEST(StringUtilitiesOverwrite, DeletesTheCharacterAfterTheCaret)
{
    // The states are text, caret and selection length. One selected character is deleted and the
    // selection ends; a longer selection is left alone. The skip character is stepped over: in
    // "a.bc" the caret moves from 1 to 2 and "b" goes. With multiLine a break under the caret
    // stays, without it the CR is deleted like any other character. A caret at or past the end
    // changes nothing.
    const struct { TextBoxState in; bool multiLine; std::optional<QChar> skip; TextBoxState out; } cases[] = {
        {{QStringLiteral("abc"), 1, 0}, false, {}, {QStringLiteral("ac"), 1, 0}},
        {{QStringLiteral("abc"), 1, 1}, false, {}, {QStringLiteral("ac"), 1, 0}},
        {{QStringLiteral("abc"), 1, 2}, false, {}, {QStringLiteral("abc"), 1, 2}},
        {{QStringLiteral("abc"), 3, 0}, false, {}, {QStringLiteral("abc"), 3, 0}},
        {{QStringLiteral("a.bc"), 1, 0}, false, QLatin1Char('.'), {QStringLiteral("a.c"), 2, 0}},
        {{QStringLiteral("a\r\nb"), 1, 0}, true, {}, {QStringLiteral("a\r\nb"), 1, 0}},
        {{QStringLiteral("a\r\nb"), 1, 0}, false, {}, {QStringLiteral("a\nb"), 1, 0}},
        {{QStringLiteral("ab"), 9, 0}, false, {}, {QStringLiteral("ab"), 9, 0}},
    };
    for (const auto &c : cases) {
        TextBoxState box = c.in;
        DeleteCharAfterCaret(box, c.multiLine, c.skip);
        EXPECT_EQ(box, c.out) << c.in.text.toStdString() << " at " << c.in.selStart;
    }
}

TEST(StringUtilitiesOverwrite, WorksOnTheQtBoxes)
{
    // The caret stands before the slash, is moved behind it to 3, and the "0" found there is
    // deleted.
    QLineEdit line(QStringLiteral("12/05"));
    line.setCursorPosition(2);
    DeleteCharAfterCaret(&line, QLatin1Char('/'));
    EXPECT_EQ(line.text(), QStringLiteral("12/5"));
    EXPECT_EQ(line.cursorPosition(), 3);

    QPlainTextEdit box(QStringLiteral("ab\ncd"));
    // textCursor returns a copy, so a new position counts only after setTextCursor.
    QTextCursor cursor = box.textCursor();
    // Position 2 is the line break, which must survive or the two lines would run together.
    cursor.setPosition(2);
    box.setTextCursor(cursor);
    DeleteCharAfterCaret(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab\ncd"));
    // Position 3 is the "c" at the start of the second line. It is deleted and the caret stays in
    // front of "d".
    cursor.setPosition(3);
    box.setTextCursor(cursor);
    DeleteCharAfterCaret(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab\nd"));
    EXPECT_EQ(box.textCursor().position(), 3);
}
