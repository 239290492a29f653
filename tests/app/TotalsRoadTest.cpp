#include "ProgramHome.h"

#include "documents/kinds/DelGoodsForm.h"
#include "forms/declaration/TdFormGeneral.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/currency/CurrencyDb.h"
#include "foundation/ui/frmAskParams.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A broker fills a declaration's goods and lets the program add up the header's totals.
class TotalsRoad : public ProgramHome
{
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        // the archive rates of 17 December 2026: the dollar at 90 roubles, the euro at 100
        for (const auto &[code, rate] : {std::pair {"840", 90.0}, std::pair {"978", 100.0}})
            ASSERT_TRUE(CurrencyDb::run(CurrencyDb::firms(), QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) VALUES (?, 1, ?, ?)"),
                                        {QString::fromLatin1(code), rate, QDate(2026, 12, 17)}));
        // a rate the archive lacks is not typed in
        frmAskParams::setAnswerer([](frmAskParams &dialog) { dialog.CancelButton->click(); });
    }
    void TearDown() override
    {
        frmAskParams::setAnswerer({});
        DelGoodsForm::setAnswerer({});
        VrkInfoForm::setAnswerer({});
        ProgramHome::TearDown();
    }

    QLineEdit *line(const char *name) const { return box<QLineEdit>(name); }
    // Types into a box and leaves it with Tab, as a user does.
    void typeAndLeave(const char *name, const QString &keys)
    {
        QWidget *b = control(name);
        ASSERT_TRUE(b) << name;
        type(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }
    // F9 in a box.
    void f9(const char *name)
    {
        QWidget *b = control(name);
        ASSERT_TRUE(b) << name;
        b->setFocus();
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        settle();
    }
    // The questions and messages shown since the mark, joined.
    QString shownSince(qsizetype mark) const { return answers.texts().mid(mark).join(QLatin1Char('|')); }
    QVariant header(const char *column, const QString &nd) const
    {
        return stored(QStringLiteral("SELECT %1 FROM QENPRIM WHERE ND = ?").arg(QLatin1String(column)), {nd});
    }
};

} // namespace

// Goods in dollars and euros, box 22 in euros: F9 converts every item at the archive rates of the
// date of box 54; without rates for that date the box keeps its value and the currency is named.
TEST_F(TotalsRoad, F9OnBox22AddsTheGoodsInTheCurrencyOfTheBox)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    typeAndLeave("tDate_1", QStringLiteral("17.12.2026"));
    typeAndLeave("tGoods_28", QStringLiteral("USD"));
    answers.push(MessageSeam::No); // "Изменить общую стоимость?" after the item's value
    typeAndLeave("tPrice_0", QStringLiteral("100"));
    addGoodsItem();
    typeAndLeave("tGoods_28", QStringLiteral("EUR"));
    const qsizetype beforeSecond = answers.texts().size();
    typeAndLeave("tPrice_0", QStringLiteral("50"));
    EXPECT_TRUE(shownSince(beforeSecond).startsWith(u("Необходимо проставить одинаковые коды валют в товарах")))
        << shownSince(beforeSecond).toStdString();
    line("Gr22_1")->setText(QStringLiteral("EUR"));

    const qsizetype beforeF9 = answers.texts().size();
    answers.push(MessageSeam::Yes);
    f9("tPrice_1");
    EXPECT_TRUE(shownSince(beforeF9).endsWith(u("Изменить общую стоимость?"))) << shownSince(beforeF9).toStdString();
    // 100 dollars at 90 roubles are 90 euros
    EXPECT_EQ(line("tPrice_1")->text(), QStringLiteral("140"));
    trigger("cmdSave");
    EXPECT_DOUBLE_EQ(header("G222", nd).toDouble(), 140);

    line("tDate_1")->setText(QStringLiteral("10.12.2026"));
    const qsizetype beforeMissing = answers.texts().size();
    f9("tPrice_1");
    EXPECT_TRUE(shownSince(beforeMissing).contains(u("Расчет общей стоимости: не найден курс валюты \"USD\" на 10.12.2026")))
        << shownSince(beforeMissing).toStdString();
    EXPECT_EQ(line("tPrice_1")->text(), QStringLiteral("140"));
}

// Leaving an item's weight or places offers the totals of boxes 35 and 6; F9 on box 6 counts the places
// again; removing an item asks once for the totals of boxes 5, 35 and 22.
TEST_F(TotalsRoad, WeightsAndPlacesFollowTheGoodsAndRemovingAnItemRecountsThem)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    answers.push(MessageSeam::Yes); // "Пересчитать общий вес?"
    typeAndLeave("tWeight_0", QStringLiteral("10,5"));
    answers.push(MessageSeam::Yes); // "Пересчитать графу 6 (число мест)?"
    typeAndLeave("tNumeric_2", QStringLiteral("5"));
    EXPECT_EQ(line("tPrice_6")->text(), QStringLiteral("10,5"));
    EXPECT_EQ(line("Gr06")->text(), QStringLiteral("5"));
    EXPECT_EQ(answers.texts(), (QStringList {u("Пересчитать общий вес?"), u("Пересчитать графу 6 (число мест)?")}));

    addGoodsItem();
    answers.push(MessageSeam::Yes);
    typeAndLeave("tWeight_0", QStringLiteral("2"));
    answers.push(MessageSeam::No);
    typeAndLeave("tNumeric_2", QStringLiteral("3"));
    EXPECT_EQ(line("tPrice_6")->text(), QStringLiteral("12,5"));
    EXPECT_EQ(line("Gr06")->text(), QStringLiteral("5"));
    f9("Gr06");
    EXPECT_EQ(line("Gr06")->text(), QStringLiteral("8"));
    trigger("cmdSave");
    EXPECT_DOUBLE_EQ(header("G35_NTF", nd).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(header("G06", nd).toDouble(), 8);

    // the second item goes: the totals question, then box 6
    DelGoodsForm::setAnswerer([](DelGoodsForm &dialog) {
        dialog.optGoods_0->setChecked(true);
        dialog.Command1_0->click();
    });
    const qsizetype beforeRemoving = answers.texts().size();
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::Yes);
    trigger("cmdTovar_0");
    EXPECT_EQ(shownSince(beforeRemoving),
              u("Пересчитать итоги количества, стоимости и веса товаров?|Пересчитать графу 6 (число мест)?"));
    EXPECT_EQ(line("tList_2")->text(), QStringLiteral("1"));
    EXPECT_EQ(line("tPrice_6")->text(), QStringLiteral("10,5"));
    EXPECT_EQ(line("Gr06")->text(), QStringLiteral("5"));
    trigger("cmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), {nd}), 1);
    EXPECT_DOUBLE_EQ(header("G35_NTF", nd).toDouble(), 10.5);
    EXPECT_EQ(header("G05", nd).toInt(), 1);
}

// "Одним товаром" with several items offers to keep the heaviest; two equally heavy ones are chosen from.
TEST_F(TotalsRoad, OneItemModeKeepsTheHeaviestItemChosenAmongEqualOnes)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    for (int item = 1; item <= 3; ++item) {
        if (item > 1)
            addGoodsItem();
        answers.push(MessageSeam::No);
        typeAndLeave("tWeight_0", item == 1 ? QStringLiteral("5") : QStringLiteral("40"));
    }
    trigger("cmdSave");
    int windows = 0;
    VrkInfoForm::setAnswerer([&windows](VrkInfoForm &w) {
        ++windows;
        w.OK = true;
        w.Response = {{QStringLiteral("G32"), 3}};
    });
    const qsizetype before = answers.texts().size();
    answers.push(MessageSeam::Yes, false);
    auto *check = box<QCheckBox>("chkOnlyOneGds");
    ASSERT_TRUE(check);
    check->click();
    settle();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(shownSince(before), u("Автоматически удалить все товары, кроме одного - с наибольшим весом?"));
    EXPECT_TRUE(check->isChecked());
    trigger("cmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), {nd}), 1);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT G35 FROM QENDOP WHERE ND = ?"), {nd}).toDouble(), 40);
    EXPECT_TRUE(header("OnlyOneGds", nd).toBool());
}
