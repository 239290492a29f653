/*
 * Converts amounts with the currency coefficients and rounds money and weights to the places their
 * boxes use. Conversions and roundings pass through one guard that turns an infinite or undefined
 * result into a shown error and 0. The box routines read the text, round it through
 * RoundWeightValue and write back only a changed number. Weight rounding as a whole depends on the
 * global gRoundWeight.
 */
#include "rules/values/mdlEditAutoValues.h"

#include "reference/currency/mdlValuta.h"

#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/BoundBoxes.h"

#include <QDate>
#include <QLineEdit>

#include <cmath>

namespace mdlEditAuto {

namespace {

// 0 and the report of place when the value is no finite number (an overflow upstream).
bool finite(double value, const char *place)
{
    if (std::isfinite(value))
        return true;
    PendingError::set(6, QStringLiteral("Переполнение"));
    ErrorHandle::ShowError(QLatin1String(place));
    return false;
}

double rounded(double value, int digits, const char *place)
{
    if (!finite(value, place))
        return 0;
    return mdlDecimalInString::RoundTo(value, digits).toDouble();
}

double checked(double value, const char *place)
{
    return finite(value, place) ? value : 0;
}

} // namespace

double CustCostCalc(double amount)
{
    return checked(amount * mdlValuta::gValutaDoc().Coeff(), "CustCostCalc");
}

double StatCostCalc(double amount)
{
    // A zero coefficient gives infinity, or NaN for 0 / 0; the guard reports either and returns 0.
    return checked(amount / mdlValuta::gValutaUSD().Coeff(), "StatCostCalc");
}

double CustCostRound(double value)
{
    return rounded(value, 2, "CustCostRound");
}

double FactCostRound(double value)
{
    return rounded(value, 2, "FactCostRound");
}

double StatCostRound(double value)
{
    // With SWRound46 on, 1234.56 becomes 1235; otherwise it stays 1234.56.
    return rounded(value, ConfigClass::SWRound46() ? 0 : 2, "StatCostRound");
}

double CustCostOf(double amount)
{
    return CustCostRound(CustCostCalc(amount));
}

double StatCostOf(double amount)
{
    return StatCostRound(StatCostCalc(amount));
}

bool IsCU2011Date(const QDate &date)
{
    return date >= QDate(2011, 7, 1);
}

double RoundWeightValue(double weight, bool fine)
{
    if (!gRoundWeight)
        return weight;
    // Fine: 0.00012345 gives 0.000123 and 12.3456 gives 12.346. Not fine: 12.3456 gives 12 and
    // 0.5678 gives 0.568. Exactly 1 keeps 3 decimals in both modes.
    int digits = 3;
    if (fine && weight < 0.001)
        digits = 6;
    else if (!fine && weight > 1)
        digits = 0;
    const double result = rounded(weight, digits, "RoundWeightValue");
    // The guard has already shown its error; clearing it keeps it from reaching the caller's next
    // check.
    PendingError::clear();
    return result;
}

namespace {

void roundWeightBox(QWidget *box, bool fine, const char *place)
{
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (!gRoundWeight || !edit || edit->text().trimmed().isEmpty())
        return;
    double weight = 0;
    if (mdlDecimalInString::ReadNumericText(edit->text(), &weight) != mdlDecimalInString::NumericText::Number) {
        PendingError::set(13, QStringLiteral("Несоответствие типа"));
        ErrorHandle::ShowError(QLatin1String(place));
        PendingError::clear();
        return;
    }
    const double result = RoundWeightValue(weight, fine);
    // Comparing numbers, not texts, leaves the user's own spelling alone when rounding changes
    // nothing.
    if (result != weight)
        edit->setText(mdlDecimalInString::NumberToLocaleText(result));
}

} // namespace

void RoundWeightControl(QWidget *box, bool fine)
{
    roundWeightBox(box, fine, "RoundWeightControl");
}

void CheckRoundWeightControl(QWidget *box, bool fine)
{
    if (box && BoundBoxes::changed(box))
        roundWeightBox(box, fine, "CheckRoundWeightControl");
}

} // namespace mdlEditAuto
