/*
 * Arranges given day, month and year strings in the order of a short-date pattern, and rewrites
 * the time typed into a control. The date side is plain string work and does not check that the
 * parts form a real date. The time side filters the characters, then lets QTime judge the ranges,
 * which decides between rewriting the control and showing a message.
 */
#include "foundation/text/zavUtilitiesDates.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/BoxText.h"

#include <QTime>

namespace zavUtilities {
namespace {

QString withoutLeadingZero(const QString &part)
{
    return part.size() > 1 && part.startsWith(QLatin1Char('0')) ? part.mid(1) : part;
}

// True when both letters occur in the pattern and the first stands before the second.
bool standsBefore(const QString &pattern, QChar first, QChar second)
{
    const int a = pattern.indexOf(first);
    const int b = pattern.indexOf(second);
    return a >= 0 && b >= 0 && a < b;
}

bool onlyDigitsAndOneColon(const QString &text)
{
    int colons = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char(':'))
            ++colons;
        else if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return colons <= 1;
}

// "h:m", "h" or ":m" as a time of day; invalid when a part is out of range.
QTime timeOfText(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString hours = colon < 0 ? text : text.left(colon);
    const QString minutes = colon < 0 ? QString() : text.mid(colon + 1);
    bool okHours = true, okMinutes = true;
    // A missing part counts as 0: "7" gives 07:00, ":5" gives 00:05 and ":" alone 00:00, while
    // "25" yields an invalid QTime.
    const int h = hours.isEmpty() ? 0 : hours.toInt(&okHours);
    const int m = minutes.isEmpty() ? 0 : minutes.toInt(&okMinutes);
    return okHours && okMinutes ? QTime(h, m) : QTime();
}

} // namespace

QString DateTextInSystemOrder(const QString &day, const QString &month, const QString &year,
                              bool longYear, const QString &sShortDate, const QString &sDate)
{
    // For "M/d/yyyy" and the parts "05", "03", "2015", the year stays whole, month and day lose
    // their zero, and the result is "3/5/2015".
    const QString pattern = sShortDate.toUpper();
    const QString y = pattern.contains(QLatin1String("YYYY")) || longYear ? year : year.right(2);
    const QString m = pattern.contains(QLatin1String("MM")) ? month : withoutLeadingZero(month);
    const QString d = pattern.contains(QLatin1String("DD")) ? day : withoutLeadingZero(day);
    // Year first is tested before month first, because "yyyy-mm-dd" meets both conditions.
    if (standsBefore(pattern, QLatin1Char('Y'), QLatin1Char('D')))
        return y + sDate + m + sDate + d;
    if (standsBefore(pattern, QLatin1Char('M'), QLatin1Char('D')))
        return m + sDate + d + sDate + y;
    return d + sDate + m + sDate + y;
}

void NormaliseTimeControl(QWidget *ctrl)
{
    if (!ctrl || !BoxText::hasText(ctrl))
        return;
    const QString text = BoxText::text(ctrl);
    if (text.isEmpty())
        return;
    const QTime time = onlyDigitsAndOneColon(text) ? timeOfText(text) : QTime();
    if (!time.isValid()) {
        MsgBox(QStringLiteral("Неверно задано время. Должно быть ЧЧ:MM"), MessageSeam::Exclamation);
        return;
    }
    const QString shown = time.toString(QStringLiteral("hh:mm"));
    if (shown != text)
        BoxText::setText(ctrl, shown);
}

} // namespace zavUtilities
