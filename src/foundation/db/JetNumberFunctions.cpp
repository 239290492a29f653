/*
 * Implements the value and number functions of Jet SQL as callbacks that read their arguments from
 * a JetCall and write their result back to it. The table in entries() ties each callback to its
 * SQL name and its Jet name. Failures are raised through JetConvert::fail. Where Null is to give
 * Null, a callback tests for it before it reads a number, so the order of the first lines of each
 * callback matters. Integers are often handed back as the raw SQLite value, which spares them the
 * way through a double.
 */
#include "foundation/db/JetNumberFunctions.h"

#include "foundation/db/JetConvert.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace JetNumberFunctions {
namespace {

using JetConvert::fail;

constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();

bool isInteger(const JetCall &c, int i)
{
    return sqlite3_value_type(c.raw(i)) == SQLITE_INTEGER;
}

void nz(JetCall &c)
{
    // The raw value is passed on, so the result keeps its storage class: an integer stays an
    // integer and a text stays a text.
    if (!c.isNull(0))
        return sqlite3_result_value(c.context(), c.raw(0));
    if (c.has(1))
        return sqlite3_result_value(c.context(), c.raw(1));
    c.setText(QString()); // in queries Nz of Null without a default is the empty text
}

void isNull(JetCall &c)
{
    c.setBoolean(c.isNull(0));
}

void isNumeric(JetCall &c)
{
    // A text counts as a number when parseNumber can read it, which is a different reading from
    // that of Val, where leading digits are enough.
    const QVariant v = c.value(0);
    c.setBoolean(JetConvert::isNumber(v)
                 || (v.typeId() == QMetaType::QString && JetConvert::parseNumber(v.toString())));
}

// The leading number of a text as Val reads it: blanks, tabs and line feeds
// are skipped anywhere, "." is the decimal point, &H and &O mark hex and octal.
double leadingNumber(const QString &text)
{
    // Blanks go first, so "1 2 3" reads as 123. The reading looks at no more than the first 1000
    // characters.
    QString t;
    for (QChar ch : QStringView(text).left(1000))
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n'))
            t += ch;
    static const QRegularExpression radix(QStringLiteral("^&([HhOo])([0-9A-Fa-f]*)"));
    if (const auto m = radix.match(t); m.hasMatch()) {
        const bool hex = m.captured(1).toUpper() == QLatin1String("H");
        static const QRegularExpression digits[] = {QRegularExpression(QStringLiteral("^[0-7]*")),
                                                     QRegularExpression(QStringLiteral("^[0-9A-Fa-f]*"))};
        // The digits stop at the first one foreign to the base: "&O189" gives the run "1", so 1.
        // Sixteen hex digits fill 64 bits, so the cut keeps the conversion within its type.
        const QString run = digits[hex].match(m.captured(2)).captured(0).left(16);
        return double(run.toULongLong(nullptr, hex ? 16 : 8));
    }
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d*\\.?\\d*)([eEdD][-+]?\\d+)?"));
    const auto m = number.match(t);
    // The pattern also matches an empty text, a lone sign or a lone point; without a digit in the
    // mantissa the result is 0.
    if (!m.captured(1).contains(QRegularExpression(QStringLiteral("\\d"))))
        return 0;
    QString plain = m.captured(0);
    plain.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    const double value = plain.toDouble();
    if (!std::isfinite(value))
        fail(JetConvert::kOverflow);
    return value;
}

void val(JetCall &c)
{
    const QVariant v = c.value(0);
    if (v.isNull())
        fail(JetConvert::kInvalidNull);
    if (JetConvert::isNumber(v))
        return c.setReal(v.toDouble());
    c.setReal(leadingNumber(v.typeId() == QMetaType::QString ? v.toString() : c.text(0)));
}

// Fix of a stored date keeps it a date: its day without the time, so
// that it still compares with date literals and date fields.
bool setDayOfStoredDate(JetCall &c)
{
    const QVariant v = c.value(0);
    if (v.typeId() != QMetaType::QString)
        return false;
    const auto date = JetConvert::parseStoredDate(v.toString());
    if (!date)
        return false;
    c.setText(JetConvert::storedText(QDateTime(date->date(), QTime(0, 0))));
    return true;
}

void intPart(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    if (isInteger(c, 0))
        return sqlite3_result_value(c.context(), c.raw(0));
    // Int goes down and Fix goes towards zero: for -2.5 this gives -3, fix() gives -2.
    c.setReal(std::floor(c.number(0)));
}

void fix(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    // This must come before the numeric reading below, which would turn the date into a plain
    // number.
    if (setDayOfStoredDate(c))
        return;
    if (isInteger(c, 0))
        return sqlite3_result_value(c.context(), c.raw(0));
    c.setReal(std::trunc(c.number(0)));
}

void cint(JetCall &c)
{
    c.setInteger(JetConvert::toInteger(c.number(0), -32768, 32767));
}

void clng(JetCall &c)
{
    c.setInteger(JetConvert::toInteger(c.number(0), std::numeric_limits<qint32>::min(),
                                       std::numeric_limits<qint32>::max()));
}

void cdbl(JetCall &c)
{
    c.setReal(c.number(0));
}

void csng(JetCall &c)
{
    const double x = c.number(0);
    if (std::fabs(x) > double(std::numeric_limits<float>::max()))
        fail(JetConvert::kOverflow);
    // Going through seven significant digits drops the noise of the float: 0.1 becomes
    // 0.10000000149 as a float and 0.1 again here.
    c.setReal(QString::number(double(float(x)), 'g', 7).toDouble());
}

void ccur(JetCall &c)
{
    const double x = c.number(0);
    if (std::fabs(x) > 922337203685477.5807)
        fail(JetConvert::kOverflow);
    c.setReal(JetConvert::roundHalfEven(x, 4));
}

void cstr(JetCall &c)
{
    c.setText(c.text(0));
}

void cbool(JetCall &c)
{
    const QVariant v = c.value(0);
    if (v.typeId() == QMetaType::QString) {
        // The two words are tried first in any case; any other text must be readable as a number.
        const QString word = v.toString().trimmed();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return c.setBoolean(true);
        if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return c.setBoolean(false);
    }
    c.setBoolean(c.number(0) != 0);
}

void str(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const double x = c.number(0);
    // An integer is written from its 64-bit value, since a double would lose digits beyond 2^53.
    const QString digits = isInteger(c, 0) ? QString::number(sqlite3_value_int64(c.raw(0)))
                                           : JetConvert::numberText(x, QLatin1Char('.'));
    c.setText((x >= 0 ? QStringLiteral(" ") : QString()) + digits);
}

void round(JetCall &c)
{
    const qint64 decimals = c.has(1) ? c.integer(1) : 0;
    // This test precedes the one for Null, so a negative count of decimals fails even when the
    // value is Null.
    if (decimals < 0)
        fail(JetConvert::kInvalidCall);
    if (c.isNull(0))
        return c.setNull();
    if (isInteger(c, 0))
        return sqlite3_result_value(c.context(), c.raw(0));
    // The cap at 100 keeps the narrowing to int within range.
    c.setReal(JetConvert::roundHalfEven(c.number(0), int(std::min<qint64>(decimals, 100))));
}

void sgn(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    const double x = c.number(0);
    c.setInteger(x > 0 ? 1 : (x < 0 ? -1 : 0));
}

struct Operands
{
    qint64 a, b;
};

// The operands of \ and Mod: whole numbers by banker's rounding; a zero divisor fails.
Operands wholeOperands(const JetCall &c)
{
    const Operands o {JetConvert::toInteger(c.number(0), kInt64Min, kInt64Max),
                      JetConvert::toInteger(c.number(1), kInt64Min, kInt64Max)};
    if (o.b == 0)
        fail(JetConvert::kDivisionByZero);
    return o;
}

void idiv(JetCall &c)
{
    if (c.isNull(0) || c.isNull(1))
        return c.setNull();
    const Operands o = wholeOperands(c);
    // The quotient would be 2^63, one more than qint64 can hold, and the division is undefined in
    // C++.
    if (o.a == kInt64Min && o.b == -1)
        fail(JetConvert::kOverflow);
    c.setInteger(o.a / o.b);
}

void mod(JetCall &c)
{
    if (c.isNull(0) || c.isNull(1))
        return c.setNull();
    const Operands o = wholeOperands(c);
    // Any number divided by -1 leaves 0; answering directly avoids the undefined remainder of the
    // smallest qint64. Otherwise the sign follows the dividend: -7 Mod 3 is -1.
    c.setInteger(o.b == -1 ? 0 : o.a % o.b);
}

void pow(JetCall &c)
{
    if (c.isNull(0) || c.isNull(1))
        return c.setNull();
    const double base = c.number(0);
    const double exponent = c.number(1);
    // A negative base with a fractional exponent has no real result, and 0 to a negative power
    // would divide by zero.
    if ((base < 0 && exponent != std::trunc(exponent)) || (base == 0 && exponent < 0))
        fail(JetConvert::kInvalidCall);
    c.setReal(std::pow(base, exponent));
}

} // namespace

const std::vector<JetFunctionEntry> &entries()
{
    // A function written by name in a statement also needs its name in functionNames() of
    // JetSqlTranslator.cpp; the three operators at the end are called by the names the translator
    // writes for them.
    static const std::vector<JetFunctionEntry> list = {
        {"JET_NZ", "Nz", 1, 2, true, nz},
        {"JET_ISNULL", "IsNull", 1, 1, true, isNull},
        {"JET_ISNUMERIC", "IsNumeric", 1, 1, true, isNumeric},
        {"JET_VAL", "Val", 1, 1, true, val},
        {"JET_INT", "Int", 1, 1, true, intPart},
        {"JET_FIX", "Fix", 1, 1, true, fix},
        {"JET_CINT", "CInt", 1, 1, true, cint},
        {"JET_CLNG", "CLng", 1, 1, true, clng},
        {"JET_CDBL", "CDbl", 1, 1, true, cdbl},
        {"JET_CSNG", "CSng", 1, 1, true, csng},
        {"JET_CCUR", "CCur", 1, 1, true, ccur},
        {"JET_CSTR", "CStr", 1, 1, true, cstr},
        {"JET_CBOOL", "CBool", 1, 1, true, cbool},
        {"JET_STR", "Str", 1, 1, true, str},
        {"JET_ROUND", "Round", 1, 2, true, round},
        {"JET_SGN", "Sgn", 1, 1, true, sgn},
        {"JET_IDIV", "\\", 2, 2, true, idiv},
        {"JET_MOD", "Mod", 2, 2, true, mod},
        {"JET_POW", "^", 2, 2, true, pow},
    };
    return list;
}

} // namespace JetNumberFunctions
