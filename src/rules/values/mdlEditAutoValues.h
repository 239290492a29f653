#pragma once

class QDate;

// Values of the goods boxes: the invoice value in roubles (customs value,
// box 45) and in US dollars (statistical value, box 46), their rounding, and
// the rounding of goods weights by the customs rules of the declaration date.
// A failure is reported with the routine's name as the place and gives 0.
namespace mdlEditAuto {

// The amount times the coefficient of the document currency (roubles).
double CustCostCalc(double amount);
// The amount divided by the coefficient of the US dollar.
double StatCostCalc(double amount);
// To 2 decimals, half away from zero.
double CustCostRound(double value);
double FactCostRound(double value);
// To whole dollars when the statistical value is rounded (SWRound46), else to 2 decimals.
double StatCostRound(double value);

// True from 1 July 2011 on: the weights of a declaration of that date are rounded finely.
bool IsCU2011Date(const QDate &date);
// The weight unchanged unless "RoundWeight" is on. Fine rounding: 6 decimals
// below 0.001, else 3; otherwise a weight above 1 to a whole number, else 3 decimals.
double RoundWeightValue(double weight, bool fine);

} // namespace mdlEditAuto
