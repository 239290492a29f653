#pragma once

#include <QString>

#include <vector>

// The units of the calculator's three converter tabs: length, mass and
// volume. A unit carries its size in metres, grams or litres, and where it
// belongs to one its size in the British (miles, ounces, British fluid
// ounces) or the US (US fluid ounces) system; 0 means none. Units of one
// system convert through that system's sizes, so exact ratios stay exact.
namespace CalculatorUnits {

enum Group { Length = 0, Mass = 1, Volume = 2 };
inline constexpr int GroupCount = 3;

struct Unit
{
    QString name;
    double metric = 0;
    double british = 0;
    double us = 0;
};

const std::vector<Unit> &units(int group);
// The number of places per group: as many as the longest list has units.
int placeCount();
// The name of a place; "" for a place after the group's last unit or out of range.
QString unitName(int group, int place);

// value from one place into another of the group, rounded half away from zero
// to decimals places (9 when decimals is negative); 0 when a place holds no unit.
double convert(int group, double value, int from, int to, int decimals);

} // namespace CalculatorUnits
