/*
 * Holds the unit tables of the converter and computes conversions from them. A place is the index
 * of a unit in its group's list, so the order of the entries is also the order callers see.
 * convert looks up both places, takes the ratio of their sizes and rounds the product.
 */
#include "rules/calculator/CalculatorUnits.h"

#include "foundation/text/mdlDecimalInString.h"

#include <algorithm>

namespace CalculatorUnits {

namespace {

// The second size is in miles, hence 1/63360 for the inch. The nautical miles have none and go
// through metres.
std::vector<Unit> lengthUnits()
{
    return {
        {QStringLiteral("Метр"), 1, 0, 0},
        {QStringLiteral("Сантиметр"), 0.01, 0, 0},
        {QStringLiteral("Километр"), 1000, 0, 0},
        {QStringLiteral("Дюйм"), 0.0254, 1.0 / 63360, 0},
        {QStringLiteral("Фут"), 0.3048, 1.0 / 5280, 0},
        {QStringLiteral("Ярд"), 0.9144, 1.0 / 1760, 0},
        {QStringLiteral("Миля"), 1609.344, 1, 0},
        {QStringLiteral("Морская миля (Британия)"), 1853.2, 0, 0},
        {QStringLiteral("Морская миля (США)"), 1852, 0, 0},
    };
}

std::vector<Unit> massUnits()
{
    return {
        {QStringLiteral("Грамм"), 1, 0, 0},
        {QStringLiteral("Килограмм"), 1000, 0, 0},
        {QStringLiteral("Тонна"), 1000000, 0, 0},
        // the metric tonne is a tonne of 1,000 kg, as its name says
        {QStringLiteral("Метрическая тонна"), 1000000, 0, 0},
        {QStringLiteral("Унция"), 28.35, 1, 0},
        {QStringLiteral("Фунт"), 453.592, 16, 0},
        {QStringLiteral("Стоун"), 6350, 224, 0},
    };
}

std::vector<Unit> volumeUnits()
{
    return {
        {QStringLiteral("Литр (кубический дециметр)"), 1, 0, 0},
        {QStringLiteral("Кубический метр"), 1000, 0, 0},
        {QStringLiteral("Кубический сантиметр"), 0.001, 0, 0},
        {QStringLiteral("Жидкая унция (Британия)"), 0.0284, 1, 0},
        {QStringLiteral("Жидкая унция (США)"), 0.02957, 0, 1},
        {QStringLiteral("Пинта (Британия)"), 0.568261, 20, 0},
        {QStringLiteral("Пинта (США)"), 0.473179, 0, 16},
        {QStringLiteral("Кварта (Британия)"), 1.1365, 40, 0},
        {QStringLiteral("Кварта (США)"), 0.9463, 0, 32},
        {QStringLiteral("Галлон (Британия)"), 4.54609, 160, 0},
        {QStringLiteral("Галлон (США)"), 3.78543, 0, 128},
    };
}

// Unlike units(), which clamps the group, this refuses a group or place out of range with null.
// The pointer stays valid because the lists are static and const.
const Unit *unitAt(int group, int place)
{
    if (group < 0 || group >= GroupCount)
        return nullptr;
    const std::vector<Unit> &list = units(group);
    return place >= 0 && place < int(list.size()) ? &list[size_t(place)] : nullptr;
}

// A system both units belong to goes before the metric sizes, which are rounded: pound to ounce is
// 16 / 1 = 16, while 453.592 / 28.35 would give about 15.9997. A British and a US pint share no
// system, so 0.568261 / 0.473179 gives about 1.2009.
double ratio(const Unit &from, const Unit &to)
{
    if (from.british != 0 && to.british != 0)
        return from.british / to.british;
    if (from.us != 0 && to.us != 0)
        return from.us / to.us;
    return to.metric != 0 ? from.metric / to.metric : 0;
}

} // namespace

const std::vector<Unit> &units(int group)
{
    // The order of the lists must follow the Group values.
    static const std::vector<Unit> groups[GroupCount] = {lengthUnits(), massUnits(), volumeUnits()};
    return groups[std::clamp(group, 0, GroupCount - 1)];
}

// The lists have 9, 7 and 11 units, so the result is 11.
int placeCount()
{
    int count = 0;
    for (int g = 0; g < GroupCount; ++g)
        count = std::max(count, int(units(g).size()));
    return count;
}

QString unitName(int group, int place)
{
    const Unit *unit = unitAt(group, place);
    return unit ? unit->name : QString();
}

double convert(int group, double value, int from, int to, int decimals)
{
    const Unit *f = unitAt(group, from);
    const Unit *t = unitAt(group, to);
    if (!f || !t || value == 0)
        return 0;
    // Two feet to inches: 2 * (1/5280) / (1/63360) = 24.
    return mdlDecimalInString::RoundTo(value * ratio(*f, *t), decimals < 0 ? 9 : decimals).toDouble();
}

} // namespace CalculatorUnits
