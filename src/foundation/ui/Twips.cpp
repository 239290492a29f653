/*
 * Converts lengths, points and rectangles between twips and pixels by one factor, taken anew from
 * the primary screen at each call.
 */
#include "foundation/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double StandardDpi = 96.0;

double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : StandardDpi;
    // Also covers a screen that reports 0, so perPixel does not divide by zero; 120 dpi gives 12
    // twips a pixel.
    return dpi > 0 ? dpi : StandardDpi;
}

} // namespace

double perPixel()
{
    return TwipsPerInch / logicalDpi();
}

int toPixels(double twips)
{
    return int(std::lround(twips / perPixel()));
}

int fromPixels(int pixels)
{
    return int(std::lround(pixels * perPixel()));
}

QPoint toPixels(const QPoint &twips)
{
    return {toPixels(twips.x()), toPixels(twips.y())};
}

QSize toPixels(const QSize &twips)
{
    return {toPixels(twips.width()), toPixels(twips.height())};
}

QRect toPixels(const QRect &twips)
{
    // Position and size are rounded separately, so equal sizes stay equal wherever the rectangle
    // lies.
    return {toPixels(twips.topLeft()), toPixels(twips.size())};
}

QRect fromPixels(const QRect &pixels)
{
    return {QPoint(fromPixels(pixels.x()), fromPixels(pixels.y())),
            QSize(fromPixels(pixels.width()), fromPixels(pixels.height()))};
}

} // namespace Twips
