#include "platform/dbf/DbfFieldCodec.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace {

std::uint64_t powerOfTen(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The exact decimal mantissa / 10^scale rounded half away from zero to
// decimals, in integers: the text a column of width characters must hold
// (empty when it does not fit).
QByteArray exactText(bool negative, std::uint64_t mantissa, int scale, int decimals, int width)
{
    std::string digits;
    if (scale <= decimals) {
        digits = std::to_string(mantissa) + std::string(size_t(decimals - scale), '0');
    } else {
        const std::uint64_t unit = powerOfTen(scale - decimals);
        std::uint64_t kept = mantissa / unit;
        if ((mantissa % unit) * 2 >= unit)
            ++kept;
        digits = std::to_string(kept);
    }
    if (digits.size() < size_t(decimals) + 1)
        digits.insert(0, size_t(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - size_t(decimals), 1, '.');
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    const std::string text = (negative && !zero ? "-" : "") + digits;
    if (text.size() > size_t(width))
        return {};
    return QByteArray(width - int(text.size()), ' ') + QByteArray::fromStdString(text);
}

// The value a text of 15 significant digits or fewer names: it reads back
// from its double unchanged, so the double stands for exactly that decimal.
double valueOf(bool negative, std::uint64_t mantissa, int scale)
{
    std::string text = std::to_string(mantissa);
    if (text.size() <= size_t(scale))
        text.insert(0, size_t(scale) + 1 - text.size(), '0');
    text.insert(text.size() - size_t(scale), 1, '.');
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

TEST(DbfNumberTextTest, NumbersOfFifteenDigitsAreRoundedOnceInTheirOwnDigits)
{
    struct Case { char type; int width; int decimals; double value; const char *text; };
    const Case cases[] = {
        {'F', 19, 8, 1234567.12345678, "   1234567.12345678"},
        {'N', 17, 4, 12345678901.23441, " 12345678901.2344"},
        {'N', 20, 5, 123456789.123455, "     123456789.12346"},
        {'N', 20, 0, 999999999999999.0, "     999999999999999"},
        {'N', 8, 2, 2.675, "    2.68"},
        {'N', 5, 2, 9.995, "10.00"},
        {'N', 6, 2, -0.004, "  0.00"},
        {'N', 2, 0, -0.5, "-1"},
        {'N', 3, 0, 999.5, ""},
        {'N', 20, 18, 0.1, "0.100000000000000000"},
        {'N', 20, 2, 1e19, ""},
    };
    for (const Case &c : cases) {
        const DbfColumn column {QStringLiteral("N"), c.type, c.width, c.decimals, 1};
        EXPECT_EQ(DbfFieldCodec::numberText(c.value, column), QByteArray(c.text)) << c.text;
    }
}

// Every width of a number column and every count of decimals it can hold,
// against values of up to 15 significant digits rounded in integers.
TEST(DbfNumberTextTest, EveryWidthAndDecimalsAgreeWithExactDecimalRounding)
{
    std::mt19937_64 random(20261227);
    int checked = 0;
    for (int width = 1; width <= 20; ++width) {
        for (int decimals = 0; decimals <= std::max(0, std::min(width - 2, 18)); ++decimals) {
            const DbfColumn column {QStringLiteral("N"), 'N', width, decimals, 1};
            for (int i = 0; i < 400; ++i) {
                const int digits = 1 + int(random() % 15);
                const std::uint64_t mantissa = random() % powerOfTen(digits);
                const int scale = int(random() % 19);
                const bool negative = random() % 3 == 0;
                const double value = valueOf(negative, mantissa, scale);
                const QByteArray expected = exactText(negative, mantissa, scale, decimals, width);
                const QByteArray text = DbfFieldCodec::numberText(value, column);
                if (text != expected) {
                    ADD_FAILURE() << "N" << width << "." << decimals << " of " << mantissa << "e-" << scale
                                  << (negative ? " (negative)" : "") << ": \"" << text.toStdString()
                                  << "\" instead of \"" << expected.toStdString() << "\"";
                    return;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
