#pragma once

#include <QString>

namespace mdlCargoUnitsConversion {

// The factor from horsepower to kilowatts: proposed from the setting subKey\valueName
// (when subKey is given) or the default, asked when ask is set, stored when it is a number.
double AskPowerFactor(bool ask, const QString &subKey, const QString &valueName, double defaultFactor);

} // namespace mdlCargoUnitsConversion
