/*
 * Implements the date functions callable from SQL, each as a body that works on one JetCall. A
 * body reads its arguments through dateOf() or the JetCall readers, computes on QDateTime or on
 * whole seconds since day 0, and returns either an integer or a stored date text through
 * setDate(). Bad input leaves a body as a thrown JetConvert failure. entries() ties the SQL names
 * and argument counts to the bodies.
 */
#include "foundation/db/JetDateFunctions.h"

#include "foundation/db/JetConvert.h"
#include "foundation/system/Clock.h"

#include <QHash>

#include <cmath>

namespace JetDateFunctions {
namespace {

using JetConvert::fail;

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kFirstDay = -657434;  // 1.1.100 as an automation date
constexpr qint64 kLastDay = 2958465;   // 31.12.9999

qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division truncates toward zero, so -1 / 86400 is 0; the correction makes it -1, placing
    // the second before day 0 in day -1.
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

QDateTime dateOf(const JetCall &c, int i)
{
    // Null throws here, so a body that answers Null with Null has to test isNull() first.
    return JetConvert::requireDateTime(c.value(i));
}

void setDate(JetCall &c, const QDateTime &dt)
{
    // Date results pass through this check, which catches arithmetic that has left the years 100
    // to 9999.
    if (!dt.isValid() || dt.date().year() < 100 || dt.date().year() > 9999)
        fail(JetConvert::kInvalidCall);
    c.setText(JetConvert::storedText(dt));
}

// Seconds since the automation date 0, counted straight through midnight.
qint64 secondsOf(const QDateTime &dt)
{
    // Unlike toSerial(), the time is added on both sides of day 0, which keeps the count linear:
    // 29.12.1899 06:00 is -86400 + 21600 = -64800.
    return JetConvert::baseDate().daysTo(dt.date()) * kSecondsPerDay + QTime(0, 0).secsTo(dt.time());
}

QDateTime fromSeconds(qint64 seconds)
{
    // Flooring keeps the remainder between 0 and 86399: -64800 gives day -1 and 21600 seconds,
    // which is 06:00 again.
    const qint64 days = floorDiv(seconds, kSecondsPerDay);
    if (days < kFirstDay || days > kLastDay)
        fail(JetConvert::kInvalidCall);
    return QDateTime(JetConvert::baseDate().addDays(days),
                     QTime(0, 0).addSecs(int(seconds - days * kSecondsPerDay)));
}

void cdate(JetCall &c)
{
    setDate(c, dateOf(c, 0));
}

void today(JetCall &c)
{
    setDate(c, QDateTime(Clock::today(), QTime(0, 0)));
}

QTime wholeSeconds(const QTime &t)
{
    // Drops the milliseconds, for which the stored text has no place.
    return QTime(t.hour(), t.minute(), t.second());
}

void now(JetCall &c)
{
    // One clock reading supplies both date and time; two readings could fall on either side of
    // midnight.
    const QDateTime dt = Clock::now();
    setDate(c, QDateTime(dt.date(), wholeSeconds(dt.time())));
}

void timeOfDay(JetCall &c)
{
    setDate(c, QDateTime(JetConvert::baseDate(), wholeSeconds(Clock::now().time())));
}

// Taking the getter as a template argument makes part<yearOf> a plain function, which the body
// pointer of a JetFunctionEntry can hold.
template <int (*Part)(const QDateTime &)>
void part(JetCall &c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setInteger(Part(dateOf(c, 0)));
}

int yearOf(const QDateTime &dt) { return dt.date().year(); }
int monthOf(const QDateTime &dt) { return dt.date().month(); }
int dayOf(const QDateTime &dt) { return dt.date().day(); }
int hourOf(const QDateTime &dt) { return dt.time().hour(); }
int minuteOf(const QDateTime &dt) { return dt.time().minute(); }
int secondOf(const QDateTime &dt) { return dt.time().second(); }

// DateSerial: years 0-29 are 2000-2029 and 30-99 1930-1999; months past 12
// run into the next years, days past the month's end or below 1 into the
// neighbouring months.
void dateSerial(JetCall &c)
{
    qint64 year = c.integer(0);
    const qint64 month = c.integer(1);
    const qint64 day = c.integer(2);
    if (year >= 0 && year < 100)
        year += year < 30 ? 2000 : 1900;
    // Months run on one zero-based line, so overflow carries into the year: 2021 with month 14
    // gives 24265, which is year 2022, month 2. Month 0 gives December 2020.
    const qint64 months = year * 12 + month - 1;
    const qint64 y = floorDiv(months, 12);
    if (y < 100 || y > 9999)
        fail(JetConvert::kInvalidCall);
    const QDate first(int(y), int(months - y * 12 + 1), 1);
    // Counting from the first of the month lets the day run either way: day 0 of March 2021 is
    // 28.02.2021.
    setDate(c, QDateTime(first.addDays(day - 1), QTime(0, 0)));
}

void dateValue(JetCall &c)
{
    setDate(c, QDateTime(dateOf(c, 0).date(), QTime(0, 0)));
}

enum class Interval { Year, Quarter, Month, Day, Weekday, Week, Hour, Minute, Second };

Interval intervalOf(const JetCall &c, int i)
{
    if (c.isNull(i))
        fail(JetConvert::kInvalidNull);
    const QString name = c.text(i).toLower();
    // "y" and "d" both mean a day. "w" stays separate because DateAdd treats it as a day while
    // DateDiff counts whole seven-day spans for it.
    static const QHash<QString, Interval> names = {
        {QStringLiteral("yyyy"), Interval::Year}, {QStringLiteral("q"), Interval::Quarter},
        {QStringLiteral("m"), Interval::Month},   {QStringLiteral("y"), Interval::Day},
        {QStringLiteral("d"), Interval::Day},     {QStringLiteral("w"), Interval::Weekday},
        {QStringLiteral("ww"), Interval::Week},   {QStringLiteral("h"), Interval::Hour},
        {QStringLiteral("n"), Interval::Minute},  {QStringLiteral("s"), Interval::Second},
    };
    const auto it = names.constFind(name);
    if (it == names.constEnd())
        fail(JetConvert::kInvalidCall);
    return *it;
}

qint64 secondsPer(Interval interval)
{
    switch (interval) {
    case Interval::Week: return 7 * kSecondsPerDay;
    case Interval::Hour: return 3600;
    case Interval::Minute: return 60;
    case Interval::Second: return 1;
    // Serves Day and Weekday. Year, Quarter and Month have no fixed length, so callers must deal
    // with them before coming here.
    default: return kSecondsPerDay;
    }
}

// DateAdd(interval, number, date): the number's fraction is dropped; a month
// step that lands past the month's end stops at its last day.
void dateAdd(JetCall &c)
{
    // The interval and the number are read before the date is tested for Null, so a bad interval
    // or a Null number fails even when the date is Null.
    const Interval interval = intervalOf(c, 0);
    const double number = std::trunc(c.number(1));
    if (c.isNull(2))
        return c.setNull();
    const QDateTime dt = dateOf(c, 2);
    // The limit must precede the cast, as converting a double too large for qint64 is undefined.
    // It also keeps n times the seconds of a week well within 64 bits.
    if (std::fabs(number) > 4e9)
        fail(JetConvert::kInvalidCall);
    const qint64 n = qint64(number);
    if (interval == Interval::Year || interval == Interval::Quarter || interval == Interval::Month) {
        const qint64 months = n * (interval == Interval::Year ? 12 : interval == Interval::Quarter ? 3 : 1);
        // 200000 months exceed 16000 years, more than the whole date range, so valid steps are not
        // refused and the cast to int loses nothing.
        if (std::abs(months) > 200000)
            fail(JetConvert::kInvalidCall);
        return setDate(c, dt.addMonths(int(months)));
    }
    setDate(c, fromSeconds(secondsOf(dt) + n * secondsPer(interval)));
}

// The day of the week counted from firstDay (1 Sunday ... 7 Saturday).
int weekdayFrom(const QDate &d, int firstDay)
{
    // Qt numbers Monday 1 to Sunday 7; this makes Sunday 1 and Monday 2. With firstDay 2, a
    // Wednesday is 4 and gives (4 - 2 + 7) % 7 + 1 = 3.
    const int sundayBased = d.dayOfWeek() % 7 + 1;
    return (sundayBased - firstDay + 7) % 7 + 1;
}

// Jet's first day of the week: 0 is the system's (Monday), 1 Sunday ... 7 Saturday.
int firstDayOf(const JetCall &c, int i)
{
    // Leaving the argument out means Sunday, whereas an explicit 0 means Monday.
    if (!c.has(i))
        return 1;
    const qint64 day = c.integer(i);
    if (day < 0 || day > 7)
        fail(JetConvert::kInvalidCall);
    return day == 0 ? 2 : int(day);
}

qint64 monthIndex(const QDate &d)
{
    return qint64(d.year()) * 12 + d.month() - 1;
}

qint64 difference(Interval interval, const QDateTime &a, const QDateTime &b, int firstDay)
{
    const qint64 days = a.date().daysTo(b.date());
    switch (interval) {
    // Calendar units compare positions, not elapsed time: 31.12.2020 to 01.01.2021 is one year,
    // one quarter and one month.
    case Interval::Year: return b.date().year() - a.date().year();
    // Each year begins at a multiple of 12, so dividing by 3 changes value exactly at quarter
    // starts: March 2021 gives 8084 and April 8085.
    case Interval::Quarter: return monthIndex(b.date()) / 3 - monthIndex(a.date()) / 3;
    case Interval::Month: return monthIndex(b.date()) - monthIndex(a.date());
    case Interval::Day: return days;
    case Interval::Weekday: return days / 7;
    case Interval::Week: {
        // Both dates step back to the first day of their week, so the gap is a multiple of 7. With
        // firstDay 1, Saturday to the next day counts as one week.
        const QDate wa = a.date().addDays(1 - weekdayFrom(a.date(), firstDay));
        const QDate wb = b.date().addDays(1 - weekdayFrom(b.date(), firstDay));
        return wa.daysTo(wb) / 7;
    }
    default: {
        const qint64 unit = secondsPer(interval);
        // Flooring each side separately counts boundaries crossed: 10:59:59 to 11:00:00 is one
        // hour.
        return floorDiv(secondsOf(b), unit) - floorDiv(secondsOf(a), unit);
    }
    }
}

// DateDiff(interval, date1, date2[, firstdayofweek[, firstweekofyear]]):
// the number of interval boundaries from date1 to date2.
void dateDiff(JetCall &c)
{
    const Interval interval = intervalOf(c, 0);
    const int firstDay = firstDayOf(c, 3);
    if (c.has(4) && (c.integer(4) < 0 || c.integer(4) > 3))
        fail(JetConvert::kInvalidCall);
    // The options are checked before the dates, so a bad interval or first day fails even when a
    // date is Null.
    if (c.isNull(1) || c.isNull(2))
        return c.setNull();
    c.setInteger(difference(interval, dateOf(c, 1), dateOf(c, 2), firstDay));
}

void weekday(JetCall &c)
{
    const int firstDay = firstDayOf(c, 1);
    if (c.isNull(0))
        return c.setNull();
    c.setInteger(weekdayFrom(dateOf(c, 0).date(), firstDay));
}

} // namespace

const std::vector<JetFunctionEntry> &entries()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Date, Now and Time read the clock and are therefore the ones marked as not
    // deterministic.
    static const std::vector<JetFunctionEntry> list = {
        {"JET_CDATE", "CDate", 1, 1, true, cdate},
        {"JET_DATE", "Date", 0, 0, false, today},
        {"JET_NOW", "Now", 0, 0, false, now},
        {"JET_TIME", "Time", 0, 0, false, timeOfDay},
        {"JET_YEAR", "Year", 1, 1, true, part<yearOf>},
        {"JET_MONTH", "Month", 1, 1, true, part<monthOf>},
        {"JET_DAY", "Day", 1, 1, true, part<dayOf>},
        {"JET_HOUR", "Hour", 1, 1, true, part<hourOf>},
        {"JET_MINUTE", "Minute", 1, 1, true, part<minuteOf>},
        {"JET_SECOND", "Second", 1, 1, true, part<secondOf>},
        {"JET_DATESERIAL", "DateSerial", 3, 3, true, dateSerial},
        {"JET_DATEVALUE", "DateValue", 1, 1, true, dateValue},
        {"JET_DATEADD", "DateAdd", 3, 3, true, dateAdd},
        {"JET_DATEDIFF", "DateDiff", 3, 5, true, dateDiff},
        {"JET_WEEKDAY", "Weekday", 1, 2, true, weekday},
    };
    return list;
}

} // namespace JetDateFunctions
