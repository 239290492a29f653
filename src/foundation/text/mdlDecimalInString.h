#pragma once

#include <QString>
#include <QVariant>

class QLocale;
class QWidget;

// Numbers typed by users with either "," or "." and numbers found inside
// texts ("12,5 кг"). Every "." and every "," a user types is the decimal
// separator. The conversions never raise: they give 0, or Null where stated.
namespace mdlDecimalInString {

// The decimal separator the boxes show, read from the user's locale for
// numbers at every call ("," under Russian conventions, "." under English
// ones). A system where no locale was chosen (C, POSIX) speaks the program's
// own language: Russian, ",".
QString LocaleDecimalSeparator();
// That rule for a given system locale.
QString DecimalSeparatorOf(const QLocale &system);
// The separator of the system locale as it stands, "." under C: the one of
// the number texts the program writes into text columns of its files.
QString SystemDecimalSeparator();
// Puts a fixed separator in place of both above (tests, or a user setting);
// the empty text follows the locale again.
void SetLocaleDecimalSeparator(const QString &separator);

// Every "." becomes the decimal separator.
QString DotToLocaleSeparator(const QString &text);
// Every "," becomes the decimal separator.
QString CommaToLocaleSeparator(const QString &text);
// Every "." and every "," becomes the decimal separator.
QString NormaliseDecimal(const QString &text);

// How a text reads as a whole number text under the workstation's separator:
// blanks around it, an optional sign, digits with at most one separator and
// an optional exponent. Overflow: well formed but beyond the range of a double.
enum class NumericText { None, Number, Overflow };
NumericText ReadNumericText(const QString &text, double *value = nullptr);
bool IsNumericText(const QString &text);
// A number written as the workstation writes it: 15 significant digits and
// the workstation's separator ("12,5").
QString NumberToLocaleText(double value);
// The same with the system locale's separator (SystemDecimalSeparator).
QString NumberToSystemText(double value);

// Null and Empty give 0; a numeric text (after normalising) is converted, any
// other text gives the first number in it; any error gives 0.
double ToDouble(const QVariant &v);
// The number a text begins with, as the old language's Val reads it: blanks,
// tabs and line feeds are skipped, a sign, digits and one "." (0 when none).
double LeadingNumber(const QString &text);
// The first number found in a text ("-5 кг" gives -5, ".5" gives 0.5).
double ExtractNumber(const QString &text);

// Rounds half away from zero to digits decimals, through decimal text of 15
// significant digits (2.675 with 2 digits gives 2.68). Null gives Null; an
// error (no number, overflow, negative digits) gives 0.
QVariant RoundTo(const QVariant &v, int digits = 0);
// The smallest value with digits decimals that is not below v (2.01 gives 3).
// Null gives Null; an error gives Null.
QVariant RoundUpTo(const QVariant &v, int digits = 0);

// The value shown in a text box (QLineEdit) or label (QLabel), normalised in
// place; with doRound, that value as a number rounded to digits decimals.
// The empty text for any other control.
QVariant NumericControlValue(QWidget *ctrl, bool doRound, int digits = 0);

} // namespace mdlDecimalInString
