#pragma once

#include <QString>

// Engine power of vehicles, stated as an additional quantity in kilowatts
// (unit code "214") or in horsepower ("251"): the units by their codes and
// names, the factors between them, and the rounded conversion.
namespace mdlCargoUnitsConversion {

inline const QString KilowattCode = QStringLiteral("214");
inline const QString HorsepowerCode = QStringLiteral("251");

// "мощности двигателя" for either power unit; the empty text otherwise.
QString PowerUnitQuantityName(const QString &code);

// "214" for "251"; the empty text otherwise.
QString KilowattCodeFor(const QString &code);

// The other power unit's code; the empty text for any other code.
QString OtherPowerUnitCode(const QString &code);

// The upper-cased name is one of the unit's names.
bool IsKilowattName(const QString &name);
bool IsHorsepowerName(const QString &name);

// Cubic centimetres, kilowatt or horsepower by their short names.
bool IsPowerOrVolumeUnitName(const QString &name);

// 0.75 from horsepower to kilowatts, 4/3 back, 1 for any other pair.
double PowerConversionFactor(const QString &fromCode, const QString &toCode);

// The lower-cased name matches a loose pattern of the unit: "*к*в*т*" or
// "*k*w*" for the kilowatt, "*л*с*" or "*h*p*" for the horsepower.
bool MatchesPowerUnit(bool isHorsepower, const QString &name);

// Which of two quantity names (1 or 2) holds the given unit; when neither
// name tells, the setting EnginePowerIn (given by the caller) decides.
int PowerUnitPosition(bool isHorsepower, const QString &name1, const QString &name2, bool enginePowerIn);

// RoundTo(a * b, digits) and RoundTo(a / b, digits); 0 on an error (and for b = 0).
double MultiplyRounded(double a, double b, int digits);
double DivideRounded(double a, double b, int digits);

} // namespace mdlCargoUnitsConversion
