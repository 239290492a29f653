/*
 * Checks the free functions of StringUtilities: replacing, blanks and line breaks, letter case,
 * matching, searching, joining and lists. Most tests run a table of rows, each holding the
 * arguments and the expected result, and stream a text of the row so that a failure names the row
 * it came from. Functions that edit their argument get a fresh copy of the row's text, and both
 * the return value and the changed text are checked. Found positions and ordinals count from 1,
 * and 0 means nothing was found.
 */
#include "foundation/text/StringUtilities.h"

#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

using namespace StringUtilities;

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

TEST(StringUtilitiesReplace, ReplaceCoreIgnoresCaseAndKeepsTheRest)
{
    // replaced is the returned flag. An empty search text counts as nothing found, so the text
    // stays and the flag is false. In "aaaa" the pairs at 1 and 3 each become "a", which gives
    // "aa"; searching the result again would shrink it to "a".
    struct Case { QString text, find, replacement, expected; bool replaced; };
    const Case cases[] = {
        {"AbcABC", "bc", "x", "AxAx", true},
        {"AbcABC", "", "x", "AbcABC", false},
        {"AbcABC", "zz", "x", "AbcABC", false},
        {"aaaa", "aa", "a", "aa", true},                 // no overlap, replacement not searched again
        {"ab", "b", "bb", "abb", true},
        {"Улица ЛЕНИНА", "ленина", "Мира", "Улица Мира", true},
        {"", "a", "b", "", false},
    };
    for (const Case &c : cases) {
        // ReplaceCore changes the string it is given, so the const row keeps the original for the
        // failure label and the copy shows the edit.
        QString text = c.text;
        EXPECT_EQ(ReplaceCore(text, c.find, c.replacement), c.replaced) << c.text.toStdString();
        EXPECT_EQ(text, c.expected) << c.text.toStdString();
    }
}

TEST(StringUtilitiesReplace, CopiesAndTabs)
{
    // The search is for "b" while the text holds "B", so this also shows that case is ignored. The
    // second check on original proves that the caller's string was not touched.
    const QString original = QStringLiteral("a\tB\tc");
    EXPECT_EQ(ReplaceInCopy(original, "b", "-"), "a\t-\tc");
    EXPECT_EQ(original, "a\tB\tc");
    EXPECT_EQ(ReplaceTabs(original, "  "), "a  B  c");
    QString text = QStringLiteral("x");
    ReplaceAllSafe(text, "", "y");
    EXPECT_EQ(text, "x");
}

TEST(StringUtilitiesReplace, ReplaceAllUpperCasesUnlessCaseSensitive)
{
    // Without case sensitivity the whole text comes back in capitals, but the replacement keeps
    // its own case: "abcAbc" with b to x gives "AxCAxC". An empty search text returns before that
    // step, so "abc" stays in small letters.
    struct Case { QString text, find, replacement; bool caseSensitive; QString expected; };
    const Case cases[] = {
        {"abc", "zz", "y", false, "ABC"},                 // upper-cased even with nothing replaced
        {"abcAbc", "b", "x", false, "AxCAxC"},
        {"abcAbc", "b", "x", true, "axcAxc"},
        {"abcAbc", "B", "x", true, "abcAbc"},
        {"aaa", "a", "aa", true, "aaaaaa"},               // next search starts after the replacement
        {"", "a", "b", false, ""},
        {"abc", "", "b", false, "abc"},
        {"ёлка", "Ё", "е", false, "еЛКА"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement, c.caseSensitive), c.expected) << c.text.toStdString();
}

TEST(StringUtilitiesLines, CollapseBlanks)
{
    // A run of blanks shrinks to one, and blanks before a line break or at the end of the text go.
    // rightTrimOnly decides only about the front: "  a   b  " gives " a b" with it and "a b"
    // without it. A blank after a line break stays, as in the row ending in " b".
    struct Case { QString text; bool rightTrimOnly; QString expected; };
    const Case cases[] = {
        {"  a   b  ", false, "a b"},
        {"  a   b  ", true, " a b"},
        {"a  \r\nb", false, "a\r\nb"},
        {"a \r \r\n b", false, "a\r\r\n b"},
        {"a\tb  \t", false, "a\tb \t"},                 // only blanks count, not tabs
        {"     ", false, ""},
        {"     ", true, ""},
        {"", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CollapseBlanks(c.text, c.rightTrimOnly), c.expected) << c.text.toStdString();
}

TEST(StringUtilitiesLines, LineBreaksToBlanks)
{
    // A break beside one blank adds no second blank, so "a \r\nb" gives "a b". With blanks on both
    // sides both stay and only the break goes. "\n\r" counts as one break, while two CRLF pairs
    // give two blanks. crlfOnly leaves a lone CR or LF in place.
    struct Case { QString text; bool crlfOnly; QString expected; };
    const Case cases[] = {
        {"a \r\n b", false, "a  b"},
        {"a \r\nb", false, "a b"},
        {"a\r\n b", false, "a b"},
        {"a\r\nb\rc\nd\n\re", false, "a b c d e"},
        {"a\r\nb\rc\nd", true, "a b\rc\nd"},
        {"a \n b", false, "a  b"},
        {"a\r\n\r\nb", false, "a  b"},
        {"", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineBreaksToBlanks(c.text, c.crlfOnly), c.expected) << c.text.toStdString();
}

TEST(StringUtilitiesCase, CapitalizeAndLowerFirst)
{
    // CapitalizeFirst also puts the rest in small letters, even when the first character is a
    // digit: "1ABC" becomes "1abc". LowerFirstLetter changes nothing after the first character.
    struct Case { QString text, capitalized, lowered; };
    const Case cases[] = {
        {"иВАНОВ иван", "Иванов иван", "иВАНОВ иван"},
        {"ABC", "Abc", "aBC"},
        {"я", "Я", "я"},
        {"", "", ""},
        {"1ABC", "1abc", "1ABC"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CapitalizeFirst(c.text), c.capitalized) << c.text.toStdString();
        EXPECT_EQ(LowerFirstLetter(c.text), c.lowered) << c.text.toStdString();
    }
}

TEST(StringUtilitiesCase, CharacterClassesByAnsiCode)
{
    // The codes sit on both sides of each edge, such as 31 and 32 or 255 and 256, so a limit moved
    // by one makes a row fail. 145 and 146 are accepted although 127 and 147 around them are not.
    struct Key { int code; bool printable; };
    const Key keys[] = {{31, false}, {32, true}, {126, true}, {127, false}, {145, true}, {146, true},
                        {147, false}, {160, true}, {168, false}, {191, false}, {192, true}, {255, true}, {256, false}};
    for (const Key &k : keys)
        EXPECT_EQ(IsPrintableKey(k.code), k.printable) << k.code;

    // Only the first character decides, so "9x" passes. "ё" fails although "я" passes, because it
    // lies outside the unbroken run from "а" to "я". An empty text gives false.
    struct Char { QString text; bool letterOrDigit; };
    const Char chars[] = {{"0", true}, {"9x", true}, {"Z", true}, {"a", true}, {"[", false}, {"А", true},
                          {"я", true}, {"ё", false}, {"-", false}, {"", false}, {"中", false}};
    for (const Char &c : chars)
        EXPECT_EQ(IsLetterOrDigitChar(c.text), c.letterOrDigit) << c.text.toStdString();
}

TEST(StringUtilitiesCase, FindLatinLetterRaisesStartToOne)
{
    // start is read and written back. A value below 1 is raised to 1, even for an empty text, but
    // it is not moved to the letter found: "12аbв" from -5 returns 4 and leaves start at 1. A
    // start past the end gives 0 and stays as it was.
    struct Case { QString text; int start; int found; int startAfter; };
    const Case cases[] = {
        {"12аbв", 0, 4, 1},     // the "а" is Cyrillic
        {"12аbв", -5, 4, 1},
        {"12_b", 1, 3, 1},      // "_" lies between "Z" and "a"
        {"ab", 2, 2, 2},
        {"ab", 3, 0, 3},
        {"абв", 1, 0, 1},
        {"", 0, 0, 1},
    };
    for (const Case &c : cases) {
        int start = c.start;
        EXPECT_EQ(FindLatinLetter(c.text, start), c.found) << c.text.toStdString();
        EXPECT_EQ(start, c.startAfter) << c.text.toStdString();
    }
}

TEST(StringUtilitiesCase, FindCharClassAndTrimPartialWords)
{
    // The first flag searches from the end, the second looks for a sign instead of a letter or
    // digit. In "ab, cd" the first sign is the comma at 3 and the last one the blank at 4; the
    // position is counted from the front in both directions.
    EXPECT_EQ(FindCharClass("ab, cd", false, true), 3);
    EXPECT_EQ(FindCharClass("ab, cd", true, true), 4);
    EXPECT_EQ(FindCharClass(", ab ", false, false), 3);
    EXPECT_EQ(FindCharClass(", ab ", true, false), 4);
    EXPECT_EQ(FindCharClass("abc", false, true), 0);
    EXPECT_EQ(FindCharClass("", true, false), 0);

    // The text up to its first sign and after its last sign is taken for a broken word and cut,
    // then signs left at the ends go too: "ло, мир; это, тес" keeps "мир; это". The ellipsis goes
    // on both ends without looking at the text, so an empty one becomes six dots.
    struct Case { QString text; bool ellipsis; QString expected; };
    const Case cases[] = {
        {"ло мир, это тес", false, "мир, это"},
        {"ло мир, это тес", true, "...мир, это..."},
        {"ло, мир; это, тес", false, "мир; это"},
        {"слово", false, "слово"},           // no sign: nothing is cut
        {"", true, "......"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrimPartialWords(c.text, c.ellipsis), c.expected) << c.text.toStdString();
}

TEST(StringUtilitiesCase, MatchText)
{
    // Mode 1 asks for the beginning, 2 for the end and 3 for any place. Modes 1 and 2 need a text
    // longer than the pattern, while mode 3 accepts the whole text. The last row shows that an
    // empty pattern is not found in an empty text.
    struct Case { QString text, pattern; int mode; bool caseSensitive; bool matches; };
    const Case cases[] = {
        {"Москва", "мос", 1, false, true},
        {"Москва", "мос", 1, true, false},
        {"Москва", "Москва", 1, false, false},   // a text never begins with itself
        {"Москва", "ВА", 2, false, true},
        {"Москва", "москва", 2, false, false},
        {"Москва", "скв", 3, false, true},
        {"Москва", "Москва", 3, true, true},
        {"Москва", "москва", 0, false, true},
        {"Москва", "москва", 7, true, false},
        {"", "", 3, true, false},
    };
    for (const Case &c : cases) {
        // Many rows share the same text, so pattern and mode are needed to tell them apart.
        const std::string label = c.text.toStdString() + "/" + c.pattern.toStdString() + "/" + std::to_string(c.mode);
        EXPECT_EQ(MatchText(c.text, c.pattern, true, c.mode, c.caseSensitive), c.matches) << label;
        // The third argument is the wanted outcome. Passing false must turn the answer of every
        // row around, including the rows with an empty text.
        EXPECT_EQ(MatchText(c.text, c.pattern, false, c.mode, c.caseSensitive), !c.matches) << label;
    }
}

TEST(StringUtilitiesSearch, TrimSuffix)
{
    // addIfMissing makes sure the suffix is there and does not double it; without it the suffix is
    // removed. compare 1 ignores case and 0 does not, so under 0 ".dbf" is missing from "file.DBF"
    // and is added, giving "file.DBF.dbf".
    struct Case { QString text, suffix; bool addIfMissing; int compare; QString expected; };
    const Case cases[] = {
        {"C:\\DATA", "\\", true, 0, "C:\\DATA\\"},
        {"C:\\DATA\\", "\\", false, 0, "C:\\DATA"},
        {"C:\\DATA\\", "\\", true, 0, "C:\\DATA\\"},
        {"C:\\DATA", "\\", false, 0, "C:\\DATA"},
        {"file.DBF", ".dbf", false, 1, "file"},
        {"file.DBF", ".dbf", false, 0, "file.DBF"},
        {"file.DBF", ".dbf", true, 0, "file.DBF.dbf"},
        {"", "\\", true, 0, "\\"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrimSuffix(c.text, c.suffix, c.addIfMissing, c.compare), c.expected) << c.text.toStdString();
}

TEST(StringUtilitiesSearch, ExtractBetween)
{
    QString text = QStringLiteral("a[b]c[d]");
    // The last argument tells whether the marks and the text between them are cut out of the
    // source. The call that only reads has to come first, because the next one shortens text to
    // "ac[d]". Only the first pair is taken.
    EXPECT_EQ(ExtractBetween(text, "[", "]", false), "b");
    EXPECT_EQ(text, "a[b]c[d]");
    EXPECT_EQ(ExtractBetween(text, "[", "]", true), "b");
    EXPECT_EQ(text, "ac[d]");

    QString noClose = QStringLiteral("a]b[c");   // the close mark must come after the open mark
    EXPECT_EQ(ExtractBetween(noClose, "[", "]", true), "");
    EXPECT_EQ(noClose, "a]b[c");
    QString noOpen = QStringLiteral("abc]");
    EXPECT_EQ(ExtractBetween(noOpen, "[", "]", true), "");
    // Nothing between the marks returns the same empty string as a failed search. Only the source
    // tells them apart: here the pair is cut out, while in the two failing cases above there is
    // nothing to cut.
    QString marks = QStringLiteral("x<<>>y<<z>>");
    EXPECT_EQ(ExtractBetween(marks, "<<", ">>", true), "");
    EXPECT_EQ(marks, "xy<<z>>");
}

TEST(StringUtilitiesSearch, FindWholeWord)
{
    // A word must start at the beginning of the text or after a delimiter, and end at the end of
    // the text or before a character of after. In "ОООО ООО" the tries inside the first word fail,
    // so the answer is 6. In "ab. x" the dot is allowed only behind the word, which is enough for
    // a hit at 1.
    struct Case { QString text, word, delimiters, after; int expected; };
    const Case cases[] = {
        {"ОООО ООО", "ООО", " ", " ", 6},
        {"ООО", "ООО", " ", " ", 1},
        {"ab,ab", "ab", ",", ",", 1},
        {"xab ab", "ab", " ", " ", 5},
        {"ab. x", "ab", " ", ".", 1},
        {"ab x", "ab", " ", ".", 0},
        {"abab", "ab", " ", " ", 0},
        {"ab", "", " ", " ", 0},
        {"", "ab", " ", " ", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindWholeWord(c.text, c.word, c.delimiters, c.after), c.expected) << c.text.toStdString();
    // The comma is not among the delimiters, so the "b" at 3 does not count and the one at 5 does.
    // The fourth argument is left to its default.
    EXPECT_EQ(FindWholeWord("a,b;b", "b", ";"), 5);
}

TEST(StringUtilitiesSearch, LinesOfText)
{
    // Only CRLF separates lines here. "a\r\nb\nc\r\n" has two such breaks and so three lines, the
    // last one empty; the lone LF adds none. LastLine splits the same way.
    EXPECT_EQ(CountLines(""), 1);
    EXPECT_EQ(CountLines("a\r\nb\nc\r\n"), 3);
    EXPECT_EQ(LastLine(QStringLiteral("ab\r\nc")), "c");
    EXPECT_EQ(LastLine(QStringLiteral("ab\r\n")), "");
    EXPECT_EQ(LastLine(QStringLiteral("a\nb")), "a\nb");
    EXPECT_EQ(LastLine(QVariant(42)), "42");

    // A lone LF gets a CR, an existing pair is not doubled, and a lone CR stays as it is.
    EXPECT_EQ(NormaliseLineBreaks("\na\r\nb\nc\r"), "\r\na\r\nb\r\nc\r");
    EXPECT_EQ(NormaliseLineBreaks("\n\n"), "\r\n\r\n");
}

TEST(StringUtilitiesSearch, LastLineReportsNull)
{
    // Two answers are prepared because each of the two calls with a null value reports the error
    // once. The answerer records the texts shown, which are checked afterwards.
    ScriptedAnswerer answers({1, 1});
    EXPECT_EQ(LastLine(QVariant()), "");
    // This variant has the type QString but holds no value, so it is null although its type is
    // known. It must be treated like the variant without a type.
    EXPECT_EQ(LastLine(QVariant(QMetaType(QMetaType::QString))), "");
    // The test has to stop here if no text was recorded, since at(0) needs an element.
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 94 :"))) << answers.texts().at(0).toStdString();
    EXPECT_FALSE(PendingError::isSet());
}

TEST(StringUtilitiesSearch, TrimLeadingLineBreaks)
{
    // Removing at least one leading break also trims the blanks at both ends, so "\r\n  abc  "
    // gives "abc". A blank in front of the first break stops the search unless alsoBlanks is set.
    // Breaks at the end of the text stay.
    struct Case { QString text; bool alsoBlanks; QString expected; };
    const Case cases[] = {
        {"\r\n  abc  ", false, "abc"},
        {" \r\nabc ", false, " \r\nabc "},     // nothing removed, nothing trimmed
        {" \r\nabc ", true, "abc"},
        {"\n \r \nab\r\n", false, "ab\r\n"},
        {"abc\r\n", true, "abc\r\n"},
        {"\r\n\r\n", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrimLeadingLineBreaks(c.text, c.alsoBlanks), c.expected) << c.text.toStdString();
}

TEST(StringUtilitiesJoin, JoinNonEmpty)
{
    // Null and empty parts leave no separator behind, and the number 3 is joined as its text.
    EXPECT_EQ(JoinNonEmpty(", ", {QString("a"), QString(), QVariant(), QString("b"), 3}), "a, b, 3");
    EXPECT_EQ(JoinNonEmpty(", ", {QString(), QString("b")}), "b");
    EXPECT_EQ(JoinNonEmpty(", ", {}), "");
}

TEST(StringUtilitiesJoin, MergeTextParts)
{
    // Blanks and separators that meet between two parts become one separator, followed by a blank
    // if it is a visible sign: "a" and "b," give "a, b,". The end of the last part is not cleaned,
    // so its comma stays. A part made of separators alone adds nothing.
    struct Case { QString sep; QVariantList parts; QString expected; };
    const Case cases[] = {
        {",", {QStringLiteral("Москва,"), QStringLiteral(", ул. Ленина"), QVariant()}, "Москва, ул. Ленина"},
        {" , ", {QStringLiteral(" a , , "), QStringLiteral(" ,, b"), QStringLiteral("c")}, "a, b, c"},
        {";", {QVariant(), QStringLiteral(""), QStringLiteral(";"), QStringLiteral("x")}, "x"},
        {"\r\n", {QStringLiteral("a\r\n"), QStringLiteral("b")}, "a\r\nb"},
        {",", {QStringLiteral("a"), QStringLiteral("b,")}, "a, b,"},
        {"  ", {QStringLiteral("a"), QStringLiteral("b")}, "a b"},     // no separator left: never loops
    };
    for (const Case &c : cases)
        EXPECT_EQ(MergeTextParts(c.sep, c.parts), c.expected) << c.expected.toStdString();
}

TEST(StringUtilitiesLists, ListItemOrdinal)
{
    // compare rules only how the separator is found. "aXbxc" split at "x" gives three items when
    // case is ignored, but "aXb" and "c" when it is not, so "c" is item 3 or 2. An empty item
    // inside a list can be found, yet an empty list has no items, and an empty separator makes the
    // whole list one item.
    struct Case { QString list, sep, item; int compare; int expected; };
    const Case cases[] = {
        {"G31;G32;G33", ";", "G33", 0, 3},
        {"G31;G32;G33", ";", "G3", 0, 0},
        {"G31;G32;G33", ";", "g32", 1, 0},             // items are compared exactly
        {"aXbxc", "x", "c", 1, 3},                     // the separator is found by the mode
        {"aXbxc", "x", "c", 0, 2},
        {"a;;b", ";", "", 0, 2},
        {"", ";", "", 0, 0},
        {"abc", "", "abc", 0, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListItemOrdinal(c.list, c.sep, c.item, c.compare), c.expected) << c.list.toStdString();
}
