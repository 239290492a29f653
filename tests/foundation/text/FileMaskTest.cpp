/*
 * Checks two matchers of file names against tables of name, mask and expected answer: one takes
 * plain masks with * and ?, the other adds # for a digit and bracketed character lists. In both,
 * the match has to cover the whole name.
 */
#include "foundation/text/FileMask.h"

#include <gtest/gtest.h>

TEST(FileMask, WildcardsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char *name, *mask;
        bool matches;
    };
    // The mask *.* also takes a name without a dot, and square brackets stand for themselves here.
    const Case cases[] = {
        {"README", "*.*", true},       {"a.txt", "*.TXT", true},   {"a.txt.bak", "*.txt", false},
        {"ab", "a?", true},            {"a", "a?", false},         {"~DBF0427.TMP", "~DBF????.TMP", true},
        {"xyz", "*", true},            {"", "*", true},            {"abcabd", "*abd", true},
        {"Таможня.xml", "таможня.*", true}, {"a[1].txt", "a[1].txt", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileMask::matches(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.matches) << c.name << " " << c.mask;
}

TEST(FileMask, PatternsKnowDigitsAndCharacterLists)
{
    struct Case
    {
        const char *name, *pattern;
        bool matches;
    };
    // The unclosed list in a[b gives no match, and a dash alone in brackets is a plain dash.
    const Case cases[] = {
        {"DECL01.DBF", "DECL##.DBF", true}, {"DECLX1.DBF", "DECL##.DBF", false},
        {"b.txt", "[A-C]*", true},          {"d.txt", "[A-C]*", false},
        {"d.txt", "[!A-C]*", true},         {"-x", "[-]x", true},
        {"abc", "a*c*", true},              {"abc", "a[b", false},
        {"", "", true},                     {"a", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileMask::matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " " << c.pattern;
}
