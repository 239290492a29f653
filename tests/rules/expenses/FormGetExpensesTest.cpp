/*
 * Drives the expenses dialog without a user. An answerer set beforehand receives the form, checks
 * and edits its widgets and clicks OK or Cancel; ShowDialog then returns, and the test looks at
 * what reached the record. The form's arrays are indexed by expense: 0 is Transport, 1 Loading, 2
 * Insurance and 3 AfterBound. Questions the form asks go to the scripted answers of the currency
 * home, which have to be queued before the step that asks.
 */
#include "rules/expenses/FormGetExpenses.h"

#include "rules/expenses/ExpensesHome.h"
#include "rules/expenses/clsExtraExpenses.h"

#include "reference/currency/ValutaForm.h"

#include "foundation/db/Recordset.h"
#include "foundation/ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

class FormGetExpensesTest : public ::testing::Test
{
protected:
    // The answerers are static and would outlive the test, along with lambdas that hold references
    // to its local variables.
    void TearDown() override
    {
        FormGetExpenses::setAnswerer({});
        ValutaForm::setAnswerer({});
    }
    // The goods list's call: mode selection, the given disabled modes, no check box.
    bool show(const std::function<void(FormGetExpenses &)> &answer, const QString &disabled = QString())
    {
        FormGetExpenses::setAnswerer(answer);
        // True after OK, false after Cancel.
        return expenses.ShowDialog(true, disabled, false);
    }

    // Must stay above expenses: members are built in the order of declaration, and the record
    // takes the document currency that ExpensesHome sets.
    ExpensesHome home;
    clsExtraExpenses expenses;
};

TEST_F(FormGetExpensesTest, TheGoodsListOpensItWithFourEmptyRowsAndInvoiceValueSelected)
{
    expenses.ExpMode = 2;
    const bool ok = show([](FormGetExpenses &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Распределить расходы по товарам"));
        for (int i = 0; i < FormGetExpenses::Rows; ++i) {
            EXPECT_EQ(f.TextExpenses[i]->text(), QStringLiteral("0"));
            EXPECT_EQ(f.TextAbbr[i]->text(), QStringLiteral("USD"));
            EXPECT_TRUE(f.chkInclude[i]->isChecked());
        }
        for (QRadioButton *option : f.optExpMode)
            EXPECT_FALSE(option->isHidden());
        // The option's index is the mode's number, so ExpMode 2 checks the third option.
        EXPECT_TRUE(f.optExpMode[2]->isChecked());
        EXPECT_TRUE(f.chkCheckAfterDistr->isHidden());
        // Typed with a point although the separator in force is a comma; it must still be read as
        // 12.5.
        f.TextExpenses[0]->setText(QStringLiteral("12.5"));
        f.optExpMode[0]->setChecked(true);
        f.CmdOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(expenses.Transport, 12.5);
    EXPECT_EQ(expenses.ExpMode, 0);
    EXPECT_TRUE(home.currencies.answers.shown().isEmpty());
}

TEST_F(FormGetExpensesTest, ADisabledModeIsHiddenAndTheOptionsBelowMoveUp)
{
    // The sizes with all three options shown are measured first and serve as the base for the
    // shifts checked in the second call.
    int fullHeight = 0;
    int fullFrame = 0;
    int lastOptionTop = 0;
    show([&](FormGetExpenses &f) {
        fullHeight = f.height();
        fullFrame = f.FrameExpMode->height();
        lastOptionTop = f.optExpMode[2]->y();
        f.CmdCancel->click();
    });
    expenses.ExpMode = 1; // names the hidden option: the first one shown is taken
    expenses.bExcludeLoading = true;
    // The disabled modes are given as text by their numbers: "1" takes away the option of ExpMode
    // 1 and leaves 0 and 2.
    const bool ok = show(
        [&](FormGetExpenses &f) {
            // The hidden option frees 255 + 35 twips, converted to pixels in one go; the option
            // below, the frame and the window all shrink or move by this same amount.
            const int lost = Twips::toPixels(255 + 35);
            EXPECT_TRUE(f.optExpMode[1]->isHidden());
            EXPECT_FALSE(f.optExpMode[1]->isEnabled());
            EXPECT_EQ(f.optExpMode[2]->y(), lastOptionTop - lost);
            EXPECT_EQ(f.FrameExpMode->height(), fullFrame - lost);
            EXPECT_NEAR(f.height(), fullHeight - lost, 1);
            EXPECT_TRUE(f.optExpMode[0]->isChecked());
            EXPECT_FALSE(f.chkInclude[1]->isChecked());
            f.CmdOK->click();
        },
        QStringLiteral("1"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(expenses.ExpMode, 0);
    EXPECT_TRUE(expenses.bExcludeLoading); // the record's exclusion is kept
}

TEST_F(FormGetExpensesTest, OkTakesAmountsCodesAndIncludeBoxesCancelNothing)
{
    expenses.Loading = 7;
    expenses.Insurance = 3;
    expenses.bExcludeAfterBound = true;
    expenses.ExpMode = 2;
    // Both runs make the same edits, so the button alone decides: Cancel has to leave the record
    // as it was, OK has to take everything.
    const auto edit = [](FormGetExpenses &f) {
        EXPECT_FALSE(f.chkInclude[3]->isChecked()); // the record's flag
        EXPECT_FALSE(f.TextExpenses[3]->isEnabled());
        f.TextExpenses[1]->clear();                 // an emptied amount keeps its value
        // Text that is no number leaves the amount at 3, while ApplyCurrency below still changes
        // the currency code of this row.
        f.TextExpenses[2]->setText(QStringLiteral("абв"));
        f.chkInclude[0]->setChecked(false);
        f.chkInclude[1]->setCheckState(Qt::PartiallyChecked); // greyed counts as included
        f.chkInclude[3]->setChecked(true);
        // An amount can be edited only while its row is included; the field follows the box at
        // once, before OK.
        EXPECT_FALSE(f.TextExpenses[0]->isEnabled());
        EXPECT_TRUE(f.TextExpenses[3]->isEnabled());
        f.ApplyCurrency(2, QStringLiteral("978"));
    };
    EXPECT_FALSE(show([&](FormGetExpenses &f) {
        edit(f);
        f.CmdCancel->click();
    }));
    EXPECT_TRUE(expenses.bExcludeAfterBound);
    EXPECT_EQ(expenses.CurrencyCodeInsurance, QStringLiteral("840"));
    EXPECT_TRUE(show([&](FormGetExpenses &f) {
        edit(f);
        f.CmdOK->click();
    }));
    EXPECT_DOUBLE_EQ(expenses.Loading, 7);
    EXPECT_DOUBLE_EQ(expenses.Insurance, 3);
    EXPECT_EQ(expenses.CurrencyCodeInsurance, QStringLiteral("978"));
    // The flags are the reverse of the boxes: the box cleared in row 0 becomes bExcludeTransport,
    // and the one checked in row 3 clears bExcludeAfterBound.
    EXPECT_TRUE(expenses.bExcludeTransport);
    EXPECT_FALSE(expenses.bExcludeLoading);
    EXPECT_FALSE(expenses.bExcludeAfterBound);
}

TEST_F(FormGetExpensesTest, ChangingARowsCurrencyOffersToRecalculateItsAmount)
{
    expenses.Transport = 100;
    expenses.CurrencyCodeTransport = QStringLiteral("840"); // 90 roubles
    ScriptedAnswerer &answers = home.currencies.answers;
    show([&](FormGetExpenses &f) {
        f.ApplyCurrency(0, QStringLiteral("840")); // the code it has: nothing
        f.ApplyCurrency(1, QStringLiteral("978")); // amount 0: nothing asked
        EXPECT_EQ(f.TextAbbr[1]->text(), QStringLiteral("EUR"));
        EXPECT_TRUE(answers.shown().isEmpty());
        // No changes the currency and keeps the figure: 100 dollars become 100 roubles.
        answers.push(MessageSeam::No);
        f.ApplyCurrency(0, QStringLiteral("643"));
        EXPECT_EQ(f.TextExpenses[0]->text(), QStringLiteral("100"));
        EXPECT_EQ(f.TextAbbr[0]->text(), QStringLiteral("РУБ"));
        EXPECT_EQ(f.RowCurrency(0).Code(), QStringLiteral("643"));
        // The amount is not zero, so the way back asks as well; No again leaves 100, now in
        // dollars, as the start of the recalculation below.
        answers.push(MessageSeam::No);
        f.ApplyCurrency(0, QStringLiteral("840")); // back to dollars
        answers.push(MessageSeam::Yes);
        f.ApplyCurrency(0, QStringLiteral("978")); // 100 at 90 into euros at 100
        // 100 * 90 / 100 = 90, written with two decimals and the separator set by ExpensesHome.
        EXPECT_EQ(f.TextExpenses[0]->text(), QStringLiteral("90,00"));
        f.CmdOK->click();
    });
    // Five calls lead to three questions: the unchanged code and the row with amount 0 asked
    // nothing.
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Пересчитать сумму из USD в РУБ ?"),
                                             QStringLiteral("Пересчитать сумму из РУБ в USD ?"),
                                             QStringLiteral("Пересчитать сумму из USD в EUR ?")}));
    EXPECT_DOUBLE_EQ(expenses.Transport, 90);
    EXPECT_EQ(expenses.CurrencyCodeTransport, QStringLiteral("978"));
}

TEST_F(FormGetExpensesTest, F4OrTheRightButtonOnTheLetterCodeChoosesTheCurrencyInTheCurrencyWindow)
{
    int opened = 0;
    // Plays the user in the currency window by moving to the euro and confirming. The counter
    // tells a window that was never opened from one that was opened and changed nothing.
    ValutaForm::setAnswerer([&](ValutaForm &form) {
        ++opened;
        form.data().recordset->findFirst(QStringLiteral("KOD='978'"));
        form.Confirm();
    });
    ScriptedAnswerer &answers = home.currencies.answers;
    show([&](FormGetExpenses &f) {
        // F4 opens the window without a question; the right button asks first.
        QTest::keyClick(f.TextAbbr[3], Qt::Key_F4);
        EXPECT_EQ(f.TextAbbr[3]->text(), QStringLiteral("EUR"));
        // After No the window stays closed, so opened is still 1 from the F4 key.
        answers.push(MessageSeam::No);
        QTest::mouseClick(f.TextAbbr[1], Qt::RightButton);
        EXPECT_EQ(opened, 1);
        answers.push(MessageSeam::Yes);
        QTest::mouseClick(f.TextAbbr[1], Qt::RightButton);
        EXPECT_EQ(opened, 2);
        EXPECT_TRUE(f.TextAbbr[1]->isEnabled());
        EXPECT_EQ(f.TextAbbr[1]->text(), QStringLiteral("EUR"));
        f.CmdOK->click();
    });
    // One question for each right click and none for F4. The amounts of both rows are 0, so no
    // recalculation is offered either.
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Изменить валюту?"), QStringLiteral("Изменить валюту?")}));
    EXPECT_EQ(expenses.CurrencyCodeAfterBound, QStringLiteral("978"));
    EXPECT_EQ(expenses.CurrencyCodeLoading, QStringLiteral("978"));
}

TEST_F(FormGetExpensesTest, WithoutModeSelectionTheFramesGoAndTheModeIsZero)
{
    expenses.ExpMode = 2;
    int height = 0;
    FormGetExpenses::setAnswerer([&](FormGetExpenses &f) {
        EXPECT_TRUE(f.FrameExpMode->isHidden());
        EXPECT_TRUE(f.FrameInclude->isHidden());
        EXPECT_FALSE(f.chkCheckAfterDistr->isHidden());
        height = f.height();
        f.chkCheckAfterDistr->setChecked(true);
        f.CmdOK->click();
    });
    // The reverse of show(): no mode selection, but with the check box.
    EXPECT_TRUE(expenses.ShowDialog(false, QString(), true));
    // The 2 set before the call does not survive: OK without a mode selection writes mode 0.
    EXPECT_EQ(expenses.ExpMode, 0);
    // the check box is kept for the next time
    FormGetExpenses::setAnswerer([](FormGetExpenses &f) {
        EXPECT_TRUE(f.chkCheckAfterDistr->isChecked());
        f.CmdCancel->click();
    });
    expenses.ShowDialog(false, QString(), true);
    // with the mode frames shown the same dialog is taller
    int fullHeight = 0;
    FormGetExpenses::setAnswerer([&](FormGetExpenses &f) {
        fullHeight = f.height();
        f.CmdCancel->click();
    });
    // The check box is shown in this call too, so the difference in height comes from the mode
    // frames.
    expenses.ShowDialog(true, QString(), true);
    EXPECT_GT(height, 0);
    EXPECT_LT(height, fullHeight);
}

} // namespace
