/*
 * Pins down the date rules that need no widget: the century of a two-digit year, parsing,
 * validity, formatting and calendar arithmetic. Most tests run a table of inputs through one
 * function and name the failing input. Texts and date values follow different rules, since a
 * century typed in a text is kept while a date value is moved into the shared window. That window
 * is counted from the current day, so the fixture fixes it and one test moves it.
 */
#include "foundation/text/DateUtilities.h"

#include "support/TempHome.h"


#include <gtest/gtest.h>

using namespace DateUtilities;

namespace {

// The fixed day makes the window of two-digit years run from 1937 to 2036; under another current
// year many expected values here would change.
class DateUtilitiesTest : public ::testing::Test
{
protected:
    TempHome home; // today is 21.12.2026
};


} // namespace

TEST_F(DateUtilitiesTest, TwoDigitYearsFollowTheCurrentYearPlusTen)
{
    struct Case { int yy; int year; };
    // The last year of the window is 2026 + 10 = 2036, so 36 belongs to this century and 37 to the
    // last. Numbers outside 0 to 99, here 100 and -1, are no two-digit years and come back
    // unchanged.
    const Case cases[] = {{0, 2000}, {23, 2023}, {24, 2024}, {36, 2036}, {37, 1937}, {99, 1999},
                          {100, 100}, {-1, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(CenturyOfTwoDigitYear(c.yy), c.year) << c.yy;

    // In 2089 the window ends at 2099, so 99 and 37 both fall into the 2000s. The limit is
    // therefore taken from the clock at the time of the call.
    home.setNow(QDateTime(QDate(2089, 6, 1), QTime(12, 0)));
    EXPECT_EQ(CenturyOfTwoDigitYear(99), 2099);
    EXPECT_EQ(CenturyOfTwoDigitYear(37), 2037);
    // ParseDateText takes its text by reference, so it needs a named string. The case shows that
    // parsing uses the same moving window.
    QString text = QStringLiteral("05.03.99");
    EXPECT_EQ(ParseDateText(text, QDate()), QDate(2099, 3, 5));
}

TEST_F(DateUtilitiesTest, ParseDateTextReadsDayFirstAndKeepsTypedCenturies)
{
    // None of the accepted cases expects this date, so a result equal to it can only mean a
    // refusal.
    const QDate fallback(2001, 1, 1);
    struct Case { const char *text; QDate expected; };
    // Two-digit years go through the window, four-digit ones stay as typed: 05.03.37 is 1937 but
    // 05.03.2037 is 2037. A time may follow if it is a real one, so 10:30 passes and 25:00 refuses
    // the whole text. A one-digit day and month need a four-digit year here: 5.3.2020 is read,
    // 5.3.20 is not. Letters and digits of other scripts that resemble a date are refused.
    const Case cases[] = {
        {"05.03.23", {2023, 3, 5}},   {"05.03.24", {2024, 3, 5}},   {"05.03.36", {2036, 3, 5}},
        {"05.03.37", {1937, 3, 5}},   {"05.03.1999", {1999, 3, 5}}, {"05.03.2037", {2037, 3, 5}},
        {"05.03.1923", {1923, 3, 5}}, {"5.3.2020", {2020, 3, 5}},   {"5.03.2020", {2020, 3, 5}},
        {"05/03/2020", {2020, 3, 5}}, {"05-03-20", {2020, 3, 5}},   {"05.03.2020 10:30", {2020, 3, 5}},
        {"29.02.2024", {2024, 2, 29}},
        // refused: the default
        {"5.3.20", fallback},         {"2020-03-05", fallback},     {"31.02.2025", fallback},
        {"00.00.0000", fallback},     {"29.02.2100", fallback},     {"05.03.0099", fallback},
        {"05.03.202", fallback},      {"05.03.2020 25:00", fallback}, {"05.03.2020 x", fallback},
        {"1e309", fallback},          {"", fallback},               {"          ", fallback},
        {"05.03.2О23", fallback},     {"٠٥.٠٣.٢٠٢٣", fallback},     {"05.13.2020", fallback},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ParseDateText(text, fallback), c.expected) << c.text;
    }
}

TEST_F(DateUtilitiesTest, ParseDateTextTrimsTheCallersTextAndSurvivesHugeInput)
{
    // The trimming reaches the caller's own string, so a caller that needs the raw text must pass
    // a copy.
    QString text = QStringLiteral("  05.03.23 \t");
    EXPECT_EQ(ParseDateText(text, QDate()), QDate(2023, 3, 5));
    EXPECT_EQ(text, QStringLiteral("05.03.23"));

    QString huge = QString(10000, QLatin1Char('1'));
    EXPECT_EQ(ParseDateText(huge, QDate(2001, 1, 1)), QDate(2001, 1, 1));
    // The x stands 10,000 blanks behind a good date, so the text must be judged to its very end
    // and not by its first ten characters.
    QString longDate = QStringLiteral("05.03.2020") + QString(10000, QLatin1Char(' ')) + QStringLiteral("x");
    EXPECT_EQ(ParseDateText(longDate, QDate(2001, 1, 1)), QDate(2001, 1, 1));
}

TEST_F(DateUtilitiesTest, ValidDateVariants)
{
    struct Case { QVariant v; bool valid; };
    // Slashes are read day first too, so 03/05/2020 is the 3rd of May. 5.3.20 is valid here
    // although ParseDateText refuses it. The numbers 5 and 43891.0 and a boolean are not taken for
    // dates.
    const Case cases[] = {
        {QDate(2020, 3, 5), true},           {QDateTime(QDate(2020, 3, 5), QTime(1, 2)), true},
        {QDate(), false},                    {QVariant(), false},
        {QStringLiteral("05.03.2020"), true}, {QStringLiteral("  5.3.20"), true},
        {QStringLiteral("03/05/2020"), true}, {QStringLiteral("2020-03-05"), false},
        {QStringLiteral("31.04.2020"), false}, {QStringLiteral("00:00:00"), false},
        {QString(), false},                  {5, false}, {43891.0, false}, {true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidDateVariant(c.v), c.valid) << c.v.toString().toStdString();
}

TEST_F(DateUtilitiesTest, CenturyFixMovesDatesToTheSharedWindow)
{
    struct Case { QDate date; const char *shown; };
    // Years of 1900 to 2099 keep their last two digits and change century where the window asks
    // for it: 1923 becomes 2023, 2037 becomes 1937. 1850 and 2150 stay. The 29th of February 1904
    // survives the move because 2004 is a leap year as well.
    const Case cases[] = {
        {{1923, 1, 1}, "01.01.2023"}, {{1936, 7, 8}, "08.07.2036"}, {{1999, 12, 31}, "31.12.1999"},
        {{2037, 5, 5}, "05.05.1937"}, {{2026, 12, 21}, "21.12.2026"}, {{2000, 2, 29}, "29.02.2000"},
        {{1850, 1, 2}, "02.01.1850"}, {{2150, 1, 2}, "02.01.2150"}, {{1904, 2, 29}, "29.02.2004"},
    };
    for (const Case &c : cases) {
        // The second argument names the type of the result: String gives the text dd.MM.yyyy, Date
        // gives a date value.
        EXPECT_EQ(NormaliseDateCentury(c.date, QStringLiteral("String")).toString(),
                  QString::fromLatin1(c.shown));
        EXPECT_EQ(NormaliseDateCentury(c.date, QStringLiteral("Date")).toDate(),
                  QDate::fromString(QString::fromLatin1(c.shown), QStringLiteral("dd.MM.yyyy")));
    }
    // The type name is matched exactly, so date in lower case gives an invalid result, like an
    // empty name or an invalid date.
    EXPECT_FALSE(NormaliseDateCentury(QDate(2020, 1, 1), QStringLiteral("date")).isValid());
    EXPECT_FALSE(NormaliseDateCentury(QDate(2020, 1, 1), QString()).isValid());
    EXPECT_FALSE(NormaliseDateCentury(QDate(), QStringLiteral("String")).isValid());
}

TEST_F(DateUtilitiesTest, FormattingValuesAndTexts)
{
    struct Case { QVariant v; bool longYear; const char *text; };
    // The kind of the value decides about the century: the date 1923 is shown as 2023, while the
    // text 05.03.1936 keeps its year. With a short year 1923 and 2023 look alike, both ending in
    // 23.
    const Case cases[] = {
        {QDate(1923, 1, 1), true, "01.01.2023"}, {QDate(1923, 1, 1), false, "01.01.23"},
        {QDate(2037, 1, 1), true, "01.01.1937"},
        {QStringLiteral("05.03.1936"), true, "05.03.1936"}, {QStringLiteral("5.3.36"), false, "05.03.36"},
        {QVariant(), true, ""}, {QDate(), true, ""}, {QStringLiteral("abc"), true, ""}, {12, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateText(c.v, c.longYear), QString::fromLatin1(c.text)) << c.text;

    // A two-digit year in a text is completed to four digits, and ISO text is refused here;
    // reading that is left to FieldDateText.
    EXPECT_EQ(DateVariantToText(QStringLiteral("05.03.24")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(DateVariantToText(QStringLiteral("2020-03-05")), QString());
    EXPECT_EQ(DateVariantToText(QDate(1923, 4, 5)), QStringLiteral("05.04.2023"));
}

TEST_F(DateUtilitiesTest, FieldDatesReadTheStoredIsoText)
{
    struct Case { QVariant stored; bool longYear; const char *text; };
    // A time may follow the ISO date after a T or a blank and is dropped. Other text after the
    // date makes the whole value unreadable, which gives an empty text, not a partial date.
    const Case cases[] = {
        {QStringLiteral("2020-03-05"), true, "05.03.2020"},
        {QStringLiteral("2020-03-05T10:30:00"), false, "05.03.20"},
        {QStringLiteral("1923-01-01 00:00:00"), true, "01.01.2023"},
        {QDate(2019, 7, 1), true, "01.07.2019"},
        {QStringLiteral("2020-03-05junk"), true, ""},
        {QStringLiteral("xyz"), true, ""},
        {QVariant(), true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldDateText(c.stored, c.longYear), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(DateUtilitiesTest, DaysInMonthFollowsTheGregorianCalendar)
{
    struct Case { int month; int year; int days; };
    // A century year is a leap year only when 400 divides it, hence 29 days for 1600 and 2000 but
    // 28 for 1900 and 2100. A month outside 1 to 12 gives 0.
    const Case cases[] = {
        {2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28}, {2, 2024, 29}, {2, 2023, 28}, {2, 1600, 29},
        {1, 2023, 31}, {4, 2023, 30}, {7, 2023, 31}, {8, 2023, 31}, {9, 2023, 30}, {12, 2023, 31},
        {13, 2023, 0}, {0, 2023, 0}, {-1, 2023, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "." << c.year;
}

TEST_F(DateUtilitiesTest, DayOfYearCountsEveryDayOfLeapAndCommonYears)
{
    for (int year : {1900, 2000, 2023, 2024, 2100}) {
        // Walks day by day until the year changes and compares with Qt's own count. ASSERT stops
        // at the first wrong day, since one mistake in a month would repeat on the days after it.
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            ASSERT_EQ(DayOfYear(d), d.dayOfYear()) << d.toString().toStdString();
    }
    EXPECT_EQ(DayOfYear(QDate()), 0);
}

TEST_F(DateUtilitiesTest, MonthNames)
{
    struct Case { int month; bool english; const char *name; };
    const Case cases[] = {
        {1, false, "Январь"}, {5, false, "Май"}, {12, false, "Декабрь"},
        {1, true, "January"}, {12, true, "December"}, {0, false, ""}, {13, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonthName(c.month, c.english), QString::fromUtf8(c.name)) << c.month;
}

TEST_F(DateUtilitiesTest, HostileTextsGiveTheEmptyOrDefaultResult)
{
    // Several of these hold a good date spoiled by one thing: letters before it, Cyrillic letters
    // for zeros, a trailing null character, or a direction mark in front. None may be read by
    // skipping the spoiled part.
    const QString hostile[] = {
        QString(), QStringLiteral("   "), QString(10000, QLatin1Char('9')),
        QString(10000, QChar(u'Ж')) + QStringLiteral("05.03.2020"), QStringLiteral("05.03.2О2О"),
        QStringLiteral("31.02.2025"), QStringLiteral("00.00.0000"), QStringLiteral("1e309"),
        QStringLiteral("05.03.20\u0000"), QStringLiteral("\u202e05.03.2020"), QStringLiteral("..//--"),
    };
    const QDate fallback(2001, 1, 1);
    for (const QString &text : hostile) {
        // A failure prints just the first 20 characters, as some texts run to 10,000.
        const std::string shown = text.left(20).toStdString();
        // ParseDateText trims its argument, and the calls below need the text untouched.
        QString copy = text;
        EXPECT_EQ(ParseDateText(copy, fallback), fallback) << shown;
        EXPECT_FALSE(IsValidDateVariant(text)) << shown;
        EXPECT_EQ(FormatDateText(text, true), QString()) << shown;
        EXPECT_EQ(DateVariantToText(text), QString()) << shown;
        // A refusal must also leave the output empty, so a caller cannot pick up half a date.
        QString prepared;
        EXPECT_FALSE(PrepareDateText(text, prepared)) << shown;
        EXPECT_TRUE(prepared.isEmpty()) << shown;
    }
}
