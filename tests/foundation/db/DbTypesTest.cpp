/*
 * Checks the conversions between what the database stores and what the program works with: date
 * texts to QDateTime and back, and declared column types to a field kind and size. The conversions
 * are tested through tables of inputs with their expected results. One further test looks at the
 * process environment, where TZ must already be set.
 */
#include "foundation/db/DbTypes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct StoredCase
{
    const char *text;
    QDateTime expected; // invalid: not a date
};

} // namespace

TEST(DbTypesTest, StoredDatesAreReadBack)
{
    // The date part decides: if it is a real date it is kept, and a time that cannot be read, such
    // as 24:00:00 or one without seconds, becomes midnight. A date that does not exist, such as 29
    // February 2025, makes the whole value invalid.
    const StoredCase cases[] = {
        {"2026-12-21 10:30:05", QDateTime(QDate(2026, 12, 21), QTime(10, 30, 5))},
        {"0001-01-01 00:00:00", QDateTime(QDate(1, 1, 1), QTime(0, 0))},
        {"9999-12-31 23:59:59", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
        {"2024-02-29 00:00:00", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2026-12-21", QDateTime(QDate(2026, 12, 21), QTime(0, 0))},        // a date alone
        {"2026-12-21 10:30", QDateTime(QDate(2026, 12, 21), QTime(0, 0))},  // the date part is kept
        {"2025-02-29 00:00:00", QDateTime()},
        {"2026-13-01 00:00:00", QDateTime()},
        {"2026-12-21 24:00:00", QDateTime(QDate(2026, 12, 21), QTime(0, 0))},
        {"2026-12-21T10:30:05", QDateTime(QDate(2026, 12, 21), QTime(0, 0))},
        {"2026-1a-21 10:30:05", QDateTime()},
        {"２０２６-12-21 10:30:05", QDateTime()},
        {"", QDateTime()},
        {"дата", QDateTime()},
    };
    for (const StoredCase &c : cases) {
        const QDateTime got = DbTypes::dateFromStored(QString::fromUtf8(c.text));
        // Validity is compared for every case, the value only where a date is expected.
        EXPECT_EQ(got.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
}

TEST(DbTypesTest, DatesAreStoredAsSortableText)
{
    EXPECT_EQ(DbTypes::storedDate(QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3))), QStringLiteral("2026-01-05 09:07:03"));
    // The year is padded to four digits, as texts sort by time only when each part has a fixed
    // width.
    EXPECT_EQ(DbTypes::storedDate(QDateTime(QDate(12, 3, 4), QTime(0, 0))), QStringLiteral("0012-03-04 00:00:00"));
    // Milliseconds are cut off, not rounded: 3.999 seconds stay 03.
    EXPECT_EQ(DbTypes::storedDate(QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3, 999))), QStringLiteral("2026-01-05 09:07:03"));
    EXPECT_EQ(DbTypes::storedDate(QDateTime()), QString());
    const QDateTime back = DbTypes::dateFromStored(DbTypes::storedDate(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))));
    EXPECT_EQ(back, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
}

// Local dates are converted at every stored date; the C library must not look
// for the zone file at each of them.
TEST(DbTypesTest, LocalZoneFileIsNamedWhenTheProgramLoads)
{
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no /etc/localtime";
    // The test sets nothing itself, so the variable must come from code that runs when the program
    // loads.
    EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
}

namespace {

TEST(DbTypesTest, DeclaredTypesGiveTheirColumnKindAndSize)
{
    using namespace DbTypes;
    // A size counts only when it is a number in closed brackets: VARCHAR(30 without its bracket
    // falls back to 255, as does VARCHAR(abc). An unknown word such as VARCHAR2 gives Text of 255
    // whatever its size. TEXT is a memo, but TEXT(50) a text of 50. For numbers the size belongs
    // to the kind: DECIMAL(10,2) gives 16.
    const struct
    {
        const char *declared;
        int type;
        int size; // -1: not looked at (a memo)
    } cases[] = {
        {"VARCHAR(30)", Text, 30},      {" varchar ( 12 ) NOT NULL", Text, 12}, {"TEXT", Memo, -1},
        {"TEXT(50)", Text, 50},         {"CHAR(5)", Char, 5},                   {"DECIMAL(10,2)", Decimal, 16},
        {"INTEGER", Long, 4},           {"DOUBLE PRECISION", Double, 8},        {"", Text, 255},
        {"VARCHAR(abc)", Text, 255},    {"VARCHAR(30", Text, 255},              {"VARCHAR2(10)", Text, 255},
        {"\tSMALLINT", Integer, 2},     {"ЦЕЛОЕ", Text, 255},                   {"NVARCHAR(\n40)", Text, 40},
        {"(20)", Text, 255},
    };
    for (const auto &c : cases) {
        const FieldInfo info = fromDeclaredType(QStringLiteral("F"), QString::fromUtf8(c.declared));
        EXPECT_EQ(info.type, c.type) << c.declared;
        if (c.size >= 0) {
            EXPECT_EQ(info.size, c.size) << c.declared;
        }
        // holdsText reads the same declaration and must agree with the kind found above, for
        // unknown types too.
        EXPECT_EQ(holdsText(QString::fromUtf8(c.declared)), c.type == Text || c.type == Memo || c.type == Char)
            << c.declared;
    }
}

} // namespace
