#include "ProgramHome.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "rules/calculator/frmCalculator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The workplace's list with two currencies at rates of their own.
void putCurrencies()
{
    Database *db = AppDatabases::firms();
    ASSERT_TRUE(db);
    // The list of the workplace may come from the default list; these two rows take its place.
    ASSERT_TRUE(db->executeScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS VAL_LOCAL (WorkPlace VARCHAR(2), KOD VARCHAR(3), KRNAIM VARCHAR(40), KOL INTEGER,"
        " OKURS DOUBLE, DATA DATETIME, NPP INTEGER, ABR VARCHAR(3))")));
    ASSERT_TRUE(db->execute(QStringLiteral("DELETE FROM VAL_LOCAL WHERE WorkPlace = ?"), {QStringLiteral("01")}));
    const QString insert = QStringLiteral(
        "INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, KOL, OKURS, DATA, NPP, ABR) VALUES ('01', ?, ?, ?, ?, ?, ?, ?)");
    const QDateTime day(QDate(2026, 12, 19), QTime(0, 0));
    ASSERT_TRUE(db->execute(insert, {QStringLiteral("840"), u("Доллар США"), 1, 90.0, day, 1, QStringLiteral("USD")}));
    ASSERT_TRUE(db->execute(insert, {QStringLiteral("978"), u("Евро"), 10, 30.0, day, 2, QStringLiteral("EUR")}));
}

void choose(QComboBox *list, const QString &name)
{
    list->setCurrentIndex(list->findText(name, Qt::MatchStartsWith));
}

} // namespace

// F7 on box 22's amount converts it in the calculator, and "В графу" writes the result back.
TEST_F(ProgramHome, TheCalculatorWritesItsResultIntoTheActiveBox)
{
    putCurrencies();
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *amount = box<QLineEdit>("tPrice_1");
    type(amount, QStringLiteral("100"));
    bool shown = false;
    frmCalculator::setAnswerer([&shown](frmCalculator &f) {
        shown = true;
        EXPECT_EQ(f.NumIn, 100);
        EXPECT_FALSE(f.cmdOK->isHidden());
        choose(f.cmbCurrency[0], u("Доллар США"));
        choose(f.cmbCurrency[1], u("Евро"));
        EXPECT_EQ(f.tSumma[0]->text(), QStringLiteral("100"));
        EXPECT_EQ(f.tSumma[1]->text(), QStringLiteral("3000"));
        f.cmdOK_Click();
    });
    trigger("mnuEditValutaCalc");
    frmCalculator::setAnswerer({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(amount->text(), QStringLiteral("3000"));
    QTest::keyClick(amount, Qt::Key_Tab);
    settle();
    trigger("cmdSave");
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT G222 FROM QENPRIM WHERE ND=?"), {nd}).toDouble(), 3000);
}

// Esc outside the calculator's display closes it and leaves the box as it was.
TEST_F(ProgramHome, EscInTheCalculatorWritesNothing)
{
    putCurrencies();
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *amount = box<QLineEdit>("tPrice_1");
    type(amount, QStringLiteral("100"));
    frmCalculator::setAnswerer([](frmCalculator &f) {
        f.show();
        QTest::keyClicks(f.tNumeric, QStringLiteral("7*6="));
        QTest::keyClick(f.tSumma[0], Qt::Key_Escape);
    });
    trigger("mnuEditValutaCalc");
    frmCalculator::setAnswerer({});
    EXPECT_EQ(amount->text(), QStringLiteral("100"));
}

// With part of a box's text selected, "В графу" replaces only that part.
TEST_F(ProgramHome, TheCalculatorReplacesTheSelectedPartOfABox)
{
    putCurrencies();
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *contract = box<QLineEdit>("Gr52_0");
    ASSERT_TRUE(contract);
    type(contract, u("Договор 5 от 01.02"));
    contract->setSelection(8, 1);
    frmCalculator::setAnswerer([](frmCalculator &f) {
        EXPECT_EQ(f.NumIn, 5);
        f.tNumeric->setFocus();
        QTest::keyClicks(f.tNumeric, QStringLiteral("6*7="));
        f.cmdOK_Click();
    });
    trigger("mnuEditValutaCalc");
    frmCalculator::setAnswerer({});
    EXPECT_EQ(contract->text(), u("Договор 42 от 01.02"));
}
