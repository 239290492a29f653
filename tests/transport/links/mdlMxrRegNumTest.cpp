/*
 * Builds registration numbers of the form customs/date/serial and takes them apart again. Parts
 * that cannot be read give an empty string, while a date that cannot be read is written as 00000.
 */
#include "transport/links/mdlMxrRegNum.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(RegNumTest, MakeWritesDayMonthAndTheYearsLastDigit)
{
    // 1 February 2015 becomes 01, 02 and 5; a date given as text has to give the same digits.
    EXPECT_EQ(mdlMxr::MakeRegNum(QStringLiteral("10210010"), QDate(2015, 2, 1), QStringLiteral("0001234")),
              QStringLiteral("10210010/01025/0001234"));
    EXPECT_EQ(mdlMxr::MakeRegNum(QStringLiteral("10210010"), QStringLiteral("01.02.2015"), QStringLiteral("7")),
              QStringLiteral("10210010/01025/7"));
    // The outer parts pass through as given: spaces are not trimmed, and a slash in the serial is
    // kept.
    for (const QVariant &bad : {QVariant(), QVariant(QStringLiteral("32.01.2015")), QVariant(QStringLiteral("abc"))})
        EXPECT_EQ(mdlMxr::MakeRegNum(QStringLiteral(" 1 "), bad, QStringLiteral("x/y")), QStringLiteral(" 1 /00000/x/y"));
}

TEST(RegNumTest, CustomsAndSerialAreTheOuterParts)
{
    EXPECT_EQ(mdlMxr::GetRegNumCustoms(QStringLiteral("10210010/01025/0001234")), QStringLiteral("10210010"));
    EXPECT_EQ(mdlMxr::GetRegNumCustoms(QStringLiteral("10210010")), QString());
    EXPECT_EQ(mdlMxr::GetRegNumSerial(QStringLiteral("10210010/01025/0001234")), QStringLiteral("0001234"));
    EXPECT_EQ(mdlMxr::GetRegNumSerial(QStringLiteral("10210010/01025")), QString());
    // The serial is everything after the second slash, further slashes included.
    EXPECT_EQ(mdlMxr::GetRegNumSerial(QStringLiteral("a/b/c/d")), QStringLiteral("c/d"));
}

TEST(RegNumTest, DateReadsFiveSixAndEightDigitParts)
{
    // The current date is set to June 2015 because a short year is resolved against it.
    TempHome home(QDateTime(QDate(2015, 6, 10), QTime(9, 0)));
    // Four digits fit no layout, 31025 would be 31 February, and a date with no serial part after
    // it is not read, so these give an empty string.
    const struct { const char *regNum, *date; } cases[] = {
        {"1/01025/2", "01.02.2015"},
        {"1/01029/2", "01.02.1999"}, // 2019 would lie ahead
        {"1/010215/2", "01.02.2015"},
        {"1/010299/2", "01.02.1999"},
        {"1/01022015/2", "01.02.2015"},
        {"1/0102/2", ""},
        {"1/31025/2", ""},
        {"1/01025", ""},
        {"01025", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlMxr::GetRegNumDate(QString::fromLatin1(c.regNum)), QString::fromLatin1(c.date)) << c.regNum;
}

} // namespace
