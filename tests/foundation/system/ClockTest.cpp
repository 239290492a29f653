/*
 * Checks that TempHome fixes the wall clock only while it lives, and that monotonic time ignores
 * this.
 */
#include "foundation/system/Clock.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(Clock, TempHomeFixesAndRestoresNow)
{
    {
        TempHome home(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
        EXPECT_EQ(Clock::today(), QDate(2030, 1, 2));
        EXPECT_TRUE(Clock::isFixed());
    }
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(Clock, MonotonicNeverGoesBack)
{
    const qint64 a = Clock::monotonicMs();
    // Fixing the date in the past would expose a monotonic clock derived from now().
    TempHome home(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_GE(Clock::monotonicMs(), a);
}
