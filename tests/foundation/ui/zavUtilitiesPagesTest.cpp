/*
 * Checks the text form of page lists such as "1,3-5": expanding it into single numbers, asking
 * whether a page is in it, and adding a page. Expansion reports through a result code and an
 * output string, and shows a message only on request. The tests are tables of input and expected
 * text, so a new rule usually means a new row.
 */
#include "foundation/ui/zavUtilitiesPages.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

TEST(PageListTest, ExpandsListsAndRefusesWrongOrTooHighNumbers)
{
    struct Case
    {
        QString pages;
        int maxPage;
        bool allowZero;
        bool allowNegative;
        int result;
        QString list;
    };
    // Result 0 is success, 1 a number above the maximum and 2 a wrong number; a maximum of 0 sets
    // no limit. Spaces and empty parts are dropped, while order and repeats are kept, so " 5 , 2-
    // 3,,5 " gives "5,2,3,5". A falling range such as "4-2" adds nothing without being an error.
    // The huge range is refused even without a maximum.
    const Case cases[] = {
        {QStringLiteral("1,3-5"), 0, false, false, 0, QStringLiteral("1,3,4,5")},
        {QStringLiteral(" 5 , 2- 3,,5 "), 0, false, false, 0, QStringLiteral("5,2,3,5")},
        {QStringLiteral(""), 5, false, false, 0, QString()},
        {QStringLiteral("4-2,7"), 0, false, false, 0, QStringLiteral("7")},
        {QStringLiteral("2-"), 0, false, false, 2, QString()},
        {QStringLiteral("0"), 0, false, false, 2, QString()},
        {QStringLiteral("0,1"), 0, true, false, 0, QStringLiteral("0,1")},
        {QStringLiteral("1-10"), 5, false, false, 1, QString()},
        {QStringLiteral("1-5"), 5, false, false, 0, QStringLiteral("1,2,3,4,5")},
        {QStringLiteral("1.5"), 0, false, false, 2, QString()},
        {QStringLiteral("абв"), 0, false, false, 2, QString()},
        {QStringLiteral("1-999999999"), 0, false, false, 2, QString()},
    };
    for (const Case &c : cases) {
        // The old content shows that the output is replaced even when expansion fails.
        QString list = QStringLiteral("old");
        EXPECT_EQ(zavUtilities::ExpandPageList(c.pages, list, c.maxPage, false, c.allowZero, c.allowNegative),
                  c.result)
            << c.pages.toStdString();
        EXPECT_EQ(list, c.list) << c.pages.toStdString();
    }
}

TEST(PageListTest, FailureTextIsShownOnlyWhenAsked)
{
    ScriptedAnswerer answers;
    QString list;
    zavUtilities::ExpandPageList(QStringLiteral("2-"), list, 0, true, false, false);
    zavUtilities::ExpandPageList(QStringLiteral("1-10"), list, 5, true, false, false);
    // This input is wrong too, but the message flag is false, hence two messages from three calls.
    zavUtilities::ExpandPageList(QStringLiteral("x"), list, 0, false, false, false);
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Номер '' указан неверно."),
                                            QStringLiteral("Номер в данном случае не должен превышать 5")}));
    EXPECT_EQ(answers.shown().first().style & 0x70, MessageSeam::Exclamation);
}

TEST(PageListTest, PagesAreFoundAndAddedToTheLastRange)
{
    EXPECT_TRUE(zavUtilities::PageInList(QStringLiteral("1,3-5"), 4));
    EXPECT_FALSE(zavUtilities::PageInList(QStringLiteral("1,3-5"), 2));
    // One wrong part makes the whole list fail, even though page 1 stands in it.
    EXPECT_FALSE(zavUtilities::PageInList(QStringLiteral("1,x,4"), 1));
    EXPECT_TRUE(zavUtilities::PageInList(QStringLiteral("1-32000"), 31999));

    struct Case
    {
        QString pages;
        int page;
        QString expected;
    };
    // Only the last part can grow: 5 turns "3-4" into "3-5", while 7 leaves a gap after 5 and
    // becomes a part of its own. A page already covered changes nothing, and a smaller one goes to
    // the end, without sorting.
    const Case cases[] = {
        {QString(), 3, QStringLiteral("3")},
        {QStringLiteral("1,2,"), 3, QStringLiteral("1,2-3")},
        {QStringLiteral("1,3"), 4, QStringLiteral("1,3-4")},
        {QStringLiteral("1,3-4"), 5, QStringLiteral("1,3-5")},
        {QStringLiteral("1,3-5"), 7, QStringLiteral("1,3-5,7")},
        {QStringLiteral("1,3-5"), 4, QStringLiteral("1,3-5")},
        {QStringLiteral(" 2 , , "), 1, QStringLiteral("2,1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zavUtilities::AddPageToList(c.pages, c.page), c.expected) << c.pages.toStdString();
}
