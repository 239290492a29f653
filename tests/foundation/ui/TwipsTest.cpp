/*
 * Checks the conversion between twips, 1440 to the inch, and pixels at the primary screen's
 * logical DPI, including rounding and whole rectangles.
 */
#include "foundation/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

TEST(TwipsTest, FollowTheScreensLogicalDpi)
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_DOUBLE_EQ(Twips::perPixel(), 1440.0 / dpi);
    EXPECT_EQ(Twips::toPixels(1440.0), qRound(dpi));
    EXPECT_EQ(Twips::fromPixels(qRound(dpi)), 1440);
}

TEST(TwipsTest, RoundToTheNearestUnit)
{
    const double tpp = Twips::perPixel();
    EXPECT_EQ(Twips::toPixels(0.0), 0);
    EXPECT_EQ(Twips::toPixels(tpp * 10 + tpp * 0.6), 11);
    EXPECT_EQ(Twips::toPixels(tpp * 10 + tpp * 0.4), 10);
    EXPECT_EQ(Twips::toPixels(-tpp * 3), -3);
    // At 96 DPI a pixel is 15 twips, so this is (0, 30, 60, 90) in twips.
    const QRect px = Twips::toPixels(QRect(0, int(tpp * 2), int(tpp * 4), int(tpp * 6)));
    EXPECT_EQ(px, QRect(0, 2, 4, 6));
    EXPECT_EQ(Twips::fromPixels(px).size(), QSize(qRound(tpp * 4), qRound(tpp * 6)));
}
