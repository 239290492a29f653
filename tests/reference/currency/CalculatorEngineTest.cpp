/*
 * Checks the calculator engine by feeding it key sequences and comparing what it shows. The press
 * helper turns a string of keys into calls on the engine, and the parameterised test compares the
 * final display for both styles. The plain tests look at the history line, the accumulator,
 * editing at the caret and overflow. The main difference under test is that an operation button
 * carries out the pending operation in the Converter style but not in the Currency style.
 */
#include "reference/currency/CalculatorEngine.h"

#include "foundation/text/mdlDecimalInString.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Style = CalculatorEngine::Style;
using Outcome = CalculatorEngine::Outcome;

// Presses a blank-separated list of keys: numbers are typed character by
// character at the caret, "+ - * /" are the operation buttons, "=" and "%"
// the result buttons, "C" the reset and "±" the sign button. The outcome is
// that of the last button pressed.
Outcome press(CalculatorEngine &calc, const char *keys)
{
    // Digits, "C" and "±" leave this value alone, so a list without operation or result buttons
    // reports Done.
    Outcome last = Outcome::Done;
    const QStringList tokens = QString::fromUtf8(keys).split(u' ', Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == u"+")
            last = calc.pressOperation(CalculatorEngine::Add);
        else if (token == u"-")
            last = calc.pressOperation(CalculatorEngine::Subtract);
        else if (token == u"*")
            last = calc.pressOperation(CalculatorEngine::Multiply);
        else if (token == u"/")
            last = calc.pressOperation(CalculatorEngine::Divide);
        else if (token == u"=")
            last = calc.pressEquals(false);
        else if (token == u"%")
            last = calc.pressEquals(true);
        else if (token == u"C")
            calc.reset();
        else if (token == u"±")
            calc.invert(calc.caret());
        else
            for (QChar ch : token)
                calc.type(ch, calc.caret(), 0);
    }
    return last;
}

// The keys are written in the form that press takes; display is the exact text expected after the
// last of them.
struct Case
{
    Style style;
    const char *keys;
    const char *display;
};

class CalculatorEngineTest : public ::testing::TestWithParam<Case>
{
protected:
    // The separator is set for the whole process, so that results such as 0,333333333333 do not
    // depend on the machine's locale. The plain tests below do not use this fixture and keep to
    // numbers without a fraction.
    void SetUp() override { mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(",")); }
    void TearDown() override { mdlDecimalInString::SetLocaleDecimalSeparator(QString()); }
};

TEST_P(CalculatorEngineTest, KeysGiveDisplay)
{
    const Case &c = GetParam();
    CalculatorEngine calc(c.style);
    press(calc, c.keys);
    EXPECT_EQ(calc.display().toStdString(), c.display) << c.keys;
}

// Pressing "=" again repeats the last operation with its operand: 2 + 3 gives 5, then 5 + 3 gives
// 8. In "2 + 3 = + =" the display 5 is both operands, hence 10. "200 * 10 %" is 10 percent of 200.
// After "Error" a typed digit starts a new number, and both comma and point are taken as the
// decimal separator.
INSTANTIATE_TEST_SUITE_P(
    Currency, CalculatorEngineTest,
    ::testing::Values(Case {Style::Currency, "2 + 3 =", "5"}, Case {Style::Currency, "2 + 3 = =", "8"},
                      Case {Style::Currency, "2 + 3 = + =", "10"},
                      // operations do not chain: "*" takes 3 as the new accumulator
                      Case {Style::Currency, "2 + 3 * 4 =", "12"}, Case {Style::Currency, "200 * 10 %", "20"},
                      // a typed 0 is the operand, and dividing by it fails
                      Case {Style::Currency, "5 / 0 =", "Error"}, Case {Style::Currency, "0 / 0 =", "Error"},
                      Case {Style::Currency, "5 + 0 = =", "5"},
                      // no number typed after the operation: the display stands in
                      Case {Style::Currency, "2 + =", "4"}, Case {Style::Currency, "5 / 0 = 7 + 1 =", "8"},
                      Case {Style::Currency, "1 / 3 =", "0,333333333333"},
                      Case {Style::Currency, "2 + 3 ± =", "-3"}, Case {Style::Currency, "1,5 * 2 =", "3"},
                      Case {Style::Currency, "1.5 * 2 =", "3"}, Case {Style::Currency, "7 + 8 C", "0"}));

// Here 2 + 3 is worked out when "*" is pressed, so the result is 5 * 4 = 20. In "10 - 3 ± 5" the
// operand grows from -3 to -35, and 10 + 35 is 45. In "2 + 3 = ± =" the 5 becomes -5 and the
// repeated + 3 gives -2. Division by zero shows "0" in this style, not "Error".
INSTANTIATE_TEST_SUITE_P(
    Converter, CalculatorEngineTest,
    ::testing::Values(Case {Style::Converter, "12 + 3 =", "15"}, Case {Style::Converter, "12 + 3 = =", "18"},
                      // an operation button carries out the pending one
                      Case {Style::Converter, "2 + 3 * 4 =", "20"}, Case {Style::Converter, "200 + 10 %", "20"},
                      Case {Style::Converter, "200 / 10 %", "4000"}, Case {Style::Converter, "12 / 0 =", "0"},
                      Case {Style::Converter, "2 + =", "4"}, Case {Style::Converter, "5 + 0 = =", "5"},
                      // the sign changed while typing, then more digits: the typed number counts
                      Case {Style::Converter, "10 - 3 ± 5 =", "45"}, Case {Style::Converter, "2 + 3 = ± =", "-2"},
                      Case {Style::Converter, "1 / 3 =", "0,333333333333"}));

TEST(CalculatorEngineHistory, ConverterWritesTheSumsIntoTheHistoryLine)
{
    CalculatorEngine calc(Style::Converter);
    press(calc, "12 + 3 =");
    EXPECT_EQ(calc.history(), QStringLiteral("12+3=15; "));
    press(calc, "=");
    EXPECT_EQ(calc.display(), QStringLiteral("18"));

    calc.reset();
    // The history marks the failed division with "?" in place of a result, and the outcome is what
    // tells the caller of it.
    EXPECT_EQ(press(calc, "12 / 0 ="), Outcome::DivideByZero);
    EXPECT_EQ(calc.history(), QStringLiteral("12/0=?; "));

    calc.reset();
    press(calc, "7 + *");
    EXPECT_EQ(calc.history(), QStringLiteral("7*")); // two buttons in a row: the last one counts

    calc.reset();
    // The "*" closes the pending sum in the history, and its result 5 opens the next entry.
    press(calc, "2 + 3 *");
    EXPECT_EQ(calc.history(), QStringLiteral("2+3=5; 5*"));
}

TEST(CalculatorEngineHistory, PercentLeavesTheAccumulator)
{
    CalculatorEngine calc(Style::Converter);
    press(calc, "200 + 10 %");
    // Only the display shows the 20; the accumulator still holds the 200 that was entered first.
    EXPECT_EQ(calc.accumulator(), 200);
    EXPECT_EQ(calc.history(), QStringLiteral("200+10%=20; "));
}

TEST(CalculatorEngineKeys, OnlyNumberCharactersAreTyped)
{
    CalculatorEngine calc(Style::Currency);
    EXPECT_FALSE(calc.type(u'a', 0, 0));
    // The minus is refused as a typed character, because the sign is changed through invert.
    EXPECT_FALSE(calc.type(u'-', 0, 0));
    EXPECT_TRUE(calc.type(u'4', 0, 1)); // a new number replaces the "0"
    EXPECT_TRUE(calc.type(u'2', 1, 0));
    EXPECT_EQ(calc.display(), QStringLiteral("42"));
    EXPECT_TRUE(calc.backspace(2, 0));
    EXPECT_EQ(calc.display(), QStringLiteral("4"));
    EXPECT_EQ(calc.history(), QStringLiteral("4"));
    // With the caret at the very start there is nothing in front of it to delete, so the call
    // reports false.
    EXPECT_FALSE(calc.backspace(0, 0));
}

TEST(CalculatorEngineKeys, DigitsTypedBeforeTheSignGoBehindIt)
{
    CalculatorEngine calc(Style::Converter);
    press(calc, "5 ±");
    // Position 0 lies in front of the minus. The digit is moved behind it, which turns "-5" into
    // "-35" and not into "3-5".
    calc.type(u'3', 0, 0);
    EXPECT_EQ(calc.display(), QStringLiteral("-35"));
}

TEST(CalculatorEngineKeys, AnOverflowShowsError)
{
    CalculatorEngine calc(Style::Converter);
    press(calc, "1");
    // The large number is set directly instead of being typed. No operand follows "*", so the
    // display stands in and 1E300 is multiplied by itself, far beyond the largest double of about
    // 1.8E308.
    calc.setDisplay(QStringLiteral("1E300"));
    press(calc, "* =");
    EXPECT_EQ(calc.display(), QStringLiteral("Error"));
    EXPECT_EQ(calc.accumulator(), 0);
}

} // namespace
