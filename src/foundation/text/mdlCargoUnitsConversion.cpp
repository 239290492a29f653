/*
 * Recognises kilowatt and horsepower units by code or by name, and converts quantities between
 * them with rounding. Codes are compared exactly, while names are tested by equality with a listed
 * name, by a search in a comma-separated list, or by a loose match of letters in order.
 * PowerUnitPosition builds on the loose match to tell which of two names belongs to a unit. The
 * conversions pass finite results to mdlDecimalInString::RoundTo and give 0 otherwise.
 */
#include "foundation/text/mdlCargoUnitsConversion.h"

#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"

#include <QStringList>

#include <cmath>

namespace mdlCargoUnitsConversion {

namespace {

const QStringList KilowattNames = {QStringLiteral("КВТ"), QStringLiteral("КИЛОВАТТ"), QStringLiteral("KWT"),
                                   QStringLiteral("KILOWATT")};
const QStringList HorsepowerNames = {QStringLiteral("Л.С."), QStringLiteral("ЛОШАДИНАЯ СИЛА"),
                                     QStringLiteral("H.P."), QStringLiteral("HORSE POWER")};
// The commas at both ends let IsPowerOrVolumeUnitName search for a name wrapped in commas: "Л.С."
// is found as ",Л.С.,", while "С" alone is not.
const QString PowerOrVolumeNames = QStringLiteral(",СМ3,КВТ,Л.С.,");

// Loose patterns: the letters in this order, anything before, between and after.
const QStringList KilowattPatterns = {QStringLiteral("квт"), QStringLiteral("kw")};
const QStringList HorsepowerPatterns = {QStringLiteral("лс"), QStringLiteral("hp")};

bool hasLettersInOrder(const QString &text, const QString &letters)
{
    qsizetype from = 0;
    for (const QChar letter : letters) {
        const qsizetype at = text.indexOf(letter, from);
        if (at < 0)
            return false;
        // The next search starts past the letter just found, so "л.с." matches "лс" at positions 0
        // and 2, but "с.л." does not.
        from = at + 1;
    }
    return true;
}

bool matchesAny(const QString &text, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (hasLettersInOrder(text, pattern))
            return true;
    }
    return false;
}

} // namespace

QString PowerUnitQuantityName(const QString &code)
{
    return code == KilowattCode || code == HorsepowerCode ? QStringLiteral("мощности двигателя") : QString();
}

QString KilowattCodeFor(const QString &code)
{
    return code == HorsepowerCode ? KilowattCode : QString();
}

QString OtherPowerUnitCode(const QString &code)
{
    if (code == HorsepowerCode)
        return KilowattCode;
    if (code == KilowattCode)
        return HorsepowerCode;
    return QString();
}

bool IsKilowattName(const QString &name)
{
    return KilowattNames.contains(name.toUpper());
}

bool IsHorsepowerName(const QString &name)
{
    return HorsepowerNames.contains(name.toUpper());
}

bool IsPowerOrVolumeUnitName(const QString &name)
{
    return PowerOrVolumeNames.contains(QLatin1Char(',') + name.toUpper() + QLatin1Char(','));
}

double PowerConversionFactor(const QString &fromCode, const QString &toCode)
{
    if (fromCode == HorsepowerCode && toCode == KilowattCode)
        return 0.75;
    if (fromCode == KilowattCode && toCode == HorsepowerCode)
        return 4.0 / 3.0;
    return 1;
}

bool MatchesPowerUnit(bool isHorsepower, const QString &name)
{
    return matchesAny(name.toLower(), isHorsepower ? HorsepowerPatterns : KilowattPatterns);
}

int PowerUnitPosition(bool isHorsepower, const QString &name1, const QString &name2, bool enginePowerIn)
{
    if (MatchesPowerUnit(isHorsepower, name1))
        return 1;
    if (MatchesPowerUnit(isHorsepower, name2))
        return 2;
    // A name that fits the other unit leaves the remaining place to this one: asked for horsepower
    // with "кВт" first and no hint in the second name, the answer is 2.
    if (MatchesPowerUnit(!isHorsepower, name1))
        return 2;
    if (MatchesPowerUnit(!isHorsepower, name2))
        return 1;
    // For the same setting the two units get opposite places, so they cannot both claim one
    // quantity.
    return isHorsepower == enginePowerIn ? 1 : 2;
}

double MultiplyRounded(double a, double b, int digits)
{
    const double product = a * b;
    // 150 * 0.75 is 112.5 and with 0 digits rounds to 113; an overflowing product gives 0.
    return std::isfinite(product) ? mdlDecimalInString::RoundTo(product, digits).toDouble() : 0.0;
}

double DivideRounded(double a, double b, int digits)
{
    if (b == 0)
        return 0.0;
    const double quotient = a / b;
    return std::isfinite(quotient) ? mdlDecimalInString::RoundTo(quotient, digits).toDouble() : 0.0;
}

} // namespace mdlCargoUnitsConversion
