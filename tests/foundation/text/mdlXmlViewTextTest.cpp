/*
 * Checks that CurtailAddrPart returns the end of a text and leaves the beginning in the caller's
 * string.
 */
#include "foundation/text/mdlXmlViewText.h"

#include <gtest/gtest.h>

TEST(CurtailAddrPart, CutsTheLastCharactersAndLeavesTheRest)
{
    // A length of 0, or one beyond the text such as 9 for five letters, takes everything and
    // leaves an empty string.
    const struct { int length; const char *text; const char *part; const char *rest; } cases[] {
        {3, "Тверь", "ерь", "Тв"},
        {0, "Тверь", "Тверь", ""},
        {9, "Тверь", "Тверь", ""},
        {2, "", "", ""},
    };
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(mdlXmlView::CurtailAddrPart(c.length, text), QString::fromUtf8(c.part)) << c.length << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.length << c.text;
    }
}
