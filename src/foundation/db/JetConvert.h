#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// Value conversions shared by the Jet functions of the SQLite databases.
// A value is a QVariant as the database gives it: null, qlonglong, double,
// QString or QByteArray. Dates are stored as text 'yyyy-mm-dd hh:mm:ss'; a
// number taken as a date counts days since 30.12.1899, its fraction being the
// time (the automation date of the Windows programs). Texts follow the
// Russian regional settings of the users: "," is the decimal separator.
namespace JetConvert {

// A failure of a conversion; its text becomes the SQL error of the call.
struct Failure
{
    const char *message;
};

inline constexpr const char kInvalidNull[] = "Invalid use of Null";
inline constexpr const char kTypeMismatch[] = "Type mismatch";
inline constexpr const char kInvalidCall[] = "Invalid procedure call or argument";
inline constexpr const char kOverflow[] = "Overflow";
inline constexpr const char kDivisionByZero[] = "Division by zero";
inline constexpr const char kOutOfStringSpace[] = "Out of string space";
// The longest text a function builds (Jet's limit of a long text).
inline constexpr qsizetype kMaxBuiltText = 65535;

[[noreturn]] void fail(const char *message);

// ---- numbers --------------------------------------------------------------

// A whole text that is a number: blanks around it, a sign, digits with one
// "." or "," as the decimal separator, an exponent. Nothing else.
std::optional<double> parseNumber(const QString &text);
// The number of a value: numbers as they are, number texts, stored dates as
// automation dates. Null fails with kInvalidNull, other texts with kTypeMismatch.
double toNumber(const QVariant &value);
bool isNumber(const QVariant &value);

// |x| as plain decimal digits with the given number of decimals, taken
// through 15 significant digits and rounded half to even or half away from zero.
QString fixedDigits(double absX, int decimals, bool halfEven);
// x rounded to the given number of decimals, half to even (banker's rounding).
double roundHalfEven(double x, int decimals);
// Banker's rounding to a whole number inside [low, high]; else kOverflow.
qint64 toInteger(double x, qint64 low, qint64 high);

// 15 significant digits, exponent form outside 1E-5 .. 1E15, as CStr writes them.
QString numberText(double x, QChar decimalPoint = QLatin1Char(','));

// ---- dates ----------------------------------------------------------------

std::optional<QDateTime> parseStoredDate(const QString &text);
// A date from a stored date text, a typed date text (dd.mm.yyyy [hh:nn[:ss]],
// a time alone) or an automation date number.
std::optional<QDateTime> toDateTime(const QVariant &value);
// As toDateTime; Null fails with kInvalidNull, anything else with kTypeMismatch.
QDateTime requireDateTime(const QVariant &value);
QString storedText(const QDateTime &dt);
QDateTime fromSerial(double serial, bool *ok);
double toSerial(const QDateTime &dt);
// The day of the automation date 0: a time alone is stored on it.
QDate baseDate();

// ---- texts ----------------------------------------------------------------

// CStr: numbers with the decimal comma, stored dates as dd.mm.yyyy [H:mm:ss],
// texts as they are. Null fails with kInvalidNull.
QString toText(const QVariant &value);
// The date as CStr writes it.
QString dateText(const QDateTime &dt);

// The case-insensitive sort weight of a character: upper and lower case are
// one weight, and ё (Ё) follows е (Е) as in the Russian alphabet.
uint sortWeight(QChar c);
// Compares two texts: -1, 0 or 1. ignoreCase compares by sortWeight, else by code.
int compareText(QStringView a, QStringView b, bool ignoreCase);
// The text with every character case-folded (one character for one).
QString foldCase(const QString &text);

} // namespace JetConvert
