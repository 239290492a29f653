/*
 * Checks container, wagon and TIR carnet numbers and warns about those that do not fit. The
 * single-number checks work out a check digit, the list checks cut a text into numbers and gather
 * messages, and the outer functions show these in one box through warn. The carnet check compares
 * two boxes and builds its own message.
 */
#include "rules/numbers/TransportNumbers.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QStringList>

namespace Utilities {

namespace {

const int kContainerLength = 11;
const int kWagonLength = 8;

// The values of ISO 6346: the digits, then the letters leaving out 11, 22 and 33 (the blanks).
const QString &containerValues()
{
    // The position in this string is the value: A stands at 10, B at 12, K at 21, L at 23 and V at
    // 34.
    static const QString values = QStringLiteral("0123456789A BCDEFGHIJK LMNOPQRSTU VWXYZ");
    return values;
}

bool warn(bool valid, const QString &messages)
{
    if (!valid)
        MsgBox(QStringLiteral("Проверка: \n") + messages, MessageSeam::Exclamation);
    return valid;
}

void append(QString &messages, const QString &message, const QString &separator)
{
    if (!messages.isEmpty())
        messages += separator;
    messages += message;
}

// The number a text begins with (Val); 0 when it begins with none.
int leadingNumber(const QString &text) { return int(mdlDecimalInString::LeadingNumber(text)); }

// QChar::isDigit would also accept digits of other scripts, for which subtracting '0' in
// WagonCheckDigitOk gives no digit value.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

bool CheckContainerNumber(const QString &number, QString &message)
{
    if (number.isEmpty()) {
        message = QStringLiteral("пропущен номер контейнера?");
        return false;
    }
    if (number.size() != kContainerLength) {
        message = QStringLiteral("неверная длина номера контейнера ") + number + QStringLiteral(" (требуется ")
            + QString::number(kContainerLength) + QStringLiteral(" знаков без пробелов, тире и подобных)");
        return false;
    }
    qint64 sum = 0;
    for (int i = 0; i < kContainerLength - 1; ++i) {
        // A typed blank is found at 11 and so is refused together with the unknown characters.
        const qsizetype value = containerValues().indexOf(number.at(i).toUpper());
        if (value < 0 || value == 11 || value == 22 || value == 33) {
            message = QStringLiteral("опечатка \"") + number.at(i) + QStringLiteral("\" в номере контейнера ") + number;
            return false;
        }
        sum += qint64(value) << i;
    }
    // The weights run 1, 2, 4 up to 512, and a remainder of 10 counts as 0. For "ABCU1234576" the
    // sum is 5990, 5990 % 11 is 6, and 6 is the last digit.
    if (leadingNumber(number.right(1)) == int(sum % 11 % 10))
        return true;
    message = QStringLiteral("опечатка в номере контейнера ") + number + QStringLiteral(" (не сходится сумма цифр)");
    return false;
}

bool CheckContainerList(const QString &text, QString &messages, const QString &separator)
{
    messages.clear();
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString number = piece.trimmed();
        QString message;
        // Empty pieces are passed over, so an empty text or a trailing comma is no error here,
        // though CheckContainerNumber by itself refuses an empty number.
        if (!number.isEmpty() && !CheckContainerNumber(number, message))
            append(messages, message, separator);
    }
    return messages.isEmpty();
}

bool CheckContainerNumbers(const QString &text)
{
    QString messages;
    // warn takes messages by reference, so it reads the text the list check has just put there.
    return warn(CheckContainerList(text, messages, QStringLiteral("\n")), messages);
}

bool WagonCheckDigitOk(const QString &number)
{
    if (number.size() != kWagonLength)
        return false;
    int sum = 0;
    for (int i = 0; i < kWagonLength; ++i)
        if (!isDigit(number.at(i)))
            return false;
    for (int i = 0; i < kWagonLength - 1; ++i) {
        int product = (number.at(i).unicode() - '0') * (i % 2 == 0 ? 2 : 1);
        if (product > 9)
            product -= 9;
        sum += product;
    }
    // For "12345674" the products 2, 2, 6, 4, 10, 6, 14 become 2, 2, 6, 4, 1, 6, 5 with the sum
    // 26, and 10 - 6 is the last digit 4. The outer % 10 turns 10 into 0 when the sum ends in 0.
    return (10 - sum % 10) % 10 == number.at(kWagonLength - 1).unicode() - '0';
}

bool CheckWagonList(const QString &text, QString &messages, const QString &separator)
{
    messages.clear();
    const auto checkRun = [&](const QString &run) {
        if (run.size() != kWagonLength)
            append(messages,
                   (run.size() > kWagonLength ? QStringLiteral("более ") : QStringLiteral("менее "))
                       + QString::number(kWagonLength) + QStringLiteral(" знаков в номере вагона ") + run,
                   separator);
        else if (!WagonCheckDigitOk(run))
            append(messages, QStringLiteral("ошибка в номере вагона ") + run, separator);
    };
    QString run;
    for (const QChar c : text) {
        if (isDigit(c)) {
            run += c;
            continue;
        }
        // A character that is no digit ends the run, so "1234 5674" gives two messages about short
        // numbers.
        if (!run.isEmpty())
            checkRun(run);
        run.clear();
    }
    // A run that reaches the end of the text has no character after it to start its check.
    if (!run.isEmpty())
        checkRun(run);
    return messages.isEmpty();
}

bool CheckWagonNumbers(const QString &text, const QString &transportModeCode)
{
    const QString mode = transportModeCode.trimmed();
    if (!mode.isEmpty() && mode != QLatin1String("20"))
        return true;
    QString messages;
    return warn(CheckWagonList(text, messages, QStringLiteral("\n")), messages);
}

void CheckTirSeries(const QString &number, const QString &series)
{
    if (number.isEmpty())
        return;
    // A number beginning with 24 wants no series, one beginning with 25 does; a series of blanks
    // counts as none.
    const bool seriesWanted = leadingNumber(number.left(2)) > 24;
    const bool seriesGiven = !series.trimmed().isEmpty();
    if (seriesWanted == seriesGiven)
        return;
    const QString no = seriesWanted ? QString() : QStringLiteral("НЕ ");
    MsgBox(QStringLiteral("Серия МДП ") + no + QStringLiteral("заполняется, число из двух первых цифр номера ") + no
               + QStringLiteral("больше 24."),
           MessageSeam::Exclamation);
}

} // namespace Utilities
