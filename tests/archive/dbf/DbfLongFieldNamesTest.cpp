/*
 * Checks with two tables of cases how the name of a part column is formed from its base name and
 * number, and how the number is found again from a name, where 0 means that the column is no part
 * of that base.
 */
#include "archive/dbf/DbfLongFieldNames.h"

#include <gtest/gtest.h>

namespace {

TEST(DbfLongFieldNames, PartNamesFollowTheBaseLength)
{
    struct Case { const char *base; int n; const char *name; };
    // Part names have ten characters: GB1 is filled with underscores to nine, then the digit
    // follows. Longer bases lose their end, so G31_DESCR1 becomes G31_DESC_1. Numbers above 9 give
    // 9, while 0, an empty base or one of eleven characters returns the base unchanged.
    const Case cases[] = {
        {"GB1", 2, "GB1______2"},         {"G31", 1, "G31______1"},   {"ABCDEFGH", 3, "ABCDEFGH_3"},
        {"G31_DESCR1", 1, "G31_DESC_1"}, {"ABCDEFGH_X", 1, "ABCDEFGH01"}, {"G31", 12, "G31______9"},
        {"G31", 0, "G31"},                {"", 1, ""},                {"ABCDEFGHIJK", 1, "ABCDEFGHIJK"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DbfUtilities::LongFieldPartName(QString::fromLatin1(c.base), c.n), QString::fromLatin1(c.name))
            << c.base << " " << c.n;
}

TEST(DbfLongFieldNames, PartNumbersAreFoundIgnoringCase)
{
    struct Case { const char *name; const char *base; int n; };
    // GB1_____1 has one underscore too few and so is no part.
    const Case cases[] = {
        {"GB1______2", "GB1", 2}, {"gb1______1", "GB1", 1}, {"G31_DESC_1", "g31_descr1", 1},
        {"GB1______0", "GB1", 0}, {"GB1_____1", "GB1", 0},  {"G32______1", "GB1", 0},
        {"GB1", "GB1", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DbfUtilities::LongFieldPartNo(QString::fromLatin1(c.name), QString::fromLatin1(c.base)), c.n)
            << c.name << " " << c.base;
}

} // namespace
