/*
 * Converts between numbers, dates and texts under the rules the SQL functions share. Rounding
 * works on decimal digits produced by fixedDigits(), and dates turn into numbers by counting days
 * from baseDate(). Text is tried in the stored date form before the typed forms. The parsers
 * answer a mismatch with an empty optional, while functions that must deliver a value throw
 * Failure through fail(), so callers choose between testing and failing.
 */
#include "foundation/db/JetConvert.h"

#include <QRegularExpression>

#include <cmath>

namespace JetConvert {
namespace {

constexpr int kSecondsPerDay = 86400;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Adds one to the last digit of a digit text, carrying to the left.
QString incremented(QString digits)
{
    // "1.29" stops at once as "1.30"; "9.99" turns each 9 into 0, steps over the point and needs
    // the extra leading digit, giving "10.00".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('.'))
            continue;
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

bool anyNonZero(QStringView digits)
{
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}

std::optional<QDateTime> makeDateTime(int y, int m, int d, int hh, int mm, int ss)
{
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    // QDate and QTime reject impossible parts such as 31.02 or 25:00. The year limits are the same
    // as those of fromSerial(), so a typed date and a date number cover the same span.
    if (!date.isValid() || !time.isValid() || y < 100 || y > 9999)
        return std::nullopt;
    return QDateTime(date, time);
}

int fullYear(const QString &digits)
{
    // One or two digits pivot at 30: "29" gives 2029 and "30" gives 1930. Longer years stay as
    // written.
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<QDateTime> parseTypedDate(const QString &text)
{
    static const QRegularExpression dayFirst(QStringLiteral(
        "^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QString t = text.trimmed();
    if (t.size() > 40)
        return std::nullopt;
    // A time group that did not take part captures as an empty string, whose toInt() is 0, so a
    // date without a time means midnight. The day is read first: 03.04.2021 is 3 April.
    if (const auto m = dayFirst.match(t); m.hasMatch())
        return makeDateTime(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt(),
                            m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (const auto m = iso.match(t); m.hasMatch())
        return makeDateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                            m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (const auto m = timeOnly.match(t); m.hasMatch()) {
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // A time alone is placed on day 0, so its serial number is just the fraction of the day.
        if (time.isValid())
            return QDateTime(baseDate(), time);
    }
    return std::nullopt;
}

} // namespace

void fail(const char *message)
{
    throw Failure {message};
}

// ---- numbers --------------------------------------------------------------

std::optional<double> parseNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(
        "^[ \\t]*[-+]?[ \\t]*(\\d+([.,]\\d*)?|[.,]\\d+)([eEdD][-+]?\\d{1,3})?[ \\t]*$"));
    // The pattern admits a single decimal separator, so replacing commas with points below cannot
    // yield two points.
    if (text.size() > 400 || !number.match(text).hasMatch())
        return std::nullopt;
    QString plain;
    for (QChar c : text) {
        // Dropping blanks joins a detached sign to its digits: "- 5" is read as -5.
        if (isBlank(c))
            continue;
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        if (c == QLatin1Char('d') || c == QLatin1Char('D'))
            c = QLatin1Char('e');
        plain += c;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // A text like "1e999" fits the pattern but exceeds a double, so it is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumber(const QVariant &value)
{
    // Booleans and other numeric types are not counted, so toNumber() fails on them with a type
    // mismatch.
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::Int;
}

double toNumber(const QVariant &value)
{
    if (value.isNull())
        fail(kInvalidNull);
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        fail(kTypeMismatch);
    const QString text = value.toString();
    // Typed dates are not tried here: "01.02.2020" is neither a number nor a stored date and ends
    // in a type mismatch.
    if (const auto n = parseNumber(text))
        return *n;
    if (const auto dt = parseStoredDate(text))
        return toSerial(*dt);
    fail(kTypeMismatch);
}

QString fixedDigits(double absX, int decimals, bool halfEven)
{
    if (!std::isfinite(absX))
        fail(kOverflow);
    // One digit before the point and 14 after it hide binary noise: 1.005 prints as
    // 1.00500000000000e+00 and so counts as an exact tie at two decimals.
    const QString e = QString::asprintf("%.14e", std::fabs(absX));
    const QString mantissa = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    QString whole, fraction;
    // The exponent places the point within the 15 digits. 1234.5 has exponent 3, so whole is
    // "1234"; 0.05 has exponent -2, so one zero goes before the mantissa in the fraction.
    if (exponent >= 0) {
        whole = mantissa.left(exponent + 1).leftJustified(exponent + 1, QLatin1Char('0'));
        fraction = mantissa.mid(exponent + 1);
    } else {
        whole = QStringLiteral("0");
        fraction = QString(-exponent - 1, QLatin1Char('0')) + mantissa;
    }
    // No digit is cut off here, so nothing is rounded and zeros only fill the requested width.
    if (fraction.size() <= decimals)
        return whole + (decimals > 0 ? QLatin1Char('.') + fraction.leftJustified(decimals, QLatin1Char('0')) : QString());
    const QChar next = fraction[decimals];
    const QChar kept = decimals > 0 ? fraction[decimals - 1] : whole.back();
    // A tie is a 5 followed by nothing but zeros. With halfEven the last kept digit decides, so
    // 2.5 gives 2 and 3.5 gives 4; without it 2.5 gives 3.
    const bool tie = next == QLatin1Char('5') && !anyNonZero(QStringView(fraction).mid(decimals + 1));
    const bool up = next > QLatin1Char('5') || (next == QLatin1Char('5') && !tie)
        || (tie && (!halfEven || (kept.unicode() - '0') % 2 == 1));
    QString out = decimals > 0 ? whole + QLatin1Char('.') + fraction.left(decimals) : whole;
    return up ? incremented(out) : out;
}

double roundHalfEven(double x, int decimals)
{
    if (decimals > 28)
        return x;
    // fixedDigits() works on the magnitude, so the sign is put back afterwards and -2.5 rounds to
    // -2, mirroring 2.5.
    const double magnitude = fixedDigits(x, decimals, true).toDouble();
    return x < 0 ? -magnitude : magnitude;
}

qint64 toInteger(double x, qint64 low, qint64 high)
{
    // 9.2e18 lies just below the qint64 maximum, so the final cast stays in range whatever limits
    // the caller passes.
    if (!std::isfinite(x) || std::fabs(x) > 9.2e18)
        fail(kOverflow);
    const double rounded = roundHalfEven(x, 0);
    // The limits apply after rounding: with a high of 2147483647, the value 2147483647.4 still
    // passes.
    if (rounded < double(low) || rounded > double(high))
        fail(kOverflow);
    return qint64(rounded);
}

QString numberText(double x, QChar decimalPoint)
{
    // Negative zero also compares equal to 0 and would otherwise print as "-0".
    if (x == 0)
        return QStringLiteral("0");
    // The G format drops trailing zeros, and 15 digits make 0.1 + 0.2 come out as "0,3".
    QString text = QString::asprintf("%.15G", x);
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

// ---- dates ----------------------------------------------------------------

QDate baseDate()
{
    return QDate(1899, 12, 30);
}

std::optional<QDateTime> parseStoredDate(const QString &text)
{
    // toText() and toNumber() try this on ordinary texts too; the length test spares those of any
    // other length the parse.
    if (text.size() != 19)
        return std::nullopt;
    const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

std::optional<QDateTime> toDateTime(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (isNumber(value)) {
        bool ok = false;
        const QDateTime dt = fromSerial(value.toDouble(), &ok);
        return ok ? std::optional<QDateTime>(dt) : std::nullopt;
    }
    // Date values of the program (a field's value, a QDate) are dates as they stand.
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    if (auto stored = parseStoredDate(value.toString()))
        return stored;
    return parseTypedDate(value.toString());
}

QDateTime requireDateTime(const QVariant &value)
{
    // toDateTime() returns the same empty result for Null and for unreadable input, so Null is
    // singled out first to get its own message.
    if (value.isNull())
        fail(kInvalidNull);
    const auto dt = toDateTime(value);
    if (!dt)
        fail(kTypeMismatch);
    return *dt;
}

QString storedText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime fromSerial(double serial, bool *ok)
{
    *ok = std::isfinite(serial) && serial > -657435.0 && serial < 2958466.0; // years 100 to 9999
    if (!*ok)
        return QDateTime();
    // The fraction counts forward from midnight even for negative serials: -1.25 is day -1,
    // 29.12.1899, at 06:00.
    qint64 days = qint64(std::trunc(serial));
    qint64 seconds = std::llround(std::fabs(serial - double(days)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds = 0;
        days += serial < 0 ? -1 : 1;
    }
    return QDateTime(baseDate().addDays(days), QTime(0, 0).addSecs(int(seconds)));
}

double toSerial(const QDateTime &dt)
{
    const double days = double(baseDate().daysTo(dt.date()));
    const double fraction = QTime(0, 0).secsTo(dt.time()) / double(kSecondsPerDay);
    // Before day 0 the time is subtracted, the counterpart of fromSerial(): 29.12.1899 06:00 gives
    // -1.25. Adding it would give -0.75, which reads back as 18:00 on day 0.
    return days < 0 ? days - fraction : days + fraction;
}

// ---- texts ----------------------------------------------------------------

QString dateText(const QDateTime &dt)
{
    const bool midnight = dt.time() == QTime(0, 0);
    // This test precedes the midnight one, so midnight on day 0 shows as "0:00:00" and not as a
    // date.
    if (dt.date() == baseDate())
        return dt.time().toString(QStringLiteral("H:mm:ss"));
    if (midnight)
        return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
}

QString toText(const QVariant &value)
{
    if (value.isNull())
        fail(kInvalidNull);
    // Whole numbers bypass numberText(), which would round them to 15 significant digits.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    const QString text = value.toString();
    // Text in the stored date form is shown as a date: "2021-03-04 00:00:00" comes out as
    // "04.03.2021".
    if (const auto dt = parseStoredDate(text))
        return dateText(*dt);
    return text;
}

uint sortWeight(QChar c)
{
    // Doubling the codes leaves a free odd slot after each letter. е weighs 2154 and ж 2156, so ё
    // takes 2155; by its own code it would sort after я.
    const char16_t folded = c.toCaseFolded().unicode();
    if (folded == u'ё')
        return uint(u'е') * 2 + 1;
    return uint(folded) * 2;
}

int compareText(QStringView a, QStringView b, bool ignoreCase)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uint wa = ignoreCase ? sortWeight(a[i]) : a[i].unicode();
        const uint wb = ignoreCase ? sortWeight(b[i]) : b[i].unicode();
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text is the beginning of the other, the shorter sorts first.
    return a.size() < b.size() ? -1 : 1;
}

QString foldCase(const QString &text)
{
    QString out = text;
    // Folding in place keeps the length, so a position found in the result also fits the original
    // text.
    for (QChar &c : out)
        c = c.toCaseFolded();
    return out;
}

} // namespace JetConvert
