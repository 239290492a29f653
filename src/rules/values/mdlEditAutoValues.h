#pragma once

class QDate;
class QWidget;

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
// The customs value of an invoice amount: converted and rounded as box 45 is.
double CustCostOf(double amount);
// The statistical value of a customs value: converted and rounded as box 46 is.
double StatCostOf(double amount);

// True from 1 July 2011 on: the weights of a declaration of that date are rounded finely.
bool IsCU2011Date(const QDate &date);
// The weight unchanged unless "RoundWeight" is on. Fine rounding: 6 decimals
// below 0.001, else 3; otherwise a weight above 1 to a whole number, else 3 decimals.
double RoundWeightValue(double weight, bool fine);
// The weight in a text box rounded so, written back in the workstation's number format; an
// empty box, or rounding off, is left as it is. A text that is no number is reported and stays.
void RoundWeightControl(QWidget *box, bool fine);
// The same, only when the user changed the box.
void CheckRoundWeightControl(QWidget *box, bool fine);

} // namespace mdlEditAuto
