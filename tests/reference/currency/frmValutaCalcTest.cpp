/*
 * Opens the currency calculator over a small list of rates and works its fields as a user would.
 * SetUp fills the list; open shows the window with the two given codes, runs the callback inside
 * it and leaves the outcome in lastOk and lastOut. The starting sum is 100, and a result is the
 * sum times the first side's rate per unit, divided by the second side's.
 */
#include "reference/currency/frmValutaCalc.h"

#include "support/CalculatorWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class frmValutaCalcTest : public CalculatorWindowTest<frmValutaCalc>
{
protected:
    // The base SetUp goes first, because rows belongs to the base class.
    void SetUp() override
    {
        CalculatorWindowTest::SetUp();
        rows.add(QStringLiteral("840"), QStringLiteral("Доллар США"), 50, 1, QStringLiteral("USD"));
        rows.add(QStringLiteral("978"), QStringLiteral("Евро"), 60, 0, QStringLiteral("EUR")); // nominal 0 read as 1
        rows.add(QStringLiteral("036"), QStringLiteral("Австралийский доллар"), 2500, 100, QStringLiteral("AUD"));
        rows.add(QStringLiteral("000"), QStringLiteral("Без валюты"), 1, 1);
        rows.add(QStringLiteral("826"), QStringLiteral("Фунт стерлингов"), DbTypes::null(), 1);
    }
    // Button 0 leaves without a result, button 1 accepts the converted sum.
    void cancel(frmValutaCalc &f) override { f.Command1_Click(0); }

    // Characters as a keyboard sends them, Cyrillic ones too.
    static void typeInto(QWidget *w, const QString &text)
    {
        // The letter travels in the event's text, so the key code can stay unknown. sendEvent
        // delivers at once, which lets the event live on the stack.
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
};

TEST_F(frmValutaCalcTest, ConvertsAtRatePerNominal)
{
    open(
        [](frmValutaCalc &f) {
            ASSERT_EQ(f.currencies().size(), 3); // the placeholder and the row without a rate left out
            EXPECT_EQ(chosen(f.Combo1[0]), QStringLiteral("Австралийский доллар"));
            EXPECT_EQ(f.lblABR[0]->text(), QStringLiteral("AUD"));
            // 2500 per 100 is 25 roubles a unit, so 100 × 25 / 50 = 50,00.
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("50,00"));
            // The rate then counts as 2500 a unit: 100 × 2500 / 50 = 5000,00.
            f.tZa[0]->setText(QStringLiteral("0")); // a nominal of 0 leaves the rate undivided
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("5000,00"));
            f.tZa[0]->setText(QStringLiteral("100"));
            f.tCours[1]->clear(); // while the rate is retyped the side counts 1 rouble
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("2500,00"));
            // A decimal point is accepted in the rate: 100 × 25 / 12.5 = 200,00.
            f.tCours[1]->setText(QStringLiteral("12.5"));
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("200,00"));
            // Choosing a currency replaces the typed rate with the listed one: 100 × 25 / 60 =
            // 41,67.
            f.Combo1[1]->setCurrentIndex(f.Combo1[1]->findText(QStringLiteral("Евро"), Qt::MatchStartsWith));
            EXPECT_EQ(f.tZa[1]->text(), QStringLiteral("1"));
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("41,67"));
            f.Command1_Click(1);
        },
        QStringLiteral("036"), QStringLiteral("840"));
    EXPECT_TRUE(lastOk);
    // The caller gets the sum rounded as shown, not 41.666….
    EXPECT_DOUBLE_EQ(lastOut, 41.67);
}

TEST_F(frmValutaCalcTest, TheRememberedCurrenciesWinOverTheGivenOnes)
{
    // This first window only leaves a choice behind. The second is given 840 for both sides and
    // must open on the remembered pair instead.
    open([](frmValutaCalc &f) {
        f.Combo1[0]->setCurrentIndex(f.Combo1[0]->findText(QStringLiteral("Евро"), Qt::MatchStartsWith));
        f.Combo1[1]->setCurrentIndex(f.Combo1[1]->findText(QStringLiteral("Австралийский"), Qt::MatchStartsWith));
    });
    open(
        [](frmValutaCalc &f) {
            EXPECT_EQ(chosen(f.Combo1[0]), QStringLiteral("Евро"));
            EXPECT_EQ(chosen(f.Combo1[1]), QStringLiteral("Австралийский доллар")); // code "036" found again
        },
        QStringLiteral("840"), QStringLiteral("840"));
}

TEST_F(frmValutaCalcTest, OnlyThePlaceholderHidesTheLists)
{
    // With the placeholder alone there is nothing to choose from, yet the window still opens with
    // its sum of 100.
    ASSERT_TRUE(rows.db().execute(QStringLiteral("DELETE FROM VAL_LOCAL WHERE KOD <> '000'")));
    open([](frmValutaCalc &f) {
        EXPECT_TRUE(f.Combo1[0]->isHidden());
        EXPECT_TRUE(f.Combo1[1]->isHidden());
        EXPECT_EQ(f.tSumma[0]->text(), QStringLiteral("100"));
    });
}

TEST_F(frmValutaCalcTest, TheCalculatorFeedsTheSum)
{
    open(
        [](frmValutaCalc &f) {
            keys(f.tNumeric, "5/0=");
            EXPECT_EQ(f.tNumeric->text(), QStringLiteral("Error"));
            EXPECT_EQ(f.tSumma[0]->text(), QStringLiteral("100")); // a failure converts nothing
            // "=" without a second operand uses the 2 again, giving 4, and typing works again
            // after the error. The result goes straight into the sum: 4 × 25 / 50 = 2,00.
            keys(f.tNumeric, "2+=");
            EXPECT_EQ(f.tNumeric->text(), QStringLiteral("4"));
            EXPECT_EQ(f.tSumma[0]->text(), QStringLiteral("4"));
            EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("2,00"));
            // In the calculator's display Esc clears the number and the history but leaves the
            // window open.
            QTest::keyClick(f.tNumeric, Qt::Key_Escape);
            EXPECT_EQ(f.tNumeric->text(), QStringLiteral("0"));
            EXPECT_EQ(f.lblHistory->text(), QString());
            QTest::keyClick(f.Combo1[0], Qt::Key_Escape); // elsewhere Esc is Отмена
            EXPECT_EQ(f.result(), int(QDialog::Rejected));
        },
        QStringLiteral("036"), QStringLiteral("840"));
    EXPECT_FALSE(lastOk);
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(frmValutaCalcTest, TypingSearchesTheList)
{
    open([](frmValutaCalc &f) {
        // The two letters add up to one prefix, and their case does not matter.
        typeInto(f.Combo1[1], QStringLiteral("ев"));
        EXPECT_EQ(chosen(f.Combo1[1]), QStringLiteral("Евро"));
        typeInto(f.Combo1[1], QStringLiteral("q")); // no name begins so: the search starts again
        typeInto(f.Combo1[1], QStringLiteral("д"));
        EXPECT_EQ(chosen(f.Combo1[1]), QStringLiteral("Доллар США"));
    });
}

} // namespace
