/*
 * Checks how numbers, sums with units and dates are put into Russian words. A whole number is read
 * in groups of three digits, with a thousand, million or milliard word after the higher ones; the
 * tests cover the finished phrases and the helpers for the parts. Zero, negative numbers and
 * values that are not finite give an empty text. The decimal separator is shared state that one
 * test changes and puts back.
 */
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesWords.h"
#include "support/ScriptedAnswerer.h"

#include <limits>
#include <gtest/gtest.h>

using namespace zavUtilities;

namespace {

struct AmountCase
{
    double value;
    // Picks the form of a final one or two: 1 is feminine, 2 neuter, 0 and 3 masculine.
    int gender;
    // Leaves the last three digits as figures when higher groups stand before them: 2012345 ends
    // in 345, while 999 is still spelled out.
    bool keepLastGroup;
    const char *expected;
};

void expectAmounts(std::initializer_list<AmountCase> cases)
{
    for (const AmountCase &c : cases) {
        EXPECT_EQ(AmountInWords(c.value, c.gender, c.keepLastGroup), QString::fromUtf8(c.expected))
            << QString::number(c.value, 'f', 2).toStdString() << " gender " << c.gender;
    }
}

} // namespace

TEST(NumbersInWords, WholeNumbersWithTheirGroupForms)
{
    // The fraction is cut off, so 12.99 reads as twelve, but 12.999999999999999 prints as 13 at
    // fifteen significant digits and reads as thirteen. Thousands take feminine numerals even with
    // gender 0, as in одна тысяча.
    expectAmounts({
        {0, 0, false, ""}, {-5, 0, false, ""}, {12.99, 0, false, "двенадцать"}, {11, 0, false, "одиннадцать"},
        {20, 0, false, "двадцать"}, {101, 0, false, "сто один"}, {999, 0, false, "девятьсот девяносто девять"},
        {111000, 0, false, "сто одиннадцать тысяч"}, {2000000, 0, false, "два миллиона"},
        {5000000, 0, false, "пять миллионов"}, {1000001, 0, false, "один миллион один"},
        {1000, 0, false, "одна тысяча"}, {2000, 0, false, "две тысячи"}, {22000, 0, false, "двадцать две тысячи"},
        {25000, 0, false, "двадцать пять тысяч"}, {10000, 0, false, "десять тысяч"}, {100000, 0, false, "сто тысяч"},
        {21000, 0, false, "двадцать одна тысяча"}, {14000, 0, false, "четырнадцать тысяч"},
        {1234567, 0, false, "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь"},
        {1e15, 0, false, "один ****"}, {12.999999999999999, 0, false, "тринадцать"},
    });
}

TEST(NumbersInWords, YearsAroundNineteenHundred)
{
    expectAmounts({
        {1900, 0, false, "одна тысяча девятьсот"}, {1901, 0, false, "одна тысяча девятьсот один"},
        {1905, 0, false, "одна тысяча девятьсот пять"}, {1910, 0, false, "одна тысяча девятьсот десять"},
        {1911, 0, false, "одна тысяча девятьсот одиннадцать"}, {1912, 0, false, "одна тысяча девятьсот двенадцать"},
        {1999, 0, false, "одна тысяча девятьсот девяносто девять"}, {2011, 0, false, "две тысячи одиннадцать"},
        {11911, 0, false, "одиннадцать тысяч девятьсот одиннадцать"},
    });
}

TEST(NumbersInWords, Billions)
{
    // Groups above the milliards have no word of their own and get four asterisks: 2e15 + 1e12
    // splits into 2 and 1 with empty groups below, so the asterisks appear twice.
    expectAmounts({
        {1e9, 0, false, "один миллиард"}, {2e9, 0, false, "два миллиарда"}, {4e9, 0, false, "четыре миллиарда"},
        {5e9, 0, false, "пять миллиардов"}, {11e9, 0, false, "одиннадцать миллиардов"},
        {21e9, 0, false, "двадцать один миллиард"},
        {1002003004, 0, false, "один миллиард два миллиона три тысячи четыре"},
        {999999999999, 0, false,
         "девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто "
         "девять тысяч девятьсот девяносто девять"},
        {1e12, 0, false, "один ****"}, {2e15 + 1e12, 0, false, "два **** один ****"},
    });
}

TEST(NumbersInWords, GenderAndKeptLastGroup)
{
    // Gender shows in a final one or two and not in the teens: 21 becomes двадцать одна, 11 stays
    // одиннадцать.
    expectAmounts({
        {2, 1, false, "две"}, {21, 1, false, "двадцать одна"}, {1, 2, false, "одно"}, {11, 1, false, "одиннадцать"},
        {1, 1, false, "одна"}, {32, 2, false, "тридцать два"}, {1001, 3, false, "одна тысяча один"},
        {5000, 0, true, "пять тысяч 000"}, {999, 0, true, "девятьсот девяносто девять"},
        {1001, 0, true, "одна тысяча 001"}, {1000, 0, true, "одна тысяча"},
        {2012345, 0, true, "два миллиона двенадцать тысяч 345"}, {1002, 1, true, "одна тысяча 002"},
    });
}

TEST(NumbersInWords, HostileValuesGiveTheEmptyText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    expectAmounts({{nan, 0, false, ""}, {inf, 0, false, ""}, {-inf, 0, false, ""}, {-0.0, 1, true, ""},
                   {0.999, 0, false, ""}, {std::numeric_limits<double>::max(), 0, false, ""}});
    // 1e300 has 301 digits, which make 101 groups; the bound below allows 60 characters for each.
    const QString huge = AmountInWords(1e300);
    EXPECT_TRUE(huge.startsWith(QStringLiteral("один ****"))) << qPrintable(huge.left(80));
    EXPECT_LT(huge.size(), 101 * 60);
    EXPECT_EQ(AmountWithUnitsInWords(nan, QStringLiteral("рублей"), true, 100, QStringLiteral("копеек")), QString());
}

TEST(NumbersInWords, PartsOfANumber)
{
    // An output that the call sets both ways: thousands turn it on, and millions turn it off
    // again.
    bool feminine = false;
    EXPECT_EQ(OrderOfMagnitudeWord(1, 1, feminine), QStringLiteral("тысяча"));
    EXPECT_TRUE(feminine);
    EXPECT_EQ(OrderOfMagnitudeWord(3, 2, feminine), QStringLiteral("миллиона"));
    EXPECT_FALSE(feminine);
    EXPECT_EQ(OrderOfMagnitudeWord(0, 3, feminine), QStringLiteral("миллиардов"));
    EXPECT_EQ(OrderOfMagnitudeWord(12, 1, feminine), QStringLiteral("тысяч"));
    EXPECT_EQ(OrderOfMagnitudeWord(1, 0, feminine), QString());
    EXPECT_EQ(OrderOfMagnitudeWord(1, 7, feminine), QStringLiteral("****"));

    // Higher digits are ignored: 1911 is read as 911, 140 as 40 and 119 as 19. UnitsInWords covers
    // numbers below twenty, so 25 gives an empty text.
    EXPECT_EQ(HundredsInWords(1911), QStringLiteral("девятьсот одиннадцать"));
    EXPECT_EQ(HundredsInWords(302, true), QStringLiteral("триста две"));
    EXPECT_EQ(HundredsInWords(-125), QString());
    EXPECT_EQ(TensInWords(140), QStringLiteral("сорок"));
    EXPECT_EQ(TensInWords(91, true), QStringLiteral("девяносто одна"));
    EXPECT_EQ(UnitsInWords(119), QStringLiteral("девятнадцать"));
    EXPECT_EQ(UnitsInWords(25), QString());
    EXPECT_EQ(UnitsInWords(-1), QString());
}

TEST(NumbersInWords, AmountsWithUnitsAndSubunits)
{
    struct Case { double value; bool withFraction; const char *expected; };
    // The unit words are used as given, without matching them to the number, hence три рублей. The
    // fraction is scaled by the subunit count and rounded: 0.285 times 100 is 28.5, which becomes
    // 29.
    const Case cases[] = {
        {12.5, true, "двенадцать рублей пятьдесят копеек"}, {0.5, true, "рублей пятьдесят копеек"},
        {0, true, ""}, {12.5, false, "двенадцать рублей"}, {3, true, "три рублей"},
        {1.15, true, "один рублей пятнадцать копеек"}, {1.285, true, "один рублей двадцать девять копеек"},
        {-12.5, true, ""}, {2000.01, true, "две тысячи рублей один копеек"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AmountWithUnitsInWords(c.value, QStringLiteral("рублей"), c.withFraction, 100,
                                         QStringLiteral("копеек")),
                  QString::fromUtf8(c.expected))
            << c.value;
    }
    // With 1000 subunits the half becomes 500, and the last argument asks for the feminine form of
    // 21.
    EXPECT_EQ(AmountWithUnitsInWords(21.5, QStringLiteral("тонн"), true, 1000, QStringLiteral("кг"), 1),
              QStringLiteral("двадцать одна тонн пятьсот кг"));
}

TEST(NumbersInWords, AmountsReadTheSameUnderBothSeparators)
{
    for (const QString &sep : {QStringLiteral(","), QStringLiteral(".")}) {
        mdlDecimalInString::SetLocaleDecimalSeparator(sep);
        EXPECT_EQ(AmountInWords(2012.75), QStringLiteral("две тысячи двенадцать")) << qPrintable(sep);
        EXPECT_EQ(AmountWithUnitsInWords(7.05, QStringLiteral("евро"), true, 100, QStringLiteral("центов")),
                  QStringLiteral("семь евро пять центов"))
            << qPrintable(sep);
    }
    // The separator outlives the test, so it is reset for the tests that follow. EXPECT does not
    // stop the loop, so a failed check still gets here.
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
}

TEST(NumbersInWords, DatesInWords)
{
    struct Case { QDate date; const char *expected; };
    const Case cases[] = {
        {QDate(2010, 1, 5), "5 января 2010 г."}, {QDate(1905, 3, 1), "1 марта 1905 г."}, {QDate(1911, 12, 31), "31 декабря 1911 г."},
        {QDate(2023, 12, 31), "31 декабря 2023 г."}, {QDate(1999, 5, 9), "9 мая 1999 г."},
        {QDate(2011, 2, 28), "28 февраля 2011 г."}, {QDate(1912, 7, 14), "14 июля 1912 г."},
        {QDate(2000, 6, 30), "30 июня 2000 г."}, {QDate(2026, 11, 1), "1 ноября 2026 г."},
    };
    // Collects the messages raised during the test; the valid dates must raise none.
    ScriptedAnswerer answers;
    for (const Case &c : cases)
        EXPECT_EQ(DateInWords(c.date), QString::fromUtf8(c.expected)) << qPrintable(c.date.toString());
    EXPECT_TRUE(answers.shown().isEmpty());

    EXPECT_EQ(DateInWords(QDate()), QString());
    // ASSERT ends the test here if no message came, because at(0) below needs one.
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 13 :")));
}
