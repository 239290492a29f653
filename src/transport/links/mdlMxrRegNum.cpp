/*
 * Joins a declaration's registration number from customs code, date part and serial, and cuts it
 * apart again. The cutting looks at the first two slashes alone, so a further slash stays in the
 * serial. A number with too few slashes gives an empty string, not an error. Only the date needs
 * interpreting: its part is cut out, the year is completed against today's year, and the result is
 * checked as a date.
 */
#include "transport/links/mdlMxrRegNum.h"

#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"

namespace mdlMxr {

namespace {

QString datePart(const QString &regNum)
{
    const qsizetype first = regNum.indexOf(QLatin1Char('/'));
    if (first < 0)
        return QString();
    const qsizetype second = regNum.indexOf(QLatin1Char('/'), first + 1);
    return second < 0 ? QString() : regNum.mid(first + 1, second - first - 1);
}

// The year of a short date part: this decade's (DDMMY) or century's (DDMMYY) unless that lies
// ahead, then the 1990s or the 1900s.
QString yearOf(const QString &tail)
{
    const QString now = QString::number(Clock::today().year());
    // The leading digits of this year go before the tail: in 2024, "3" gives 2023 and "15" gives
    // 2015, while "7" gives 2027, which lies ahead and becomes 1997 below.
    const QString year = now.left(4 - tail.size()) + tail;
    if (year.toInt() <= now.toInt())
        return year;
    return (tail.size() == 1 ? QStringLiteral("199") : QStringLiteral("19")) + tail;
}

QDate dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return DateUtilities::DateFromText(value.toString());
}

} // namespace

QString MakeRegNum(const QString &customsCode, const QVariant &date, const QString &number)
{
    QString part = QStringLiteral("00000");
    if (DateUtilities::IsValidDateVariant(date)) {
        const QDate d = dateOf(date);
        // 5 March 2024 becomes 05034; the decade is lost here, so GetRegNumDate has to infer it.
        part = d.toString(QStringLiteral("ddMM")) + QString::number(d.year() % 10);
    }
    return customsCode + QLatin1Char('/') + part + QLatin1Char('/') + number;
}

QString GetRegNumCustoms(const QString &regNum)
{
    const qsizetype first = regNum.indexOf(QLatin1Char('/'));
    return first < 0 ? QString() : regNum.left(first);
}

QString GetRegNumSerial(const QString &regNum)
{
    const qsizetype first = regNum.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : regNum.indexOf(QLatin1Char('/'), first + 1);
    return second < 0 ? QString() : regNum.mid(second + 1);
}

QString GetRegNumDate(const QString &regNum)
{
    const QString part = datePart(regNum);
    QString year;
    if (part.size() == 5 || part.size() == 6)
        year = yearOf(part.mid(4));
    else if (part.size() == 8)
        year = part.mid(4);
    const QString text = year.isEmpty() ? part : part.left(2) + QLatin1Char('.') + part.mid(2, 2) + QLatin1Char('.') + year;
    return DateUtilities::IsValidDateVariant(text) ? text : QString();
}

} // namespace mdlMxr
