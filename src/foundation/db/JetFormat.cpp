/*
 * Turns a value and a pattern into display text along a number path or a date path. format() looks
 * for named formats first and then chooses the path by the pattern characters that stand outside
 * literals. Both paths use scan() to part literals from pattern characters and build tokens before
 * writing text. The date path settles minutes and the 12-hour clock over the whole token list
 * first. The number path picks a section, splits it into parts, rounds, and then fills the
 * placeholders with digits.
 */
#include "foundation/db/JetFormat.h"

#include "foundation/db/JetConvert.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cmath>

namespace JetFormat {
namespace {

// ---- pattern scanning ------------------------------------------------------

// Calls onLiteral for quoted and escaped text, onChar for every other character.
template <typename Literal, typename Char>
void scan(const QString &pattern, Literal onLiteral, Char onChar)
{
    // The callback gets an index and returns the index of the last character it consumed, so it
    // can take a run such as yyyy or E+ in one call. The loop's ++i then steps past it; returning
    // the next unread index would skip a character.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            // An unclosed quote makes the rest of the pattern literal. Moving i to stop keeps the
            // closing quote from being read as a new opening one.
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            onLiteral(pattern.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < pattern.size())
                onLiteral(QString(pattern[++i]));
        } else {
            i = onChar(i);
        }
    }
}

bool isDateLetter(QChar c)
{
    return QStringLiteral("dmyhnsqwct").contains(c.toLower());
}

// Literals go to an empty callback, so a quoted or escaped 0 or # does not count: "0"yyyy is still
// a date pattern.
bool hasNumberPlaceholders(const QString &pattern)
{
    bool found = false;
    scan(pattern, [](const QString &) {}, [&](qsizetype i) {
        found = found || pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#');
        return i;
    });
    return found;
}

bool hasDateLetters(const QString &pattern)
{
    bool found = false;
    scan(pattern, [](const QString &) {}, [&](qsizetype i) {
        found = found || isDateLetter(pattern[i]);
        return i;
    });
    return found;
}

// Splits at semicolons outside literals and returns at least one section. Literals are put back in
// quotes because numberTokens scans the section again and would otherwise take their characters
// for placeholders: 0\#;0 gives 0"#" and 0.
QStringList sections(const QString &pattern)
{
    QStringList out {QString()};
    scan(pattern,
         [&](const QString &literal) {
             QString escaped = literal;
             escaped.replace(QLatin1Char('"'), QString());
             out.last() += QLatin1Char('"') + escaped + QLatin1Char('"');
         },
         [&](qsizetype i) {
             if (pattern[i] == QLatin1Char(';'))
                 out.append(QString());
             else
                 out.last() += pattern[i];
             return i;
         });
    return out;
}

// ---- dates -----------------------------------------------------------------

const char *const kMonths[] = {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль",
                               "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
// Genitive forms, needed after a day number: 21 декабря, where kMonths would give 21 Декабрь.
const char *const kMonthsOf[] = {"января", "февраля", "марта", "апреля", "мая", "июня", "июля",
                                 "августа", "сентября", "октября", "ноября", "декабря"};
const char *const kMonthsShort[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                    "июл", "авг", "сен", "окт", "ноя", "дек"};
// Starts at Sunday to fit dayOfWeek() % 7, which turns Qt's Sunday 7 into 0 and leaves Monday to
// Saturday as 1 to 6. kDaysShort has to keep the same order.
const char *const kDays[] = {"воскресенье", "понедельник", "вторник", "среда",
                             "четверг", "пятница", "суббота"};
const char *const kDaysShort[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

struct DateToken
{
    QChar letter;   // d m y h n s q w t c; 0 for a literal; 'a' for an AM/PM marker
    int count = 0;
    QString text;   // a literal, or the AM/PM marker as written
};

// Ignores case, so Dd is a run of two. The character at i must exist.
int runLength(const QString &pattern, qsizetype i)
{
    int n = 1;
    while (i + n < pattern.size() && pattern[i + n].toLower() == pattern[i].toLower())
        ++n;
    return n;
}

// The longest run that forms one token. dateLetters cuts a longer run here and leaves the
// remainder for the next step of the scan, so ddddddd becomes dddddd and d.
int maxRun(QChar letter)
{
    switch (letter.unicode()) {
    case 'd': return 6;
    case 'm': case 'y': return 4;
    case 'h': case 'n': case 's': case 'w': return 2;
    case 't': return 5;
    default: return 1;
    }
}

// Returns the length of the marker at i, or 0 with *marker untouched. The marker keeps its written
// case because ampmText cuts the output from it; AMPM has no slash to split at and is replaced by
// AM/PM.
qsizetype ampmMarker(const QString &pattern, qsizetype i, QString *marker)
{
    for (const char *m : {"AM/PM", "am/pm", "A/P", "a/p"}) {
        if (QStringView(pattern).mid(i).startsWith(QLatin1String(m))) {
            *marker = QLatin1String(m);
            return qsizetype(qstrlen(m));
        }
    }
    if (QStringView(pattern).mid(i).startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive)) {
        *marker = QStringLiteral("AM/PM");
        return 4;
    }
    return 0;
}

qsizetype dateLetters(const QString &pattern, qsizetype i, QList<DateToken> &out)
{
    const QChar letter = pattern[i].toLower();
    int n = runLength(pattern, i);
    // t has a meaning only as exactly ttttt; a run of another length is copied to the output as
    // text.
    if (letter == QLatin1Char('t') && n != 5) {
        out.append(DateToken {QChar(), 0, pattern.mid(i, n)});
        return i + n - 1;
    }
    if (letter == QLatin1Char('y') && n == 3)
        n = 2; // yyy is yy followed by y
    n = std::min(n, maxRun(letter));
    out.append(DateToken {letter, n, QString()});
    return i + n - 1;
}

QList<DateToken> dateTokens(const QString &pattern)
{
    QList<DateToken> out;
    scan(pattern, [&](const QString &literal) { out.append(DateToken {QChar(), 0, literal}); },
         [&](qsizetype i) -> qsizetype {
             QString marker;
             // Tested before the date letters, since the M of AM/PM would otherwise be taken for a
             // month.
             if (const qsizetype n = ampmMarker(pattern, i, &marker)) {
                 out.append(DateToken {QLatin1Char('a'), 1, marker});
                 return i + n - 1;
             }
             if (isDateLetter(pattern[i]))
                 return dateLetters(pattern, i, out);
             const QChar c = pattern[i] == QLatin1Char('/') ? QLatin1Char('.') : pattern[i];
             out.append(DateToken {QChar(), 0, QString(c)});
             return i;
         });
    return out;
}

// m right after an hour or right before a second is the minute.
void resolveMinutes(QList<DateToken> &tokens)
{
    QChar previous;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Literals are passed over, so the colon in hh:mm does not hide the hour from the m.
        if (tokens[i].letter.isNull())
            continue;
        if (tokens[i].letter == QLatin1Char('m')) {
            QChar next;
            for (qsizetype k = i + 1; k < tokens.size() && next.isNull(); ++k)
                next = tokens[k].letter;
            // mmm and mmmm stay months. In dd.mm.yyyy hh:mm the first mm has d before it and y
            // after it and stays a month; the second follows h and becomes n.
            if (tokens[i].count <= 2 && (previous == QLatin1Char('h') || next == QLatin1Char('s')))
                tokens[i].letter = QLatin1Char('n');
        }
        // Taken after the change: in h:m m the second m sees n before it, not h, and stays a
        // month.
        previous = tokens[i].letter;
    }
}

QString two(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString longDate(const QDate &d)
{
    return QString::number(d.day()) + QLatin1Char(' ') + QString::fromUtf8(kMonthsOf[d.month() - 1])
        + QLatin1Char(' ') + QString::number(d.year()) + QStringLiteral(" г.");
}

// Weeks start on Sunday and week 1 is the one holding 1 January, however short. 1 January 2026 is
// a Thursday, so jan1 is 4: 3 January gives (2 + 4) / 7 + 1 = 1 and Sunday the 4th gives (3 + 4) /
// 7 + 1 = 2.
int weekOfYear(const QDate &d)
{
    const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7; // Sunday 0
    return (d.dayOfYear() - 1 + jan1) / 7 + 1;
}

QString dayPart(const QDate &d, int count)
{
    switch (count) {
    case 1: return QString::number(d.day());
    case 2: return two(d.day());
    case 3: return QString::fromUtf8(kDaysShort[d.dayOfWeek() % 7]);
    case 4: return QString::fromUtf8(kDays[d.dayOfWeek() % 7]);
    case 5: return d.toString(QStringLiteral("dd.MM.yyyy"));
    default: return longDate(d);
    }
}

QString monthPart(const QDate &d, int count)
{
    switch (count) {
    case 1: return QString::number(d.month());
    case 2: return two(d.month());
    case 3: return QString::fromUtf8(kMonthsShort[d.month() - 1]);
    default: return QString::fromUtf8(kMonths[d.month() - 1]);
    }
}

// A single y is the day of the year, not a short year: 1 February gives 32.
QString yearPart(const QDate &d, int count)
{
    if (count == 1)
        return QString::number(d.dayOfYear());
    if (count == 2)
        return two(d.year() % 100);
    return QString::number(d.year());
}

// hour must be on the 24-hour clock; noon already belongs to the second half.
QString ampmText(const QString &marker, int hour)
{
    const bool pm = hour >= 12;
    const QStringList halves = marker.split(QLatin1Char('/'));
    return pm ? halves.value(1) : halves.value(0);
}

QString datePart(const QDateTime &dt, const DateToken &t, bool twelveHour)
{
    const QDate d = dt.date();
    const QTime time = dt.time();
    // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1.
    const int hour = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    switch (t.letter.unicode()) {
    case 'd': return dayPart(d, t.count);
    case 'm': return monthPart(d, t.count);
    case 'y': return yearPart(d, t.count);
    case 'q': return QString::number((d.month() - 1) / 3 + 1);
    // A single w counts weekdays from Sunday 1 to Saturday 7.
    case 'w': return QString::number(t.count == 1 ? d.dayOfWeek() % 7 + 1 : weekOfYear(d));
    case 'h': return t.count == 1 ? QString::number(hour) : two(hour);
    case 'n': return t.count == 1 ? QString::number(time.minute()) : two(time.minute());
    case 's': return t.count == 1 ? QString::number(time.second()) : two(time.second());
    case 't': return time.toString(QStringLiteral("H:mm:ss"));
    case 'c': return JetConvert::dateText(dt);
    // Takes time.hour() because hour may already be reduced to 12 hours and no longer tell morning
    // from afternoon.
    case 'a': return ampmText(t.text, time.hour());
    default: return t.text;
    }
}

QString formatDate(const QDateTime &dt, const QString &pattern)
{
    QList<DateToken> tokens = dateTokens(pattern);
    resolveMinutes(tokens);
    // The marker may stand after the hour, as in h:nn AM/PM, so the tokens are searched for it
    // before the first hour is written.
    bool twelveHour = false;
    for (const DateToken &t : std::as_const(tokens))
        twelveHour = twelveHour || t.letter == QLatin1Char('a');
    QString out;
    for (const DateToken &t : std::as_const(tokens))
        out += datePart(dt, t, twelveHour);
    return out;
}

// ---- numbers ---------------------------------------------------------------

enum class Num { Zero, Hash, Point, Group, Percent, Exp, Literal };

// text is filled for Literal and Exp; for the other kinds the kind says it all.
struct NumToken
{
    Num kind;
    QString text;
};

QList<NumToken> numberTokens(const QString &section)
{
    QList<NumToken> out;
    scan(section, [&](const QString &literal) { out.append({Num::Literal, literal}); },
         [&](qsizetype i) -> qsizetype {
             const QChar c = section[i];
             const QChar next = i + 1 < section.size() ? section[i + 1] : QChar();
             if (c == QLatin1Char('0'))
                 out.append({Num::Zero, {}});
             else if (c == QLatin1Char('#'))
                 out.append({Num::Hash, {}});
             else if (c == QLatin1Char('.'))
                 out.append({Num::Point, {}});
             else if (c == QLatin1Char(','))
                 out.append({Num::Group, {}});
             else if (c == QLatin1Char('%'))
                 out.append({Num::Percent, {}});
             else if ((c == QLatin1Char('E') || c == QLatin1Char('e'))
                      && (next == QLatin1Char('+') || next == QLatin1Char('-'))) {
                 // E starts an exponent only with a sign right after it; otherwise it is a literal
                 // letter. Its case is kept for the output.
                 out.append({Num::Exp, QString(c) + next});
                 return i + 1;
             } else
                 out.append({Num::Literal, QString(c)});
             return i;
         });
    return out;
}

bool isDigit(const NumToken &t)
{
    return t.kind == Num::Zero || t.kind == Num::Hash;
}

// A section cut at its first point and its first exponent marker. The lists keep literals among
// the placeholders, so that text can be written where the pattern has it.
struct Layout
{
    QList<NumToken> whole, fraction, exponent;
    QString expMarker;
    bool hasPoint = false;
    bool percent = false;
};

int countOf(const QList<NumToken> &tokens, bool zerosOnly)
{
    int n = 0;
    for (const NumToken &t : tokens)
        n += zerosOnly ? t.kind == Num::Zero : isDigit(t);
    return n;
}

Layout layoutOf(const QList<NumToken> &tokens)
{
    Layout l;
    QList<NumToken> *part = &l.whole;
    for (const NumToken &t : tokens) {
        // The percent sign scales the value wherever it stands; its token also stays in its part,
        // so the sign is printed in place.
        l.percent = l.percent || t.kind == Num::Percent;
        // A further point, or one after the exponent marker, is no separator. It lands in the
        // current part, where literalText gives nothing for it.
        if (t.kind == Num::Point && part == &l.whole) {
            l.hasPoint = true;
            part = &l.fraction;
        } else if (t.kind == Num::Exp && l.expMarker.isEmpty()) {
            l.expMarker = t.text;
            part = &l.exponent;
        } else {
            part->append(t);
        }
    }
    return l;
}

QString grouped(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Groups are counted from the right: in 1234567 the blanks fall before indexes 1 and 4,
        // giving 1 234 567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits[i];
    }
    return out;
}

// A comma asks for thousands once a digit placeholder stands before it, as in #,##0. Where it
// stands after that makes no difference: #,0 groups by threes too.
bool groups(const QList<NumToken> &whole)
{
    bool digitSeen = false;
    for (const NumToken &t : whole) {
        if (t.kind == Num::Group && digitSeen)
            return true;
        digitSeen = digitSeen || isDigit(t);
    }
    return false;
}

QString literalText(const NumToken &t)
{
    if (t.kind == Num::Percent)
        return QStringLiteral("%");
    return t.kind == Num::Literal ? t.text : QString();
}

// The whole part, filled from the right; extra digits go at the leftmost placeholder.
QString fillWhole(const QList<NumToken> &tokens, const QString &digits)
{
    qsizetype leftmost = -1;
    for (qsizetype i = 0; i < tokens.size() && leftmost < 0; ++i)
        if (isDigit(tokens[i]))
            leftmost = i;
    // Without a placeholder the digits follow the literals. Zero has no digits here, since
    // digitsOf strips leading zeros, so a section of plain text shows just that text for zero.
    if (leftmost < 0) {
        QString out;
        for (const NumToken &t : tokens)
            out += literalText(t);
        return out + digits;
    }
    QString out;
    qsizetype left = digits.size();
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        // Whatever is not yet placed goes here at once. 00-00 with 12345 places 5, 4, the dash and
        // 3, then 12, giving 123-45. In grouped digits a blank uses up a slot like a digit: #,##0
        // with 1 234 leaves the 1 and its blank for this step.
        if (i == leftmost) {
            out.prepend(digits.left(left));
            left = 0;
        } else if (isDigit(tokens[i])) {
            if (left > 0)
                out.prepend(digits[--left]);
        } else {
            out.prepend(literalText(tokens[i]));
        }
    }
    return out;
}

QString fillFraction(const QList<NumToken> &tokens, const QString &digits)
{
    QString out;
    qsizetype next = 0;
    for (const NumToken &t : tokens) {
        if (isDigit(t)) {
            // Digits can run out at trailing # placeholders; literals after them are still
            // written.
            if (next < digits.size())
                out += digits[next++];
        } else {
            out += literalText(t);
        }
    }
    return out;
}

struct Digits
{
    QString whole, fraction;
};

// Rounds to the number of fraction placeholders, then drops the zeros that # does not show. With
// 0.0## the value 1.5 is first 1.500, then loses zeros until one fraction digit is left.
Digits digitsOf(double x, const Layout &l)
{
    const int fracPlaces = countOf(l.fraction, false);
    const QString fixed = JetConvert::fixedDigits(x, fracPlaces, false);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    Digits d {point < 0 ? fixed : fixed.left(point), point < 0 ? QString() : fixed.mid(point + 1)};
    // Leading zeros all go first, so 0.5 has an empty whole part. The padding then restores as
    // many as the pattern has 0s: none for #.0, one for 0.0, while 000 turns 7 into 007.
    while (d.whole.startsWith(QLatin1Char('0')))
        d.whole.remove(0, 1);
    d.whole = d.whole.rightJustified(countOf(l.whole, true), QLatin1Char('0'));
    const int fracZeros = countOf(l.fraction, true);
    while (d.fraction.size() > fracZeros && d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    return d;
}

QString exponentText(int exponent, const Layout &l)
{
    // E+ shows either sign, E- just the minus. With E+00 an exponent of 3 is padded to E+03.
    const bool showPlus = l.expMarker.endsWith(QLatin1Char('+'));
    QString sign = exponent < 0 ? QStringLiteral("-") : (showPlus ? QStringLiteral("+") : QString());
    const int width = std::max(1, countOf(l.exponent, true));
    QString out = l.expMarker.left(1) + sign + QString::number(std::abs(exponent)).rightJustified(width, QLatin1Char('0'));
    for (const NumToken &t : l.exponent)
        if (!isDigit(t))
            out += literalText(t);
    return out;
}

// Scales x for an exponent pattern so that the whole part has the pattern's digits.
int scaleForExponent(double &x, const Layout &l)
{
    // Zero has no logarithm and keeps exponent 0. x must not be negative; formatNumber passes
    // magnitudes.
    if (x == 0)
        return 0;
    // Both 0 and # count as whole places. For 12300 with ##0.0E+0 the logarithm gives 4, less 2
    // leaves exponent 2 and mantissa 123.
    const int wholePlaces = std::max(1, countOf(l.whole, false));
    int exponent = int(std::floor(std::log10(x))) - (wholePlaces - 1);
    double mantissa = x / std::pow(10.0, exponent);
    // Rounding can carry into a new digit: 9999 with 0.00E+00 has mantissa 9.999, which rounds to
    // 10.00. One more division makes it 0.9999 with exponent 4, which digitsOf rounds to 1.00.
    const QString rounded = JetConvert::fixedDigits(mantissa, countOf(l.fraction, false), false);
    if (rounded.indexOf(QLatin1Char('.')) > wholePlaces
        || (rounded.indexOf(QLatin1Char('.')) < 0 && rounded.size() > wholePlaces)) {
        ++exponent;
        mantissa /= 10;
    }
    x = mantissa;
    return exponent;
}

// nonZero refers to the digits after rounding, which decide whether formatNumber shows a minus.
struct Rendered
{
    QString text;
    bool nonZero = false;
};

Rendered renderNumber(double x, const QString &section)
{
    const Layout l = layoutOf(numberTokens(section));
    // Scaled before rounding: 0.125 with 0.00% becomes 12.5 and then 12,50%.
    if (l.percent)
        x *= 100;
    const int exponent = l.expMarker.isEmpty() ? 0 : scaleForExponent(x, l);
    Digits d = digitsOf(x, l);
    const auto isNonZeroDigit = [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); };
    const bool nonZero = std::any_of(d.whole.cbegin(), d.whole.cend(), isNonZeroDigit)
        || std::any_of(d.fraction.cbegin(), d.fraction.cend(), isNonZeroDigit);
    if (groups(l.whole))
        d.whole = grouped(d.whole);
    QString out = fillWhole(l.whole, d.whole);
    // The comma follows the pattern's point, not the digits: #.## with 5 gives 5 and a bare comma.
    if (l.hasPoint)
        out += QLatin1Char(',') + fillFraction(l.fraction, d.fraction);
    if (!l.expMarker.isEmpty())
        out += exponentText(exponent, l);
    return Rendered {out, nonZero};
}

QVariant formatNumber(double x, const QString &pattern)
{
    if (!std::isfinite(x))
        JetConvert::fail(JetConvert::kOverflow);
    const QStringList parts = sections(pattern);
    // The negative section gets the magnitude and supplies its own sign: 0;(0) turns -5 into (5).
    // If it is empty, the first section is used with a minus.
    if (x < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return renderNumber(-x, parts[1]).text;
    // Chosen by the value before rounding, so 0.001 stays with the first section even where it
    // shows as 0,00.
    if (x == 0 && parts.size() >= 3 && !parts[2].isEmpty())
        return renderNumber(0, parts[2]).text;
    const Rendered r = renderNumber(std::fabs(x), parts[0]);
    // -0.001 with 0.00 rounds to zeros, so it is written 0,00 without a minus.
    return (x < 0 && r.nonZero ? QStringLiteral("-") : QString()) + r.text;
}

// The fourth section is rendered for zero, so 0;;;"none" gives none.
QVariant formatNull(const QString &pattern)
{
    const QStringList parts = sections(pattern);
    if (parts.size() >= 4 && hasNumberPlaceholders(pattern))
        return renderNumber(0, parts[3]).text;
    return QVariant();
}

// ---- named formats ---------------------------------------------------------

const QHash<QString, QString> &namedNumberFormats()
{
    // Keys are in lower case because format() lowers the name before the lookup.
    static const QHash<QString, QString> names = {
        {QStringLiteral("fixed"), QStringLiteral("0.00")},
        {QStringLiteral("standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("percent"), QStringLiteral("0.00%")},
        {QStringLiteral("scientific"), QStringLiteral("0.00E+00")},
    };
    return names;
}

const QHash<QString, QString> &namedDateFormats()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("general date"), QStringLiteral("c")},
        {QStringLiteral("long date"), QStringLiteral("dddddd")},
        {QStringLiteral("medium date"), QStringLiteral("dd-mmm-yy")},
        {QStringLiteral("short date"), QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("long time"), QStringLiteral("ttttt")},
        {QStringLiteral("medium time"), QStringLiteral("hh:nn")},
        {QStringLiteral("short time"), QStringLiteral("hh:nn")},
    };
    return names;
}

// Text is tried as a number before it is tried as a stored date. A date becomes its serial number,
// so number patterns apply to it as well.
std::optional<double> numberOf(const QVariant &value)
{
    if (JetConvert::isNumber(value))
        return value.toDouble();
    const QString text = value.toString();
    if (const auto n = JetConvert::parseNumber(text))
        return n;
    if (const auto dt = JetConvert::parseStoredDate(text))
        return JetConvert::toSerial(*dt);
    return std::nullopt;
}

QVariant asNumber(const QVariant &value, const QString &pattern)
{
    if (value.isNull())
        return formatNull(pattern);
    if (const auto n = numberOf(value))
        return formatNumber(*n, pattern);
    return JetConvert::toText(value);
}

QVariant asDate(const QVariant &value, const QString &pattern)
{
    if (value.isNull())
        return QVariant();
    if (const auto dt = JetConvert::toDateTime(value))
        return formatDate(*dt, pattern);
    return JetConvert::toText(value);
}

QVariant generalNumber(const QVariant &value)
{
    if (value.isNull())
        return QVariant();
    if (const auto n = numberOf(value))
        return JetConvert::numberText(*n);
    return JetConvert::toText(value);
}

} // namespace

QVariant format(const QVariant &value, const QString &pattern)
{
    if (pattern.isEmpty())
        return value.isNull() ? QVariant() : QVariant(JetConvert::toText(value));
    // Trimmed and lowered for the name lookup alone; a custom pattern is used as written, outer
    // blanks included.
    const QString name = pattern.trimmed().toLower();
    if (name == QLatin1String("general number"))
        return generalNumber(value);
    if (const auto it = namedNumberFormats().constFind(name); it != namedNumberFormats().constEnd())
        return asNumber(value, *it);
    if (const auto it = namedDateFormats().constFind(name); it != namedDateFormats().constEnd())
        return asDate(value, *it);
    // Placeholders win over date letters: 0 h with 5 gives 5 h, since h is plain text in a number
    // pattern.
    if (hasNumberPlaceholders(pattern))
        return asNumber(value, pattern);
    if (hasDateLetters(pattern))
        return asDate(value, pattern);
    return value.isNull() ? QVariant() : QVariant(JetConvert::toText(value));
}

} // namespace JetFormat
