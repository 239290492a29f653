/*
 * Writes values into the fixed-width cells of a record. encode settles nulls and blank strings
 * first, then hands the value to the encoder of the column's type. The encoders make all their
 * checks before touching the cell, so a refused value leaves it unchanged; an accepted one fills
 * it to its full width. Numbers pass through numberText, which rounds on decimal digits instead of
 * on the binary value. The caller must supply at least the column's width in writable bytes.
 */
#include "platform/dbf/DbfFieldCodec.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace DbfFieldCodec {

namespace {

// The constant false lets an encoder refuse a value and give the reason in one return statement.
bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

QString columnTitle(const DbfColumn &column)
{
    // A numeric column PRICE of width 12 with two decimals gives "Поле PRICE (N12.2)"; without
    // decimals the point is left out as well.
    return QStringLiteral("Поле ") + column.name + QStringLiteral(" (") + QChar::fromLatin1(column.type)
           + QString::number(column.width)
           + (column.decimals ? QStringLiteral(".") + QString::number(column.decimals) : QString())
           + QStringLiteral(")");
}

bool encodeText(const QVariant &value, const DbfColumn &column, CodePage::Page page, char *bytes, QString *reason)
{
    // Dates are spelled out here, since QVariant's own conversion would give the ISO form.
    const QString text = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate
                             ? value.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                             : value.toString();
    const QByteArray encoded = CodePage::encode(text, page);
    // The length is measured after encoding, in bytes of the cell. Text that is too long is
    // refused, not cut.
    if (encoded.size() > column.width)
        return fail(reason, columnTitle(column) + QStringLiteral(" не вмещает текст длиной ")
                                + QString::number(encoded.size()) + QStringLiteral(" символов"));
    std::memcpy(bytes, encoded.constData(), size_t(encoded.size()));
    std::memset(bytes + encoded.size(), ' ', size_t(column.width - encoded.size()));
    return true;
}

bool encodeNumber(const QVariant &value, const DbfColumn &column, char *bytes, QString *reason)
{
    bool ok = false;
    // A number typed with a comma is accepted: " 12,5 " becomes 12.5. Other types go through
    // QVariant's own conversion.
    const double number = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                              : value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return fail(reason, columnTitle(column) + QStringLiteral(" допускает только числа, а не \"")
                                + value.toString() + QStringLiteral("\""));
    const QByteArray text = numberText(number, column);
    if (text.isEmpty())
        return fail(reason, columnTitle(column) + QStringLiteral(" не допускает сохранения значения ")
                                + QString::number(number, 'g', 15));
    // A text that is not empty is exactly as long as the column is wide, blanks included, so
    // nothing needs padding.
    std::memcpy(bytes, text.constData(), size_t(column.width));
    return true;
}

bool encodeDate(const QVariant &value, const DbfColumn &column, char *bytes, QString *reason)
{
    QDate date;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        // Only the first ten characters are read in this form, so "2024-05-17T10:30:00" gives 17
        // May 2024 and its time is dropped.
        if (!date.isValid())
            date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    } else {
        date = value.toDate();
    }
    // The stored form has room for four year digits. The width must be tested before writing:
    // below 8, the padding length would turn negative and become a huge size_t.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || column.width < 8)
        return fail(reason, columnTitle(column) + QStringLiteral(" допускает только даты, а не \"")
                                + value.toString() + QStringLiteral("\""));
    const QByteArray text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    std::memcpy(bytes, text.constData(), 8);
    std::memset(bytes + 8, ' ', size_t(column.width - 8));
    return true;
}

bool encodeLogical(const QVariant &value, const DbfColumn &column, char *bytes, QString *reason)
{
    // The padding below takes width - 1, which must not go below zero.
    if (column.width < 1)
        return fail(reason, columnTitle(column) + QStringLiteral(" не вмещает логическое значение"));
    bool truth = false;
    if (value.typeId() == QMetaType::QString) {
        // The upper-case copy is what gets compared, so "да" and "true" are accepted too. A string
        // outside both lists is refused, not taken as false.
        const QString text = value.toString().trimmed().toUpper();
        if (text == QLatin1String("T") || text == QLatin1String("Y") || text == QStringLiteral("ДА")
            || text == QLatin1String("TRUE") || text == QLatin1String("-1") || text == QLatin1String("1"))
            truth = true;
        else if (text == QLatin1String("F") || text == QLatin1String("N") || text == QStringLiteral("НЕТ")
                 || text == QLatin1String("FALSE") || text == QLatin1String("0"))
            truth = false;
        else
            return fail(reason, columnTitle(column) + QStringLiteral(" допускает только \"да\" или \"нет\", а не \"")
                                    + value.toString() + QStringLiteral("\""));
    } else {
        truth = value.toBool();
    }
    bytes[0] = truth ? 'T' : 'F';
    std::memset(bytes + 1, ' ', size_t(column.width - 1));
    return true;
}

// Adds one unit in the last place of the decimal digits first .. end - 1
// ("199" gives "200", "99" gives "100", taking the place before first).
char *roundUpLastDigit(char *first, char *end)
{
    // Each 9 turns into 0 and carries on to the left; the first other digit takes the carry and
    // ends the loop. If all were 9, the new leading 1 goes into the byte before first, which the
    // caller must have kept free.
    for (char *digit = end - 1; digit >= first; --digit) {
        if (*digit != '9') {
            ++*digit;
            return first;
        }
        *digit = '0';
    }
    *--first = '1';
    return first;
}

void writeBlank(const DbfColumn &column, char *bytes)
{
    std::memset(bytes, ' ', size_t(column.width));
    // The width test keeps the mark from landing in a neighbouring cell when the column is empty.
    if (column.type == 'L' && column.width > 0)
        bytes[0] = '?';
}

} // namespace

bool encode(const QVariant &value, const DbfColumn &column, CodePage::Page page, char *bytes, QString *reason)
{
    // A blank string means null for columns other than text. In a "C" column it is a value and
    // goes through encodeText, so twenty blanks are refused by a column of ten.
    if (!value.isValid() || value.isNull()
        || (column.type != 'C' && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
        writeBlank(column, bytes);
        return true;
    }
    switch (column.type) {
    case 'N': case 'F':
        return encodeNumber(value, column, bytes, reason);
    case 'D':
        return encodeDate(value, column, bytes, reason);
    case 'L':
        return encodeLogical(value, column, bytes, reason);
    default:
        return encodeText(value, column, page, bytes, reason);
    }
}

QByteArray numberText(double value, const DbfColumn &column)
{
    const int decimals = std::max(column.decimals, 0);
    // With as many decimals as places, neither the point nor a digit before it would fit.
    if (!std::isfinite(value) || decimals >= column.width)
        return {};
    // The shortest text that reads back as the value ("0.1", not the binary
    // 0.1000000000000000055...) holds the digits the user typed or the program
    // computed; they are rounded once, half away from zero, as the program
    // rounds money (2.675 to two decimals gives 2.68).
    char shortest[400];
    // Fixed format keeps exponents out, and 400 characters hold even the 309 digits of the largest
    // double. The sign is left off here and put back at the end.
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::fixed);
    if (written.ec != std::errc())
        return {};
    // A whole number is written without a point; fraction then equals the end of the text and its
    // length is 0.
    const char *point = std::find(shortest, written.ptr, '.');
    const char *fraction = point == written.ptr ? written.ptr : point + 1;
    const int wholeLength = int(point - shortest);
    const int fractionLength = int(written.ptr - fraction);
    // The whole part and the decimals kept, one place free in front for a carry.
    char digits[sizeof shortest + 256];
    // This bounds the copies below to the buffer, less its spare first place. The point, the sign
    // and a carry are not counted yet, so the final length is tested again.
    if (wholeLength + decimals > std::min(column.width, int(sizeof digits) - 1))
        return {};
    char *first = digits + 1;
    char *end = std::copy(shortest, shortest + wholeLength, first);
    // The digits are joined without the point: 12.5 with two decimals becomes "12", "5" and one
    // added zero, "1250".
    end = std::copy(fraction, fraction + std::min(fractionLength, decimals), end);
    end = std::fill_n(end, std::max(decimals - fractionLength, 0), '0');
    // Only the first dropped digit decides. For 9.995 with two decimals, "999" and a dropped 5
    // give "1000", which is written as 10.00; first moves one place left and end stays.
    if (fractionLength > decimals && fraction[decimals] >= '5')
        first = roundUpLastDigit(first, end);
    // A value that rounds to zero loses its sign: -0.004 with two decimals is written as 0.00.
    const bool zero = std::all_of(first, end, [](char c) { return c == '0'; });
    const bool negative = value < 0 && !zero;
    const int length = int(end - first) + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
    // A carry can outgrow the column: 99.96 in a width of 4 with one decimal becomes "100.0", five
    // characters, and is refused.
    if (length > column.width)
        return {};
    QByteArray text(column.width, ' ');
    // The text is right-aligned: -12.5 in a width of 8 with two decimals has length 6 and starts
    // after two blanks, "  -12.50".
    char *out = text.data() + column.width - length;
    if (negative)
        *out++ = '-';
    // Since a carry moves only first, the last decimals digits before end are still the fraction,
    // and the point goes in front of them.
    out = std::copy(first, end - decimals, out);
    if (decimals > 0) {
        *out++ = '.';
        std::copy(end - decimals, end, out);
    }
    return text;
}

} // namespace DbfFieldCodec
