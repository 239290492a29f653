/*
 * Drives the totals confirmation dialog without a user: an answerer set on FormGetTotals receives
 * the dialog, edits its two boxes and presses a button. ConfirmTotals then returns the number of
 * that button and writes the boxes back through its two arguments only after a Yes, so the tests
 * look at the fixture's places and value afterwards. The answerer and the decimal separator
 * outlive a single dialog, which is why TearDown puts both back.
 */
#include "rules/totals/FormGetTotals.h"

#include "foundation/text/mdlDecimalInString.h"

#include "support/ScriptedAnswerer.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

class FormGetTotalsTest : public ::testing::Test
{
protected:
    void SetUp() override { mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(",")); }
    void TearDown() override
    {
        FormGetTotals::setAnswerer({});
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
    }

    // The dialog over 12 places and 1500.5, answered by answer.
    int confirm(const std::function<void(FormGetTotals &)> &answer)
    {
        FormGetTotals::setAnswerer(answer);
        return mdlEditAuto::ConfirmTotals(places, value);
    }

    double places = 12;
    double value = 1500.5;
    ScriptedAnswerer answers;
};

TEST_F(FormGetTotalsTest, YesTakesTheEditedNumbersWithEitherSeparator)
{
    QString shown[2];
    const int result = confirm([&](FormGetTotals &f) {
        shown[0] = f.TextTotal[0]->text();
        shown[1] = f.TextTotal[1]->text();
        f.TextTotal[0]->setText(QStringLiteral("14.5"));
        f.TextTotal[1]->setText(QStringLiteral("1600,25"));
        f.CmdOK->click();
    });
    EXPECT_EQ(result, 6);
    EXPECT_EQ(shown[0], QStringLiteral("12"));
    // The separator set in SetUp decides this text: 1500.5 is shown with a comma.
    EXPECT_EQ(shown[1], QStringLiteral("1500,5"));
    // One number was typed with a point and the other with a comma; both are read although the
    // locale separator is the comma.
    EXPECT_DOUBLE_EQ(places, 14.5);
    EXPECT_DOUBLE_EQ(value, 1600.25);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(FormGetTotalsTest, NoAndCancelLeaveTheGivenValues)
{
    const std::function<void(FormGetTotals &)> pressNo = [](FormGetTotals &f) {
        f.TextTotal[0]->setText(QStringLiteral("99"));
        f.cmdNo->click();
    };
    EXPECT_EQ(confirm(pressNo), 7);
    EXPECT_DOUBLE_EQ(places, 12);
    const std::function<void(FormGetTotals &)> pressCancel = [](FormGetTotals &f) {
        f.TextTotal[1]->setText(QStringLiteral("1"));
        f.CmdCancel->click();
    };
    EXPECT_EQ(confirm(pressCancel), 2);
    EXPECT_DOUBLE_EQ(value, 1500.5);
    EXPECT_EQ(confirm([](FormGetTotals &f) { f.reject(); }), 2); // closed by its window button
}

TEST_F(FormGetTotalsTest, AValueThatIsNoNumberIsRefusedAndTheDialogStaysOpen)
{
    bool stayedOpen = false;
    const int result = confirm([&](FormGetTotals &f) {
        f.TextTotal[1]->setText(QStringLiteral("12,3,4"));
        f.CmdOK->click();
        // QDialog::result() is 0 until the dialog finishes, and 2 is the cancel answer, so the
        // refused text has neither closed the dialog nor recorded a Yes.
        stayedOpen = f.result() == 0 && f.DlgResult == 2;
        f.TextTotal[1]->setText(QString());
        f.CmdOK->click(); // an empty box is no number either
        f.TextTotal[1]->setText(QStringLiteral("1e999"));
        f.CmdOK->click(); // nor one beyond any double
        f.TextTotal[1]->setText(QStringLiteral("7"));
        f.CmdOK->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, 6);
    EXPECT_DOUBLE_EQ(value, 7);
    // One message for each refused text: 12,3,4, the empty box and 1e999. The final 7 adds none.
    ASSERT_EQ(answers.shown().size(), 3);
    EXPECT_EQ(answers.texts().first(), QStringLiteral("Введено некорректное значение"));
    // The mask keeps only the icon bits of the message style, so the buttons in the lower bits
    // don't affect the comparison.
    EXPECT_EQ(answers.shown().first().style & 0x70, 48); // a warning
}

} // namespace
