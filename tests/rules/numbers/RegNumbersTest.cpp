/*
 * Checks how the parts of a registration number separated by slashes are normalised and how a date
 * is read from it. FormatRegNumber depends on three globals: the customs program's version, a
 * format switch and the width of the number part. The fixture sets them before each test and puts
 * the old values back afterwards, so a test may change them freely. Two-digit years also depend on
 * the current date, which TempHome can set.
 */
#include "rules/numbers/RegNumbers.h"

#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include "support/TempHome.h"

#include <QScopedValueRollback>

#include <gtest/gtest.h>

namespace {

// The customs program's DBF format at a version, and box 7's number part of 7 characters.
class RegNumbers : public ::testing::Test
{
protected:
    void SetUp() override { setVersion("510"); }
    // Undoes setVersion by giving the global its old object back, which m_kept held during the
    // test.
    void TearDown() override { gCustVerDost = std::move(m_kept); }

    void setVersion(const char *version)
    {
        gCustVerDost = std::make_unique<clsCustProgVer>();
        gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QString::fromLatin1(version),
                                 QStringLiteral("DostTest"));
    }

    TempHome home;
    // The rollback objects restore both globals when the fixture is destroyed, so tests assign to
    // them without cleaning up.
    QScopedValueRollback<bool> format {gFormatG07, true};
    QScopedValueRollback<qint32> symbols {gSymbolsInG07, 7};

private:
    // Takes the old object while the fixture is being constructed, before SetUp replaces the
    // global.
    std::unique_ptr<clsCustProgVer> m_kept = std::move(gCustVerDost);
};

QString formatted(const char *text, bool shortDate)
{
    return Utilities::FormatRegNumber(QString::fromLatin1(text), shortDate);
}

TEST_F(RegNumbers, TheDateAndNumberPartsTakeTheFormOfTheCustomsProgram)
{
    home.setNow(QDateTime(QDate(2015, 6, 1), QTime(12, 0)));
    const struct
    {
        const char *text, *asShort, *asLong;
    } cases[] = {
        {"10216100/01014/123", "10216100/010114/0000123", "10216100/20140101/0000123"},
        {"10216100/01017/12345678", "10216100/010197/2345678", "10216100/19970101/2345678"},
        {"10216100/010123/1234567", "10216100/010123/1234567", "10216100/20230101/1234567"},
        {"10216100/20150320/1", "10216100/200315/0000001", "10216100/20150320/0000001"},
        {"10216100/20032015/1", "10216100/200315/0000001", "10216100/20150320/0000001"},
        {"10216100/20130320/1", "10216100/20130320/0000001", "10216100/20130320/0000001"},
        {"10216100/010115/", "10216100/010115/0000000", "10216100/20150101/0000000"},
        {"10216100/010115", "10216100/010115", "10216100/010115"},
    };
    // The number part is padded or cut from the left to 7 characters: 123 becomes 0000123 and
    // 12345678 becomes 2345678. The date 20032015 is read with the day first and gives 200315 or
    // 20150320. Without a second slash the text stays as it is.
    for (const auto &c : cases) {
        EXPECT_EQ(formatted(c.text, true), QString::fromLatin1(c.asShort)) << c.text;
        EXPECT_EQ(formatted(c.text, false), QString::fromLatin1(c.asLong)) << c.text;
    }
}

// A two-digit year is of this century up to ten years ahead, as everywhere in the program.
TEST_F(RegNumbers, ATwoDigitYearFollowsTheProgramsCenturyRule)
{
    EXPECT_EQ(formatted("10216100/010124/1234567", false), QStringLiteral("10216100/20240101/1234567"));
    // The border lies between 36 and 37, which matches a current year of 2026: 36 is exactly ten
    // years ahead, 37 falls back to 1937.
    EXPECT_EQ(formatted("10216100/010136/1234567", false), QStringLiteral("10216100/20360101/1234567"));
    EXPECT_EQ(formatted("10216100/010137/1234567", false), QStringLiteral("10216100/19370101/1234567"));
    EXPECT_EQ(Utilities::DateFromDocumentNumber(QStringLiteral("10216100/010124/1234567")), QDate(2024, 1, 1));
    EXPECT_EQ(Utilities::DateFromDocumentNumber(QStringLiteral("10216100/150631/1")), QDate(2031, 6, 15));
    EXPECT_EQ(Utilities::DateFromDocumentNumber(QStringLiteral("10216100/150699/1")), QDate(1999, 6, 15));
}

TEST_F(RegNumbers, SixDigitNumbersAndOlderFormatsAreKept)
{
    gSymbolsInG07 = 6;
    EXPECT_EQ(formatted("10216100/010124/12", true), QStringLiteral("10216100/010124/000012"));
    gFormatG07 = false;
    EXPECT_EQ(formatted("10216100/010124/12", true), QStringLiteral("10216100/010124/12"));
    gFormatG07 = true;
    // At this version the text is kept even with the format switch on, so both conditions must
    // hold.
    setVersion("370");
    EXPECT_EQ(formatted("10216100/010124/12", false), QStringLiteral("10216100/010124/12"));
}

TEST_F(RegNumbers, TheDateOfANumberIsReadWithCarryingOrTheDefault)
{
    const QDate fallback(2000, 2, 2);
    const struct
    {
        const char *nd;
        QDate date;
    } cases[] = {
        {"10216100/20240315/1", QDate(2024, 3, 15)}, {"10216100/150324", QDate(2024, 3, 15)},
        {"150324", QDate(2024, 3, 15)},               {"10216100/15034/1", QDate(2004, 3, 15)},
        {"10216100/011324/1", QDate(2025, 1, 1)},     {"10216100/000324/1", QDate(2024, 2, 29)},
        {"10216100/1503/1", fallback},                {"10216100/00000000/1", fallback},
        {"10216100/AB0324/1", QDate(2024, 2, 29)},
    };
    // Parts out of range carry over: month 13 of 2024 becomes January 2025, and day 0 of March
    // becomes 29 February. Letters in the day count as 0. Four digits or all zeros give the
    // default.
    for (const auto &c : cases)
        EXPECT_EQ(Utilities::DateFromDocumentNumber(QString::fromLatin1(c.nd), fallback), c.date) << c.nd;
}

} // namespace
