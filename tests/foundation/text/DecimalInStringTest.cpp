/*
 * Checks how numbers are read from, written to and rounded for text under a comma or a dot as
 * decimal separator. Tests on the DecimalInString fixture run once per separator, and withSep
 * builds their inputs and expected texts to match. Reading has two levels: ReadNumericText demands
 * that the whole text is a number, while ExtractNumber scans for the first number in it and
 * reports an overflow in a message. Rounding is checked with chosen values and with a sweep
 * against a second calculation written in the test.
 */
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>
#include <vector>
#include <gtest/gtest.h>

using namespace mdlDecimalInString;

namespace {

// Runs a test under a fixed decimal separator of the workstation.
class DecimalInString : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override { SetLocaleDecimalSeparator(GetParam()); }
    // The separator is set outside the fixture and would carry over into later tests; an empty
    // text lifts the override.
    void TearDown() override { SetLocaleDecimalSeparator(QString()); }
    QString sep() const { return GetParam(); }
};

// Puts the separator in place of each underscore, so one pattern serves both runs: 12_5 becomes
// 12,5 or 12.5.
QString withSep(const char *pattern, const QString &sep)
{
    return QString::fromUtf8(pattern).replace(QLatin1Char('_'), sep);
}

} // namespace

TEST(DecimalSeparator, OverrideWinsAndClearingFollowsTheSystem)
{
    SetLocaleDecimalSeparator(QStringLiteral(","));
    EXPECT_EQ(LocaleDecimalSeparator(), QStringLiteral(","));
    SetLocaleDecimalSeparator(QStringLiteral("."));
    EXPECT_EQ(LocaleDecimalSeparator(), QStringLiteral("."));
    // The override governs the system separator as well as the one for the boxes. Once it is
    // cleared the two go separate ways and may differ.
    EXPECT_EQ(SystemDecimalSeparator(), QStringLiteral("."));
    EXPECT_EQ(NumberToSystemText(12.5), QStringLiteral("12.5"));
    SetLocaleDecimalSeparator(QString());
    EXPECT_EQ(LocaleDecimalSeparator(), DecimalSeparatorOf(QLocale::system()));
    EXPECT_EQ(SystemDecimalSeparator(), QLocale::system().decimalPoint());
}

// The boxes take the separator of the user's locale; a system where none was chosen speaks the
// program's Russian, while the texts written into files keep the system's own.
TEST(DecimalSeparator, TheUsersLocaleDecidesAndNoLocaleMeansRussian)
{
    // C and POSIX stand for no chosen locale and give the comma, although Qt's own C locale writes
    // a dot.
    const struct { const char *locale; const char *separator; } cases[] = {
        {"ru_RU", ","}, {"en_US", "."}, {"de_DE", ","}, {"en_GB", "."}, {"C", ","}, {"POSIX", ","},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecimalSeparatorOf(QLocale(QString::fromLatin1(c.locale))), QLatin1String(c.separator)) << c.locale;
    // Can be checked only on a machine running under the C locale, where the same number is
    // written with a comma for the boxes and with a dot for the system.
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(NumberToLocaleText(1250.5), QStringLiteral("1250,5"));
        EXPECT_EQ(NumberToSystemText(1250.5), QStringLiteral("1250.5"));
    }
}

TEST_P(DecimalInString, EveryDotAndCommaBecomesTheSeparator)
{
    // Nothing is treated as a thousands mark, so 1,234.56 ends up with two separators. The two
    // one-way functions below leave the other character as it is.
    EXPECT_EQ(NormaliseDecimal(QStringLiteral("1,234.56")), withSep("1_234_56", sep()));
    EXPECT_EQ(NormaliseDecimal(QString()), QString());
    EXPECT_EQ(DotToLocaleSeparator(QStringLiteral("1.5,2")), withSep("1_5,2", sep()));
    EXPECT_EQ(CommaToLocaleSeparator(QStringLiteral("1.5,2")), withSep("1.5_2", sep()));
    EXPECT_EQ(NumberToLocaleText(12.5), withSep("12_5", sep()));
    EXPECT_EQ(NumberToLocaleText(-3), QStringLiteral("-3"));
}

TEST_P(DecimalInString, NumericTextIsTheWholeTextUnderTheSeparator)
{
    struct Case { const char *text; NumericText kind; double value; };
    // Blanks around the number are allowed, blanks inside it are not. A value too small for a
    // double, 1e-400, still counts as a number and is 0, while 1e309 is reported as an overflow. A
    // unit behind the number, a typographic minus or Arabic digits make the text no number at all.
    const Case cases[] = {
        {" 12_5 ", NumericText::Number, 12.5}, {"-7", NumericText::Number, -7}, {"+3_", NumericText::Number, 3},
        {"_25", NumericText::Number, 0.25}, {"1e3", NumericText::Number, 1000}, {"2_5E-1", NumericText::Number, 0.25},
        {"1e-400", NumericText::Number, 0}, {"1e309", NumericText::Overflow, 0}, {"-1e309", NumericText::Overflow, 0},
        {"", NumericText::None, 0}, {"_", NumericText::None, 0}, {"-", NumericText::None, 0},
        {"1_2_3", NumericText::None, 0}, {"12 кг", NumericText::None, 0}, {"1e", NumericText::None, 0},
        {"1 234", NumericText::None, 0}, {"\u22125", NumericText::None, 0}, {"\u0661\u0662", NumericText::None, 0},
    };
    for (const Case &c : cases) {
        // No case expects -99, so it shows up if a number is recognised but its value is not
        // stored.
        double value = -99;
        const QString text = withSep(c.text, sep());
        EXPECT_EQ(ReadNumericText(text, &value), c.kind) << qPrintable(text);
        // The value is compared for numbers only; the table makes no promise about it for None and
        // Overflow.
        if (c.kind == NumericText::Number) {
            EXPECT_DOUBLE_EQ(value, c.value) << qPrintable(text);
        }
    }
    // The other typed character is no separator of the workstation.
    const QString other = sep() == QStringLiteral(",") ? QStringLiteral("12.5") : QStringLiteral("12,5");
    EXPECT_FALSE(IsNumericText(other));
}

TEST_P(DecimalInString, ToDoubleReadsTypedNumbersAndTheFirstNumberOfATexts)
{
    struct Case { QVariant v; double expected; };
    // Text that is no number as a whole falls back to the first number in it. A blank ends that
    // number, so 1 234,50 gives 1, and so does a second separator, so 1,234.56 gives 1.234. Null
    // values, text without digits and a boolean give 0.
    const Case cases[] = {
        {QStringLiteral("12.5"), 12.5}, {QStringLiteral("12,5"), 12.5}, {QStringLiteral(" 12,5 "), 12.5},
        {QStringLiteral("цена 1 234,50 руб"), 1}, {QStringLiteral("1,234.56"), 1.234},
        {QStringLiteral("12,5 кг"), 12.5}, {QStringLiteral("-3.25"), -3.25}, {QStringLiteral("1e3"), 1000},
        {QVariant(), 0}, {QVariant(QMetaType::fromType<double>()), 0}, {QString(), 0}, {QStringLiteral("abc"), 0},
        {QVariant(7), 7}, {QVariant(2.5), 2.5}, {QVariant(0.1 + 0.2), 0.3}, {QVariant(true), 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ToDouble(c.v), c.expected) << qPrintable(c.v.toString());
}

TEST_P(DecimalInString, ExtractNumberScansForTheFirstNumber)
{
    struct Case { const char *text; double expected; };
    // A minus counts only when nothing but blanks stands before it: -5 with a unit behind it is
    // negative, but after a word, or in 5-3, the result is 5. Blanks may part the minus from its
    // digits. A dot without digits beside it is passed over, so a dot, a blank and a 5 give 5.
    const Case cases[] = {
        {"-5 кг", -5}, {"  -5 кг", -5}, {"\t-5", -5}, {".5", 0.5}, {"-.5 л", -0.5}, {"abc", 0},
        {"кг -5", 5}, {"5-3", 5}, {"вес: 12,5кг", 12.5}, {"12.", 12}, {"1,2,3", 1.2}, {"..", 0},
        {". 5", 5}, {"-", 0}, {"- 5", -5}, {"№7,25.", 7.25}, {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ExtractNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_P(DecimalInString, HostileTextsGiveTheDefaultResult)
{
    struct Case { QString text; double value; };
    const Case cases[] = {
        {QString(), 0}, {QStringLiteral("   "), 0}, {QString(10000, QLatin1Char('x')), 0},
        {QString(10000, QLatin1Char('.')), 0}, {QString(5000, QLatin1Char('7')) + QStringLiteral("кг"), 0},
        {QStringLiteral("кгkg\u0661\u0662 3,5"), 3.5}, {QStringLiteral("-0"), 0}, {QStringLiteral("1,2,3"), 1.2},
        {QStringLiteral(".."), 0}, {QStringLiteral("\u22125"), 5}, {QStringLiteral("\u00a0\u00a012\u00a0"), 12},
    };
    ScriptedAnswerer answers;
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ToDouble(c.text), c.value) << c.text.left(20).toStdString();
        EXPECT_DOUBLE_EQ(ExtractNumber(c.text), c.value) << c.text.left(20).toStdString();
    }
    EXPECT_DOUBLE_EQ(RoundTo(QString(10000, QLatin1Char('x'))).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(RoundTo(QStringLiteral("1e309"), 2).toDouble(), 0.0);
    // Only the candidate of 5,000 digits overflows, and only the scanner reports it.
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("Переполнение")));
}

TEST_P(DecimalInString, OverflowGivesZero)
{
    ScriptedAnswerer answers;
    EXPECT_DOUBLE_EQ(ToDouble(QStringLiteral("1e309")), 0.0);
    EXPECT_DOUBLE_EQ(ToDouble(QString(400, QLatin1Char('9'))), 0.0);
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_DOUBLE_EQ(ExtractNumber(QStringLiteral("1e309")), 0.0);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Ошибка 6 :\n\nПереполнение\n"));
}

TEST_P(DecimalInString, RoundToIsHalfAwayFromZeroThroughDecimalText)
{
    struct Case { QVariant v; int digits; double expected; };
    // Halves move away from zero, so -2.5 becomes -3. Negative digits, infinity and 400 digits
    // give 0 instead of a meaningless result, and text is read under the current separator before
    // it is rounded.
    const Case cases[] = {
        {2.675, 2, 2.68}, {1.005, 2, 1.01}, {-1.5, 0, -2}, {2.5, 0, 3}, {-2.5, 0, -3}, {0.125, 2, 0.13},
        {2.4, 0, 2}, {-2.45, 1, -2.5}, {1.23456789, 4, 1.2346}, {0.285, 2, 0.29}, {2.68, 2, 2.68},
        {7, 0, 7}, {QVariant(3LL), 1, 3}, {withSep("2_5", sep()), 0, 3}, {QStringLiteral("abc"), 2, 0},
        {5.5, -1, 0}, {std::numeric_limits<double>::infinity(), 0, 0}, {1.5, 400, 0},
    };
    for (const Case &c : cases) {
        const QVariant r = RoundTo(c.v, c.digits);
        // The result is a double even for a whole number or a text, so callers can rely on its
        // type.
        EXPECT_EQ(r.typeId(), QMetaType::Double) << qPrintable(c.v.toString());
        EXPECT_DOUBLE_EQ(r.toDouble(), c.expected) << qPrintable(c.v.toString()) << " " << c.digits;
    }
    // Null stays null, so a missing value does not turn into a zero.
    EXPECT_TRUE(RoundTo(QVariant()).isNull());
    EXPECT_TRUE(RoundTo(QVariant(QMetaType::fromType<double>()), 2).isNull());
}

// Rounding through the decimal text of 15 significant digits, written out in Qt's texts: every value
// of a wide sweep (halves, near-halves, shares of a goods pass, large and negative ones) rounds the same.
TEST(DecimalRounding, EveryValueRoundsAsThroughItsDecimalText)
{
    // The reference calculation. For 1.005 to two digits, the product with 100 is
    // 100.49999999999999; adding 0.5 gives 100.99999999999999, which 15 significant digits write
    // as 101, and so the result is 1.01. Cutting off the fraction without the step through text
    // would give 1.00.
    auto throughText = [](double v, int digits) {
        const double p = std::pow(10.0, digits);
        // Works on the absolute value and puts the sign back afterwards, which makes halves of
        // negative numbers move away from zero too.
        const double whole = std::trunc(QLocale::c().toDouble(QString::number(std::fabs(v) * p + 0.5, 'g', 15)));
        double r = (v < 0 ? -whole : whole) / p;
        // A value that already has the wanted digits is kept as it was, so the division by p
        // cannot shift its last bits.
        if (QString::number(r, 'g', 15) == QString::number(v, 'g', 15))
            r = v;
        return QLocale::c().toDouble(QString::number(r, 'f', digits));
    };
    std::vector<double> values;
    for (int i = -20000; i <= 20000; ++i) {
        // Lands on halves of the third decimal, for instance 2 / 1000 + 0.0005 = 0.0025, where a
        // tiny error in the binary value would tip the rounding.
        values.push_back(i / 1000.0 + 0.0005);
        values.push_back(i * 0.001);
        values.push_back(i * 1.0049999999);
        values.push_back(i * 123.4567 / 7.0);
    }
    // Adds the edges: values whose doubles lie beside a half, numbers with hardly any digits left
    // for a fraction, and 5e-324, the smallest positive double.
    for (const double v : {2.675, 1.005, 0.285, 1e14 + 0.5, 999999999999.995, -4503599627370495.5, 1e-7, 5e-324})
        values.push_back(v);
    // Counts the mismatches. Results are compared exactly, without a tolerance, and just the first
    // four are printed, so that a broken rule does not flood the output.
    int differ = 0;
    for (const double v : values)
        for (int digits : {0, 1, 2, 3, 6, 15})
            if (RoundTo(v, digits).toDouble() != throughText(v, digits) && ++differ < 5)
                ADD_FAILURE() << qPrintable(QString::number(v, 'g', 17)) << " to " << digits << " digits";
    EXPECT_EQ(differ, 0);
}

TEST_P(DecimalInString, RoundUpToGivesTheSmallestValueNotBelow)
{
    struct Case { QVariant v; int digits; double expected; };
    // Up means towards the greater value, so -2.5 becomes -2. An excess in the sixteenth digit is
    // taken as noise: 2.000000000000001 stays 2, while 2.01 becomes 3.
    const Case cases[] = {
        {2.000000000000001, 0, 2}, {2.01, 0, 3}, {2.0, 0, 2}, {-2.5, 0, -2}, {2.01, 1, 2.1},
        {1.231, 2, 1.24}, {1.23, 2, 1.23}, {0.0, 0, 0}, {-0.4, 0, 0}, {99.5, 0, 100},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RoundUpTo(c.v, c.digits).toDouble(), c.expected) << c.v.toDouble() << " " << c.digits;
    EXPECT_TRUE(RoundUpTo(QVariant()).isNull());
    // Unlike RoundTo, which gives 0 for these, an unreadable text or a negative number of digits
    // gives null.
    EXPECT_TRUE(RoundUpTo(QStringLiteral("abc")).isNull());
    EXPECT_TRUE(RoundUpTo(2.5, -1).isNull());
}

TEST_P(DecimalInString, NumericControlValueNormalisesTheControl)
{
    // Reading the value also tidies the control: the blanks go and the separator becomes the one
    // in force. The flag chooses between that text and a number, which is rounded to the given
    // digits, here 2.675 to 2.68.
    QLineEdit box(QStringLiteral(" 2.675 "));
    EXPECT_EQ(NumericControlValue(&box, false).toString(), withSep("2_675", sep()));
    EXPECT_EQ(box.text(), withSep("2_675", sep()));
    EXPECT_DOUBLE_EQ(NumericControlValue(&box, true, 2).toDouble(), 2.68);

    QLabel label(QStringLiteral("12 кг"));
    // A label is accepted as well, and the unit behind the number is dropped.
    EXPECT_EQ(NumericControlValue(&label, false).toString(), QStringLiteral("12"));
    QLineEdit empty;
    EXPECT_EQ(NumericControlValue(&empty, false).toString(), QString());
    EXPECT_DOUBLE_EQ(NumericControlValue(&empty, true).toDouble(), 0.0);

    // A check box is no supported control. It gives an empty text even when a number is asked for,
    // and its caption stays as it was; a null control gives an empty text too.
    QCheckBox other(QStringLiteral("12.5"));
    const QVariant none = NumericControlValue(&other, true);
    EXPECT_EQ(none.typeId(), QMetaType::QString);
    EXPECT_EQ(none.toString(), QString());
    EXPECT_EQ(other.text(), QStringLiteral("12.5"));
    EXPECT_EQ(NumericControlValue(nullptr, false).toString(), QString());
}

// Runs the fixture's tests once per separator. Test names may hold only letters, digits and
// underscores, so the comma and the dot are spelled out.
INSTANTIATE_TEST_SUITE_P(Separators, DecimalInString,
                         ::testing::Values(QStringLiteral(","), QStringLiteral(".")),
                         [](const auto &info) { return info.param == QStringLiteral(",") ? "Comma" : "Dot"; });
