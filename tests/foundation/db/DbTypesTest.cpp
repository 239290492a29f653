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
        EXPECT_EQ(got.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
}

TEST(DbTypesTest, DatesAreStoredAsSortableText)
{
    EXPECT_EQ(DbTypes::storedDate(QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3))), QStringLiteral("2026-01-05 09:07:03"));
    EXPECT_EQ(DbTypes::storedDate(QDateTime(QDate(12, 3, 4), QTime(0, 0))), QStringLiteral("0012-03-04 00:00:00"));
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
    EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
}
