#include "foundation/text/StringUtilities.h"

#include <gtest/gtest.h>

using namespace StringUtilities;

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

TEST(StringUtilitiesReplace, ReplaceCoreIgnoresCaseAndKeepsTheRest)
{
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
        QString text = c.text;
        EXPECT_EQ(ReplaceCore(text, c.find, c.replacement), c.replaced) << c.text.toStdString();
        EXPECT_EQ(text, c.expected) << c.text.toStdString();
    }
}

TEST(StringUtilitiesReplace, CopiesAndTabs)
{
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
