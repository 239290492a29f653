#include "foundation/text/mdlDecimalInString.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesNumbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaType>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace mdlDecimalInString {

namespace {

QString g_separatorOverride;

constexpr int OverflowError = 6;
constexpr int MaxDigits = 308;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isTypedSeparator(QChar c)
{
    return c == u',' || c == u'.';
}

// One character is enough here because isWellFormed compares the text character by character.
QChar separatorChar()
{
    const QString separator = LocaleDecimalSeparator();
    return separator.isEmpty() ? QChar(u'.') : separator.at(0);
}

qsizetype skipDigits(const QString &text, qsizetype pos)
{
    while (pos < text.size() && isAsciiDigit(text.at(pos)))
        ++pos;
    return pos;
}

qsizetype skipSign(const QString &text, qsizetype pos)
{
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-'))
        ++pos;
    return pos;
}

// The end of an exponent starting at pos ("e-5"); -1 when it is malformed.
qsizetype skipExponent(const QString &text, qsizetype pos)
{
    if (pos >= text.size() || (text.at(pos) != u'e' && text.at(pos) != u'E'))
        return pos;
    const qsizetype digitsStart = skipSign(text, pos + 1);
    const qsizetype end = skipDigits(text, digitsStart);
    return end > digitsStart ? end : -1;
}

// Sign, digits with at most one separator (digits on one side at least), exponent.
bool isWellFormed(const QString &text, QChar separator)
{
    qsizetype pos = skipSign(text, 0);
    const qsizetype intStart = pos;
    pos = skipDigits(text, pos);
    bool digits = pos > intStart;
    if (pos < text.size() && text.at(pos) == separator) {
        const qsizetype fracStart = pos + 1;
        pos = skipDigits(text, fracStart);
        // Digits on either side suffice: "5," and ",5" pass with a comma as separator, a lone ","
        // does not.
        digits = digits || pos > fracStart;
    }
    if (!digits)
        return false;
    pos = skipExponent(text, pos);
    // A malformed exponent gives -1, which never equals the size, so "1e" is rejected here along
    // with texts that have something left over.
    return pos == text.size();
}

// A number text with a full stop, as the program writes it for itself.
double readPlain(const QString &text)
{
    return QLocale::c().toDouble(text);
}

QString plainText(double value)
{
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is written as "0.3".
    return QString::number(value, 'g', 15);
}

void reportOverflow()
{
    PendingError::set(OverflowError, QStringLiteral("Переполнение"));
    ErrorHandle::ShowPendingError();
}

// A boolean or a date is not counted as a number, so RoundTo gives 0 for it and RoundUpTo gives
// Null.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The text of a value as the workstation would show it.
QString variantText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return NumberToLocaleText(v.toDouble());
    return v.toString();
}

// A value to compute with: numbers as they are, texts when they are numeric
// texts of the workstation.
bool variantNumber(const QVariant &v, double &out)
{
    if (isNumberType(v)) {
        out = v.toDouble();
        return std::isfinite(out);
    }
    if (v.typeId() == QMetaType::QString)
        return ReadNumericText(v.toString(), &out) == NumericText::Number;
    return false;
}

qsizetype firstNonBlank(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    return pos;
}

// Scans a text for its first number: digits, one separator (".5" gives "0.5")
// and a minus sign when it is the first character after any leading blanks.
QString scanCandidate(const QString &text)
{
    QString candidate;
    bool digits = false;
    bool separator = false;
    // Only a minus at this position counts: " -5 кг" gives "-5", but "кг -5" gives "5".
    const qsizetype signPos = firstNonBlank(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isAsciiDigit(c)) {
            candidate += c;
            digits = true;
        } else if (isTypedSeparator(c)) {
            if (separator)
                break;
            if (digits) {
                candidate += c;
                // A separator before the first digit counts only when a digit follows directly:
                // "-.5" becomes "-0.5", while the stop in "No. 7" is skipped and the result is
                // "7".
                separator = true;
            } else if (i + 1 < text.size() && isAsciiDigit(text.at(i + 1))) {
                candidate += u'0';
                candidate += c;
                digits = separator = true;
            }
        } else if (c == u'-' && i == signPos) {
            candidate = QStringLiteral("-");
        } else if (digits) {
            // The first other character after a digit ends the number, a blank included, so "1
            // 200" gives "1".
            break;
        }
    }
    return candidate;
}

// The value of a normalised text; 0 (reported) on overflow, nullopt when it is no number.
std::optional<double> readOrReport(const QString &text)
{
    double value = 0;
    switch (ReadNumericText(text, &value)) {
    case NumericText::Number:
        return value;
    case NumericText::Overflow:
        reportOverflow();
        // Returning 0 instead of nullopt stops ExtractNumber from scanning the same text and
        // reporting the overflow a second time.
        return 0.0;
    case NumericText::None:
        break;
    }
    return std::nullopt;
}

// A number as plainText writes it (15 significant digits), in a buffer: the
// same decimal value, read back the same.
struct PlainDigits
{
    // A sign, 15 digits, a point, leading zeros and an exponent fit well within 40 characters.
    // to_chars writes no terminating zero, hence the separate size.
    char text[40];
    size_t size = 0;
    explicit PlainDigits(double value)
    {
        size = size_t(std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr - text);
    }
    bool operator==(const PlainDigits &other) const
    {
        return size == other.size && std::memcmp(text, other.text, size) == 0;
    }
};

double readDigits(const char *first, const char *last)
{
    double value = 0;
    std::from_chars(first, last, value);
    return value;
}

// roundValue for a value whose shifted digits stay below 10^15, its texts in buffers: a goods
// pass rounds every share of every row.
double roundInBuffers(double v, int digits, double p, double shifted)
{
    const PlainDigits whole(shifted);
    // The text step repairs products that fall just short: 1.005 with 2 digits gives
    // 100.49999999999999, plus 0.5 is 100.99999999999999, which 15 digits write as "101";
    // truncated and divided by 100 that is 1.01. Truncating the raw product would give 1. Working
    // on the absolute value and restoring the sign here rounds -2.5 to -3.
    double r = (v < 0 ? -1 : 1) * std::trunc(readDigits(whole.text, whole.text + whole.size)) / p;
    if (PlainDigits(r) == PlainDigits(v))
        r = v;
    char fixed[64];
    const char *end = std::to_chars(fixed, fixed + sizeof fixed, r, std::chars_format::fixed, digits).ptr;
    return readDigits(fixed, end);
}

std::optional<double> roundValue(double v, int digits)
{
    if (digits < 0 || digits > MaxDigits || !std::isfinite(v))
        return std::nullopt;
    const double p = std::pow(10.0, digits);
    const double shifted = std::fabs(v) * p + 0.5;
    // A finite value can still overflow once shifted, as 1e300 does with 10 digits; that counts as
    // an error.
    if (!std::isfinite(shifted))
        return std::nullopt;
    constexpr double kBufferedBelow = 1e15;
    // These limits keep the fixed text inside the 64-character buffer of roundInBuffers: at most
    // 15 digits before the point and 10 after. Larger cases take the same steps below with
    // QString, so a change to one path belongs in the other too.
    if (shifted < kBufferedBelow && digits <= 10)
        return roundInBuffers(v, digits, p, shifted);
    const double whole = std::trunc(readPlain(plainText(shifted)));
    double r = (v < 0 ? -whole : whole) / p;
    if (plainText(r) == plainText(v))
        r = v;
    return readPlain(QString::number(r, 'f', digits));
}

} // namespace

QString LocaleDecimalSeparator()
{
    if (!g_separatorOverride.isEmpty())
        return g_separatorOverride;
    return DecimalSeparatorOf(QLocale::system());
}

QString DecimalSeparatorOf(const QLocale &system)
{
    // Looked up once: every number a box or a grid cell shows asks for it.
    static const QString russian = QLocale(QLocale::Russian, QLocale::Russia).decimalPoint();
    if (system.language() == QLocale::C)
        return russian;
    return system.decimalPoint();
}

QString SystemDecimalSeparator()
{
    if (!g_separatorOverride.isEmpty())
        return g_separatorOverride;
    return QLocale::system().decimalPoint();
}

void SetLocaleDecimalSeparator(const QString &separator)
{
    g_separatorOverride = separator;
}

QString DotToLocaleSeparator(const QString &text)
{
    const QString separator = LocaleDecimalSeparator();
    if (separator == QStringLiteral("."))
        return text;
    return QString(text).replace(u'.', separator);
}

QString CommaToLocaleSeparator(const QString &text)
{
    const QString separator = LocaleDecimalSeparator();
    if (separator == QStringLiteral(","))
        return text;
    return QString(text).replace(u',', separator);
}

QString NormaliseDecimal(const QString &text)
{
    // There is no thousands separator: with a comma as separator "1.234,5" becomes "1,234,5",
    // which is no number as a whole, and ExtractNumber then takes 1.234 from it.
    return CommaToLocaleSeparator(DotToLocaleSeparator(text));
}

NumericText ReadNumericText(const QString &text, double *value)
{
    const QString trimmed = text.trimmed();
    const QChar separator = separatorChar();
    if (!isWellFormed(trimmed, separator))
        return NumericText::None;
    QString plain = trimmed;
    if (separator != u'.')
        plain.replace(separator, u'.');
    bool ok = false;
    const double parsed = QLocale::c().toDouble(plain, &ok);
    // An out-of-range text such as "1e400" fails with an infinite result, which tells it from
    // underflow. The caller's value is left untouched for Overflow and None.
    if (!ok && std::isinf(parsed))
        return NumericText::Overflow;
    // A well-formed text below the smallest double reads as 0.
    if (value)
        *value = ok ? parsed : 0.0;
    return NumericText::Number;
}

bool IsNumericText(const QString &text)
{
    return ReadNumericText(text) == NumericText::Number;
}

namespace {

QString numberText(double value, const QString &separator)
{
    // The exponent comes out as "E", as in "1E+20", which skipExponent accepts, so ReadNumericText
    // can read the text back.
    QString text = QString::number(value, 'G', 15);
    if (separator != QStringLiteral("."))
        text.replace(u'.', separator);
    return text;
}

} // namespace

QString NumberToLocaleText(double value)
{
    return numberText(value, LocaleDecimalSeparator());
}

QString NumberToSystemText(double value)
{
    return numberText(value, SystemDecimalSeparator());
}

double ToDouble(const QVariant &v)
{
    if (v.isNull())
        return 0;
    const QString text = variantText(v);
    double value = 0;
    switch (ReadNumericText(NormaliseDecimal(text), &value)) {
    case NumericText::Number:
        return value;
    case NumericText::Overflow:
        // Overflow of the whole text is silent here, whereas ExtractNumber reports it to the user.
        return 0;
    case NumericText::None:
        break;
    }
    return ExtractNumber(text);
}

double ExtractNumber(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // The whole text is tried first because the scan knows no exponent: "1e3" gives 1000, but "1e3
    // кг" gives 1.
    if (const auto whole = readOrReport(NormaliseDecimal(text.trimmed())))
        return *whole;
    return readOrReport(NormaliseDecimal(scanCandidate(text))).value_or(0.0);
}

QVariant RoundTo(const QVariant &v, int digits)
{
    if (v.isNull())
        return QVariant();
    double value = 0;
    if (!variantNumber(v, value))
        return 0.0;
    return roundValue(value, digits).value_or(0.0);
}

QVariant RoundUpTo(const QVariant &v, int digits)
{
    double value = 0;
    if (v.isNull() || !variantNumber(v, value))
        return QVariant();
    std::optional<double> r = roundValue(value, digits);
    if (!r)
        return QVariant();
    // Adds one unit of the last decimal when rounding went down: 2.01 with 0 digits rounds to 2
    // and becomes 3, and -2.5 rounds to -3 and becomes -2. Comparing at 15 digits keeps noise from
    // causing a step, so 0.30000000000000004 with 1 digit stays 0.3.
    if (readPlain(plainText(*r)) < readPlain(plainText(value)))
        r = readPlain(QString::number(*r + std::pow(10.0, -digits), 'f', digits));
    return *r;
}

QVariant NumericControlValue(QWidget *ctrl, bool doRound, int digits)
{
    auto *box = qobject_cast<QLineEdit *>(ctrl);
    auto *label = qobject_cast<QLabel *>(ctrl);
    if (!box && !label)
        return QString();
    bool changed = false;
    // The text is read only after this call, so that the result matches what the control shows
    // once normalised.
    zavUtilities::NormaliseNumericControl(ctrl, false, changed);
    const QString value = box ? box->text() : label->text();
    if (!doRound)
        return value;
    return RoundTo(ToDouble(value), digits);
}

double LeadingNumber(const QString &text)
{
    QString t;
    // Blanks are dropped inside the number as well, so "1 2 3" reads as 123; characters past the
    // first 1000 are not looked at.
    for (QChar ch : QStringView(text).left(1000))
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n'))
            t += ch;
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch.isDigit() && ch.unicode() < 128)
            digits = true;
        else if (ch == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return digits ? t.left(i).toDouble() : 0.0;
}

} // namespace mdlDecimalInString
