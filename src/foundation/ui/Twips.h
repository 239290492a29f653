#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Layout measures of the forms are given in twips (1440 to the inch): 15
// twips make one pixel at 96 dpi, fewer on a screen of higher logical dpi.
namespace Twips {

// Twips of one pixel on the primary screen (15 at 96 dpi).
double perPixel();

// Rounded to the nearest whole pixel or twip.
int toPixels(double twips);
int fromPixels(int pixels);

QPoint toPixels(const QPoint &twips);
QSize toPixels(const QSize &twips);
QRect toPixels(const QRect &twips);
QRect fromPixels(const QRect &pixels);

} // namespace Twips
