/*
 * Rewrites reference numbers made of three parts with "/" between them, and reads dates out of
 * them. FormatRegNumber cuts the text at its first two slashes, keeps the first part and sends the
 * others through datePart and numberPart. DateFromDocumentNumber does its own cutting and also
 * takes a bare date. What FormatRegNumber returns depends on global settings and, for dates of 5
 * or 8 characters, on the current year.
 */
#include "rules/numbers/RegNumbers.h"

#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

namespace Utilities {

namespace {

const int kFixedFormFromVersion = 380;

// The number a text begins with (Val); 0 when it begins with none.
int leadingNumber(const QString &text) { return int(mdlDecimalInString::LeadingNumber(text)); }

QString twoDigits(int value) { return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0')); }

QString numberPart(const QString &number)
{
    if (!gFormatG07)
        return number;
    // A setting other than 6 means 7. The right end is kept: at width 7, "123" becomes "0000123"
    // and "12345678" becomes "2345678".
    const int width = gSymbolsInG07 == 6 ? 6 : 7;
    return number.size() > width ? number.right(width) : number.rightJustified(width, QLatin1Char('0'));
}

// ddmm with the year: as ddmmyy or as yyyymmdd.
QString dateText(const QString &dayMonth, int year, bool shortDate)
{
    // "3112" with 2024 gives "311224" in the short form and "20241231" in the long one.
    if (shortDate)
        return dayMonth + twoDigits(year);
    return QString::number(year) + dayMonth.mid(2, 2) + dayMonth.left(2);
}

// The length decides the reading: 5 is ddmmy, 6 is ddmmyy, and 8 is sorted out by finding the
// current year at its start or end. Other text is returned as it came.
QString datePart(const QString &date, bool shortDate)
{
    const QString thisYear = QString::number(Clock::today().year());
    if (date.size() == 5) {
        QString year = thisYear.left(3) + date.at(4);
        if (year > thisYear)
            year = QStringLiteral("199") + date.at(4);
        return dateText(date.left(4), year.toInt(), shortDate);
    }
    if (date.size() == 6)
        return shortDate ? date
                         : dateText(date.left(4), DateUtilities::CenturyOfTwoDigitYear(leadingNumber(date.mid(4))),
                                    false);
    if (date.size() == 8 && date.startsWith(thisYear))
        return shortDate ? date.mid(6, 2) + date.mid(4, 2) + date.mid(2, 2) : date;
    if (date.size() == 8 && date.endsWith(thisYear))
        return dateText(date.left(4), thisYear.toInt(), shortDate);
    return date;
}

} // namespace

QString FormatRegNumber(const QString &text, bool shortDate)
{
    if (!gCustVerDost || gCustVerDost->VersionValue() < kFixedFormFromVersion)
        return text;
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return text;
    const QString date = text.mid(first + 1, second - first - 1);
    return text.left(first + 1) + datePart(date, shortDate) + QLatin1Char('/') + numberPart(text.mid(second + 1));
}

QDate DateFromDocumentNumber(const QString &nd, const QDate &byDefault)
{
    // Without a slash the whole text is tried as the date; with one slash, all that follows it.
    QString date = nd;
    if (const qsizetype first = nd.indexOf(QLatin1Char('/')); first >= 0) {
        const qsizetype second = nd.indexOf(QLatin1Char('/'), first + 1);
        date = nd.mid(first + 1, second < 0 ? -1 : second - first - 1);
    }
    int year = 0, month = 0, day = 0;
    if (date.size() == 5 || date.size() == 6) {
        day = leadingNumber(date.left(2));
        month = leadingNumber(date.mid(2, 2));
        year = DateUtilities::CenturyOfTwoDigitYear(leadingNumber(date.mid(4)));
    } else if (date.size() == 8) {
        year = leadingNumber(date.left(4));
        month = leadingNumber(date.mid(4, 2));
        day = leadingNumber(date.mid(6, 2));
    } else {
        return byDefault;
    }
    // Month 13 is January of the next year, day 0 the last day of the month before.
    const QDate january(year, 1, 1);
    // QDate also has years before 1, so isValid alone would let a negative year through.
    if (year < 1 || !january.isValid())
        return byDefault;
    // "20240300" gives 1 March 2024 less one day, which is 29 February 2024.
    return january.addMonths(month - 1).addDays(day - 1);
}

} // namespace Utilities
