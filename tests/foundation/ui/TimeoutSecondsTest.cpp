/*
 * Checks a timeout object by really waiting and by odd lengths: zero, negative and NaN lengths
 * count as expired at once, while an infinite one does not.
 */
#include "foundation/ui/mdlTimeoutSeconds.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TimeoutSecondsTest, ExpiresOnceTheTimeHasPassed)
{
    const TimeoutSeconds shortOne = mdlTimeoutSeconds::NewTimeoutSeconds(0.2);
    const TimeoutSeconds longOne = mdlTimeoutSeconds::NewTimeoutSeconds(1000);
    EXPECT_FALSE(shortOne.TimeoutExpired());
    // Sleeping 250 ms overshoots the 0.2 s limit by 50 ms, while the 1000 s timeout stays far from
    // its end.
    QTest::qSleep(250);
    EXPECT_TRUE(shortOne.TimeoutExpired());
    EXPECT_GE(shortOne.ElapsedSeconds(), 0.25);
    EXPECT_FALSE(longOne.TimeoutExpired());
}

TEST(TimeoutSecondsTest, OddLengths)
{
    struct Case { double seconds; bool expired; };
    const Case cases[] = {{0, true}, {-5, true}, {std::nan(""), true},
                          {std::numeric_limits<double>::infinity(), false}, {30, false}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlTimeoutSeconds::NewTimeoutSeconds(c.seconds).TimeoutExpired(), c.expired) << c.seconds;
}
