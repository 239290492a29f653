/*
 * Drives the calculator window through its converter, its key-driven display, its unit tabs and
 * its rates date, and checks the number it answers with. The fixture fills the rates through rows,
 * and open() runs a lambda on the window, optionally with two currency codes. After open()
 * returns, the tests read lastOk, lastOut and the message texts in answers. Some choices outlive a
 * window, so several tests open it twice. The table of unit conversions builds the form directly
 * and needs no fixture.
 */
#include "rules/calculator/frmCalculator.h"

#include "foundation/db/DbTypes.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/CalendarForm.h"
#include "support/CalculatorWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class frmCalculatorTest : public CalculatorWindowTest<frmCalculator>
{
protected:
    void SetUp() override
    {
        // rows belongs to the base, so the base is set up before any rate is added.
        CalculatorWindowTest::SetUp();
        rows.add(QStringLiteral("840"), QStringLiteral("Доллар США"), 90, 1, QStringLiteral("USD"));
        // The two numbers are the rate and the nominal: 30 for 10 units makes one euro worth 3.
        rows.add(QStringLiteral("978"), QStringLiteral("Евро"), 30, 10, QStringLiteral("EUR"));
        rows.add(QStringLiteral("036"), QStringLiteral("Австралийский доллар"), 50, 1, QStringLiteral("AUD"));
        rows.add(QStringLiteral("643"), QStringLiteral("Российский рубль"), 1, 1, QStringLiteral("RUB"));
        rows.add(QStringLiteral("000"), QStringLiteral("Без валюты"), 1, 1);
        rows.add(QStringLiteral("826"), QStringLiteral("Фунт стерлингов"), 0, 1); // no rate: not listed
        rows.add(QStringLiteral("392"), QStringLiteral("Иена"), 70, 100, QStringLiteral("JPY"), QStringLiteral("02"));
    }
    void TearDown() override
    {
        // The answerer is static and may hold a reference to a local of the finished test, so it
        // is cleared before the next one.
        CalendarForm::setAnswerer({});
        CalculatorWindowTest::TearDown();
    }
    void cancel(frmCalculator &f) override { f.cmdCancel_Click(); }
};

TEST_F(frmCalculatorTest, ConvertsTheSumAtRateAndNominal)
{
    open(
        [](frmCalculator &f) {
            ASSERT_EQ(f.currencies().size(), 4); // "000", no rate and the other workplace left out
            EXPECT_EQ(chosen(f.cmbCurrency[0]), QStringLiteral("Доллар США"));
            EXPECT_EQ(chosen(f.cmbCurrency[1]), QStringLiteral("Евро"));
            EXPECT_EQ(f.lblABR[1]->text(), QStringLiteral("EUR"));
            // The sum starts at 100: 100 × 90 ÷ (30 ÷ 10) = 3000.
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("3000"));
            // a nominal typed as 0 is taken as 1
            f.tZa[1]->setText(QStringLiteral("0"));
            EXPECT_EQ(f.tZa[1]->text(), QStringLiteral("1"));
            // With the nominal at 1 a euro costs 30, so 9000 ÷ 30 = 300.
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("300"));
            f.cmbCurrency[1]->setCurrentIndex(f.cmbCurrency[1]->findText(QStringLiteral("Российский рубль"), Qt::MatchStartsWith));
            // The label shows the Russian short form, not the "RUB" stored in the row.
            EXPECT_EQ(f.lblABR[1]->text(), QStringLiteral("РУБ"));
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("9000"));
            // The decimal sign is a comma: 0,333 × 90 = 29,97.
            f.tSumma[0]->setText(QStringLiteral("0,333"));
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("29,97"));
        },
        QStringLiteral("840"), QStringLiteral("978"));
}

TEST_F(frmCalculatorTest, RemembersTheCurrenciesBetweenOpenings)
{
    open([](frmCalculator &f) {
        f.cmbCurrency[0]->setCurrentIndex(f.cmbCurrency[0]->findText(QStringLiteral("Австралийский"), Qt::MatchStartsWith));
        f.cmbCurrency[1]->setCurrentIndex(f.cmbCurrency[1]->findText(QStringLiteral("Евро"), Qt::MatchStartsWith));
    });
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ЗАКЛАДКИ"));
    // What is kept is the currency code, not its name or its place in the list, so a changed list
    // still leads to the same currency.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("Пересчет валют: из валюты"), QString()),
              QStringLiteral("036"));
    open([](frmCalculator &f) {
        EXPECT_EQ(chosen(f.cmbCurrency[0]), QStringLiteral("Австралийский доллар"));
        EXPECT_EQ(chosen(f.cmbCurrency[1]), QStringLiteral("Евро"));
    });
    // codes handed in win over the remembered ones
    open([](frmCalculator &f) { EXPECT_EQ(chosen(f.cmbCurrency[0]), QStringLiteral("Доллар США")); },
         QStringLiteral("840"));
}

TEST_F(frmCalculatorTest, AListOfOnlyThePlaceholderHidesTheLists)
{
    // Only the "000" row stays, which leaves nothing to convert between.
    ASSERT_TRUE(rows.db().execute(QStringLiteral("DELETE FROM VAL_LOCAL WHERE KOD <> '000'")));
    open([](frmCalculator &f) {
        EXPECT_TRUE(f.cmbCurrency[0]->isHidden());
        EXPECT_TRUE(f.cmbCurrency[1]->isHidden());
    });
}

TEST_F(frmCalculatorTest, KeysOfTheWindow)
{
    open([&](frmCalculator &f) {
        // The window has to be shown, since the test later checks by isVisible() which Esc closes
        // it.
        f.show();
        f.tNumeric->setFocus();
        keys(f.tNumeric, "12+3");
        EXPECT_EQ(f.tSumma[0]->text(), QStringLiteral("100")); // only a result goes into the converter
        QTest::keyClick(f.tNumeric, Qt::Key_Return);
        EXPECT_EQ(f.tNumeric->text(), QStringLiteral("15"));
        EXPECT_EQ(f.lblHistory->text(), QStringLiteral("12+3=15; "));
        EXPECT_EQ(f.tSumma[0]->text(), QStringLiteral("15")); // the result goes on into the converter
        // the operation keys work wherever the focus is
        keys(f.tZa[0], "=");
        EXPECT_EQ(f.tNumeric->text(), QStringLiteral("18"));
        // A letter in the display is refused and leaves the result as it was.
        keys(f.tNumeric, "a");
        EXPECT_EQ(f.tNumeric->text(), QStringLiteral("18"));
        QTest::keyClick(f.tNumeric, Qt::Key_Escape); // Esc in the display resets
        EXPECT_EQ(f.tNumeric->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.isVisible());
        // Dividing by zero resets the display, writes "?" as the result into the history and shows
        // the message checked after the window is closed.
        keys(f.tNumeric, "12/0=");
        EXPECT_EQ(f.tNumeric->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.lblHistory->text().endsWith(QStringLiteral("0=?; ")));
        // With a number in the display, the next Esc shows that it closes the window from another
        // box and does not reset first.
        keys(f.tNumeric, "7");
        QTest::keyClick(f.tSumma[0], Qt::Key_Escape); // elsewhere Esc closes
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Нельзя делить на ноль")});
    // Closing by Esc counts as a cancel.
    EXPECT_FALSE(lastOk);
}

TEST_F(frmCalculatorTest, NumberBoxesTakeOnlyNumbers)
{
    open([&](frmCalculator &f) {
        f.show();
        f.tUnitCount[0]->setFocus();
        f.tUnitCount[0]->setText(QStringLiteral("0"));
        keys(f.tUnitCount[0], "2x5");
        EXPECT_EQ(f.tUnitCount[0]->text(), QStringLiteral("25")); // the 0 was replaced, the letter refused
    });
}

TEST_F(frmCalculatorTest, OkAnswersTheAreaUsedLast)
{
    open([](frmCalculator &f) {
        f.tNumeric->setFocus();
        keys(f.tNumeric, "6*7=");
        // The slot is called directly, because the button is hidden when no document window is
        // open.
        f.cmdOK_Click();
    });
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(lastOut, 42);
    // Nothing is typed here. Opened with two codes, the window answers with the converter's sum,
    // 3000.
    open([](frmCalculator &f) { f.cmdOK_Click(); }, QStringLiteral("840"), QStringLiteral("978"));
    EXPECT_EQ(lastOut, 3000);
    open([](frmCalculator &f) {
        // Each unit tab has its own pair of boxes: 0 and 1 on the first tab, 2 (from) and 3 (to)
        // on this one. 1,5 tonnes give 1500 kilograms.
        f.TabUnits->setCurrentIndex(1);
        f.cmbUnit[2]->setCurrentIndex(2); // Тонна
        f.cmbUnit[3]->setCurrentIndex(1); // Килограмм
        f.tUnitCount[2]->setText(QStringLiteral("1,5"));
        f.cmdOK_Click();
    });
    EXPECT_EQ(lastOut, 1500);
}

// A result goes on into the converter, yet the display stays the area used last.
TEST_F(frmCalculatorTest, OkAfterAResultAnswersTheDisplayNotTheConvertedSum)
{
    open(
        [](frmCalculator &f) {
            keys(f.tNumeric, "6*7=");
            // The result 42 is converted at once, 42 × 90 ÷ 3 = 1260. That change comes from the
            // window and not from the user, so it must not make the converter the area used last.
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("1260"));
            f.cmdOK_Click();
        },
        QStringLiteral("840"), QStringLiteral("978"));
    EXPECT_EQ(lastOut, 42);
}

TEST_F(frmCalculatorTest, OkIsHiddenWithoutADocumentWindow)
{
    open([](frmCalculator &f) { EXPECT_TRUE(f.cmdOK->isHidden()); });
}

TEST_F(frmCalculatorTest, AnotherRatesDateTakesTheArchiveRates)
{
    rows.archive(QStringLiteral("840"), QDate(2026, 12, 12), 80, 1); // a Saturday, answers for the Monday
    // The older Friday row must lose to the Saturday one, so 80 is expected and not 79.
    rows.archive(QStringLiteral("840"), QDate(2026, 12, 11), 79, 1);
    rows.archive(QStringLiteral("978"), QDate(2026, 12, 12), 40, 10);
    QString day = QStringLiteral("14.12.26");
    // day is captured by reference, so assigning it later changes what the next calendar answers.
    CalendarForm::setAnswerer([&day](CalendarForm &c) { c.DateResult = day; });
    open(
        [&](frmCalculator &f) {
            f.cmdChangeCurrencyDate_Click();
            EXPECT_EQ(f.lblCurrencyDate->text(), QStringLiteral("14.12.2026"));
            EXPECT_EQ(f.tCours[0]->text(), QStringLiteral("80"));
            // Both archive rates are in use: 100 × 80 ÷ (40 ÷ 10) = 2000.
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("2000"));
            EXPECT_EQ(f.currencies().at(f.cmbCurrency[0]->findText(QStringLiteral("Австралийский"), Qt::MatchStartsWith)).rate,
                      1); // no archive row: 1 for 1
            // The archive has nothing for this day, so the date shown before stays and a message
            // is raised.
            day = QStringLiteral("01.12.26");
            f.cmdChangeCurrencyDate_Click();
            EXPECT_EQ(f.lblCurrencyDate->text(), QStringLiteral("14.12.2026"));
        },
        QStringLiteral("840"), QStringLiteral("978"));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("В архиве не найдены курсы валют на выбранную дату.")});
}

// One call of RecalcUnit. from and to are places in the unit list of the group, where group 0 is
// length, 1 weight and 2 volume. decimals is the number of digits to round to, and -1 switches
// that rounding off.
struct UnitCase
{
    int group;
    int from;
    int to;
    double value;
    int decimals;
    double expected;
};

TEST(CalculatorUnitsTest, ConvertsBetweenUnits)
{
    // The set of sizes depends on the pair of units and not on the group alone: in group 2 one row
    // goes through metric sizes and another through US sizes.
    const UnitCase cases[] = {
        {0, 6, 3, 1, 5, 63360},       // Миля -> Дюйм, British sizes
        {1, 5, 4, 1, 5, 16},          // Фунт -> Унция, British sizes
        {2, 10, 5, 1, 5, 6.66143},    // Галлон (США) -> Пинта (Британия), metric sizes
        {1, 3, 1, 1, 5, 1000},        // Метрическая тонна -> Килограмм
        {1, 3, 2, 1, 5, 1},           // Метрическая тонна -> Тонна
        {2, 10, 4, 1, 5, 128},        // Галлон (США) -> Жидкая унция (США), US sizes
        {0, 0, 3, 1, -1, 39.37007874}, // no rounding: 9 decimals
        {0, 0, 9, 1, 5, 0},           // a place with no unit
        {0, 0, 2, 0, 5, 0},
    };
    // Converting and naming units need neither a shown window nor rates, so the form is built
    // without open().
    frmCalculator form;
    for (const UnitCase &c : cases)
        EXPECT_DOUBLE_EQ(form.RecalcUnit(c.group, c.value, c.from, c.to, c.decimals), c.expected)
            << c.group << ":" << c.from << "->" << c.to;
    EXPECT_EQ(form.UnitName(1, 3), QStringLiteral("Метрическая тонна"));
    // A place without a unit has an empty name, just as converting to one gives 0.
    EXPECT_EQ(form.UnitName(1, 7), QString());
}

TEST_F(frmCalculatorTest, UnitTabRoundsAsTold)
{
    open([](frmCalculator &f) {
        f.cmbUnit[1]->setCurrentIndex(3); // Метр -> Дюйм
        // Text that is no number falls back to 5 decimals, which the rounded 39,37008 below relies
        // on.
        f.tUnitRound[0]->setText(QStringLiteral("ab"));
        f.tUnitCount[0]->setText(QStringLiteral("1"));
        EXPECT_EQ(f.tUnitRound[0]->text(), QStringLiteral("5"));
        EXPECT_EQ(f.tUnitCount[1]->text(), QStringLiteral("39,37008"));
        f.chkUnitRound[0]->setChecked(false);
        EXPECT_FALSE(f.tUnitRound[0]->isEnabled());
        // Switching the rounding off recalculates at once, without a new entry.
        EXPECT_EQ(f.tUnitCount[1]->text(), QStringLiteral("39,37007874"));
        // A point is turned into the decimal comma.
        f.tUnitCount[0]->setText(QStringLiteral("1.5"));
        EXPECT_EQ(f.tUnitCount[0]->text(), QStringLiteral("1,5"));
    });
    open([](frmCalculator &f) {
        EXPECT_FALSE(f.chkUnitRound[0]->isChecked()); // remembered
        // The setting is kept for each tab separately, so the second tab still rounds.
        EXPECT_TRUE(f.chkUnitRound[1]->isChecked());
    });
}

} // namespace
