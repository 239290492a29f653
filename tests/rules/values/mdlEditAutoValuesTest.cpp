/*
 * Checks how weights and money values are rounded, both as plain numbers and as text in an edit
 * box. The weight tests share a fixture that switches the global rounding setting on, and single
 * tests switch it off to see that values then pass through untouched. A flag chooses between a
 * fine and a coarse rule, and a declaration date can supply that flag. Input that cannot be
 * rounded has to end in one shown message that names the routine, with no pending error left
 * behind.
 */
#include "rules/values/mdlEditAutoValues.h"

#include "rules/expenses/ExpensesHome.h"

#include "shell/settings/UtilitiesSettings.h"

#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/BoundBoxes.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDate>
#include <QLineEdit>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

class WeightRounding : public ::testing::Test
{
protected:
    void SetUp() override { gRoundWeight = true; }
    void TearDown() override { gRoundWeight = m_saved; }

private:
    // Member initialisers run before SetUp, so this holds the setting as it was before the fixture
    // forced it on. Moving the read into SetUp after the assignment would make TearDown restore
    // the wrong value.
    bool m_saved = gRoundWeight;
};

TEST_F(WeightRounding, FollowsTheRulesOfEitherSideOfTheCustomsUnion)
{
    // The fine rule keeps three decimals for 12.3456, giving 12.346, but six for a tiny weight, so
    // 0.0004567 becomes 0.000457 instead of vanishing. The coarse rule gives whole numbers above
    // one and three decimals below it: 12.5 becomes 13, 0.4567 becomes 0.457 and 0.0004567 becomes
    // 0. The pair 2.5 to 3 rules out rounding halves to the even neighbour.
    struct Case
    {
        double weight;
        bool fine;
        double expected;
    } cases[] = {
        {0.0004567, true, 0.000457}, {12.3456, true, 12.346},  {0.001, true, 0.001},  {0.0014, true, 0.001},
        {12.5, false, 13},           {0.4567, false, 0.457},   {1, false, 1},         {1.0004, false, 1},
        {2.5, false, 3},             {0.0004567, false, 0},    {1234.5678, true, 1234.568},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(mdlEditAuto::RoundWeightValue(c.weight, c.fine), c.expected)
            << c.weight << (c.fine ? " fine" : " coarse");
}

TEST_F(WeightRounding, LeavesEveryWeightAloneWhenTheSettingIsOff)
{
    gRoundWeight = false;
    EXPECT_DOUBLE_EQ(mdlEditAuto::RoundWeightValue(12.3456789, true), 12.3456789);
    EXPECT_DOUBLE_EQ(mdlEditAuto::RoundWeightValue(12.5, false), 12.5);
}

TEST_F(WeightRounding, AWeightThatIsNoNumberIsReportedUnderItsPlaceAndGivesZero)
{
    ScriptedAnswerer answers;
    // Infinity stands in for a failed calculation: the caller gets 0 and goes on, and the user
    // sees the message.
    EXPECT_EQ(mdlEditAuto::RoundWeightValue(std::numeric_limits<double>::infinity(), true), 0);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("RoundWeightValue")));
    EXPECT_FALSE(PendingError::isSet());
}

// A goods weight is rounded finely from the customs union's rules of 1 July 2011 on.
TEST_F(WeightRounding, AGoodsWeightIsRoundedByTheRuleOfItsDeclarationDate)
{
    // Chains the two calls so that the date alone decides the rule, as 0.0004567 shows by giving
    // 0.000457 on the first day and 0 on the day before.
    const auto round = [](double weight, const QDate &date) {
        return mdlEditAuto::RoundWeightValue(weight, mdlEditAuto::IsCU2011Date(date));
    };
    EXPECT_DOUBLE_EQ(round(0.0004567, QDate(2011, 7, 1)), 0.000457);
    EXPECT_DOUBLE_EQ(round(0.0004567, QDate(2011, 6, 30)), 0);
    EXPECT_DOUBLE_EQ(round(12.5, QDate(2011, 6, 30)), 13);
    EXPECT_DOUBLE_EQ(round(12.5, QDate(2026, 12, 21)), 12.5);
    EXPECT_TRUE(mdlEditAuto::IsCU2011Date(QDate(2011, 7, 1)));
    EXPECT_FALSE(mdlEditAuto::IsCU2011Date(QDate(2011, 6, 30)));
}

TEST_F(WeightRounding, AWeightBoxIsRoundedWhenTheUserChangedItAndAnUnreadableTextStays)
{
    // The texts below use a comma, so the separator is fixed here and does not depend on the
    // locale of the machine.
    mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
    const auto leave = mdlEditAuto::CheckRoundWeightControl;
    QLineEdit box;
    struct Case
    {
        const char *text;
        bool changed;
        bool fine;
        const char *expected;
    } cases[] = {
        {"12,5", true, false, "13"},         {"12,3456", true, true, "12,346"}, {"12,5", false, false, "12,5"},
        {"", true, true, ""},                {"0,0004567", true, true, "0,000457"},
    };
    for (const Case &c : cases) {
        box.setText(QString::fromUtf8(c.text));
        // The mark is set after the text, so that each case starts with exactly the state it
        // names, whatever setText did to it. Without the mark "12,5" stays as typed, even under
        // the coarse rule that would make it 13.
        BoundBoxes::setChanged(&box, c.changed);
        leave(&box, c.fine);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.expected)) << c.text;
    }
    ScriptedAnswerer answers;
    // The unit after the number makes the text unreadable as a decimal. It must stay in the box
    // for the user to correct.
    box.setText(QStringLiteral("12 кг"));
    BoundBoxes::setChanged(&box, true);
    leave(&box, true);
    EXPECT_EQ(box.text(), QStringLiteral("12 кг"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("CheckRoundWeightControl")));
    EXPECT_FALSE(PendingError::isSet());
    gRoundWeight = false;
    box.setText(QStringLiteral("12,5"));
    mdlEditAuto::RoundWeightControl(&box, false);
    EXPECT_EQ(box.text(), QStringLiteral("12,5"));
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
}

TEST(ValueRounding, CustomsAndInvoiceValuesGoToTwoDecimalsHalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(mdlEditAuto::CustCostRound(2.345), 2.35);
    EXPECT_DOUBLE_EQ(mdlEditAuto::CustCostRound(-2.345), -2.35);
    // The nearest double to 2.675 lies slightly below it, so plain scaling and rounding could end
    // at 2.67. The expected 2.68 demands rounding by the decimal value.
    EXPECT_DOUBLE_EQ(mdlEditAuto::FactCostRound(2.675), 2.68);
}

// The document currency and the US dollar stand at 90 roubles: box 45 of an
// invoice amount and box 46 of a customs value, each converted and then rounded.
TEST(ValueRounding, AValueOfIsTheConversionRoundedAsItsBoxIs)
{
    ExpensesHome home;
    // 1.2345 times 90 is 111.105, which goes up to 111.11; the negative amount mirrors it, away
    // from zero.
    EXPECT_DOUBLE_EQ(mdlEditAuto::CustCostOf(1.2345), 111.11);
    EXPECT_DOUBLE_EQ(mdlEditAuto::CustCostOf(-1.2345), -111.11);
    // 135 divided by 90 is 1.5 and becomes 2, while 1000 divided by 90 is 11.11 and becomes 11:
    // this value is kept in whole units.
    EXPECT_DOUBLE_EQ(mdlEditAuto::StatCostOf(135), 2);
    EXPECT_DOUBLE_EQ(mdlEditAuto::StatCostOf(1000), 11);
}

} // namespace
