/*
 * Spreads extra expenses over a table of goods and compares the stored columns. make() fills the
 * table and ties recordset, window, grid and totals together in one GoodsList, which is then
 * handed to DistributeExpenses with a ready record, or to DistributeGoodsExpenses, which takes the
 * record from the dialog. Insurance is shared by invoice value (G42), the other expenses by weight
 * (G35). The mode picks the box written: 0 is G45 in roubles, 1 is G46 and 2 is G42, both in
 * dollars here. Many tests also check that the window, the grid and the recordset's position come
 * back unchanged.
 */
#include "rules/expenses/mdlExpenses.h"

#include "rules/expenses/ExpensesHome.h"
#include "rules/expenses/FormGetExpenses.h"
#include "rules/expenses/clsExtraExpenses.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/MainGridClass.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using E = clsExtraExpenses;

// A goods table of rows (G32, G35, G42, G45), the goods list's recordset over
// it standing on goods number 2, and the window's totals.
class Distribution : public ::testing::Test
{
protected:
    struct Row
    {
        // The goods number: make() orders the recordset by it, and the tests find rows by it.
        int g32;
        // A QVariant, so that a row can have a Null weight as well as a weight of 0.
        QVariant g35;
        double g42;
        double g45;
    };

    // The table must not exist yet, so a test that calls this in a loop drops Goods before each
    // call. Without withG46 the table lacks the box that mode 1 writes.
    void make(const QList<Row> &rows, bool withG46 = true)
    {
        home.run(QStringLiteral("CREATE TABLE Goods (Counter INTEGER PRIMARY KEY, ND TEXT, G32 SMALLINT, G35 DOUBLE, "
                                "G42 DOUBLE, G45 DOUBLE%1)")
                     .arg(withG46 ? QStringLiteral(", G46 DOUBLE") : QString()));
        for (const Row &r : rows)
            ASSERT_TRUE(home.db.execute(QStringLiteral("INSERT INTO Goods (ND, G32, G35, G42, G45) VALUES ('A1', ?, ?, ?, ?)"),
                                        {r.g32, r.g35, r.g42, r.g45}));
        rs = Recordset::open(home.db, QStringLiteral("SELECT * FROM Goods ORDER BY G32"));
        // Not the first row, so a pass that fails to return to its starting place is noticed.
        ASSERT_TRUE(rs && rs->findFirst(QStringLiteral("G32=2")));
        goods.window = &window;
        goods.goods = rs.get();
        goods.grid = &grid;
        goods.totals = &totals;
    }
    QVariant sum(const QString &column)
    {
        // SUM passes over Null, so the weights 100, 300 and Null total 400.
        auto total = Recordset::open(home.db, QStringLiteral("SELECT SUM(%1) FROM Goods").arg(column));
        return total->value(0);
    }
    QList<double> column(const QString &name)
    {
        QList<double> values;
        // Read through a new recordset, so the values are those stored in the table and not those
        // held by rs.
        auto all = Recordset::open(home.db, QStringLiteral("SELECT %1 FROM Goods ORDER BY G32").arg(name));
        for (all->moveFirst(); all->hasCurrent(); all->moveNext())
            values << all->value(0).toDouble();
        return values;
    }
    // 100 and 300 kg, and a row of no weight; 5000 of invoice value in all.
    void makeThreeRows() { make({{1, 100, 1000, 9000}, {2, 300, 3000, 27000}, {3, QVariant(), 1000, 9000}}); }

    // The window's totals: counted as they are read again and asked.
    class Totals : public mdlExpenses::GoodsTotals
    {
    public:
        explicit Totals(Distribution &test) : m_test(test) {}
        void refresh() override
        {
            ++m_test.refreshed;
            // The totals may be read again only when no row is being edited, since an unsaved
            // change would be missing from the sums.
            EXPECT_EQ(m_test.rs->editMode(), Recordset::EditNone);
        }
        QVariant total(const QString &name) const override
        {
            // Counting works in a const method because m_test is a reference, and const does not
            // extend to the object behind it.
            ++m_test.totalsRead;
            return m_test.sum(name.mid(5)); // "TotalG35": the sum of G35
        }

    private:
        Distribution &m_test;
    };

    ExpensesHome home;
    // Declared after home, so it is destroyed before home closes the database.
    std::unique_ptr<Recordset> rs;
    QWidget window;
    MainGridClass grid;
    Totals totals {*this};
    mdlExpenses::GoodsList goods;
    int refreshed = 0;
    int totalsRead = 0;
};

TEST_F(Distribution, SharesByWeightAndInsuranceByValueAddedToTheInvoiceValue)
{
    makeThreeRows();
    E expenses; // in the document currency, US dollars
    expenses.ExpMode = 2;
    expenses.Transport = 1000; // 2.5 a kilogram
    expenses.Insurance = 50;   // 0.01 of the invoice value
    mdlExpenses::DistributeExpenses(expenses, goods);
    // Row 1 gets 100 * 2.5 + 1000 * 0.01 = 260, row 2 gets 750 + 30 = 780, and row 3, having no
    // weight, only its insurance of 10.
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1260, 3780, 1010}));
    EXPECT_EQ(column(QStringLiteral("G45")), (QList<double> {9000, 27000, 9000}));
    // the window was given back as it was
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 2);
    EXPECT_EQ(refreshed, 2);
    // Two reads serve the whole pass. Mode 2 raises G42 row by row, so an invoice total read again
    // on the way would change the insurance shares of the later rows.
    EXPECT_EQ(totalsRead, 2);
    EXPECT_FALSE(grid.IsRowChangeEvent);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(home.currencies.answers.shown().isEmpty());
}

TEST_F(Distribution, EachModeWritesItsOwnBoxInItsOwnCurrency)
{
    struct Case
    {
        qint16 mode;
        const char *box;
        QList<double> values;
    } cases[] = {
        // 1000 dollars at 90 + 225 roubles - 10 dollars at 90; the row of no weight has its converted value
        {0, "G45", {89325, 267975, 90000}},
        // 100 dollars + 2.5 - 10 = 92.5, rounded to whole dollars
        {1, "G46", {93, 278, 100}},
        // delivery after import is added to the invoice value
        {2, "G42", {1000 + 2.5 + 10, 3000 + 7.5 + 30, 1000}},
    };
    for (const Case &c : cases) {
        home.run(QStringLiteral("DROP TABLE IF EXISTS Goods"));
        makeThreeRows();
        E expenses;
        expenses.ExpMode = c.mode;
        expenses.Transport = 900; // roubles, 2.25 a kilogram
        expenses.CurrencyCodeTransport = QStringLiteral("643");
        expenses.AfterBound = 40; // dollars, 0.1 a kilogram
        mdlExpenses::DistributeExpenses(expenses, goods);
        EXPECT_EQ(column(QLatin1String(c.box)), c.values) << c.box;
        EXPECT_DOUBLE_EQ(expenses.CurrencyCoeffAfterBound, 90); // fresh rates on the caller's record
    }
}

TEST_F(Distribution, RoundsEveryShareInItsOwnCurrencyAndCarriesNoRemainder)
{
    const struct
    {
        const char *currency;
        double value;
    } cases[] = {{"840", 33.33}, {"978", 37.03}}; // 33.33 euros at 100 are 37.03 dollars at 90, not 37.04
    for (const auto &c : cases) {
        home.run(QStringLiteral("DROP TABLE IF EXISTS Goods"));
        make({{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}});
        E expenses;
        expenses.ExpMode = 2;
        expenses.Transport = 100;
        expenses.CurrencyCodeTransport = QLatin1String(c.currency);
        expenses.Loading = 12;
        // If it were not excluded, Loading would add 4 to each row.
        expenses.bExcludeLoading = true;
        mdlExpenses::DistributeExpenses(expenses, goods);
        // Three shares of 33.33 make 99.99; the 0.01 left over is given to no row.
        EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {c.value, c.value, c.value})) << c.currency;
    }
}

TEST_F(Distribution, GoodsWithoutWeightGetOnlyInsuranceAndModeZeroStillRewritesTheCustomsValue)
{
    make({{1, 0, 100, 5}, {2, QVariant(), 300, 5}});
    E expenses;
    expenses.ExpMode = 0;
    expenses.Transport = 1000;
    expenses.Insurance = 4; // dollars: 1 and 3, 90 and 270 roubles
    mdlExpenses::DistributeExpenses(expenses, goods);
    // The weights total 0, so the 1000 of transport reaches no row. G45 is built anew from G42 at
    // 90, which is why the old 5 is gone: 100 * 90 + 90 and 300 * 90 + 270.
    EXPECT_EQ(column(QStringLiteral("G45")), (QList<double> {9000 + 90, 27000 + 270}));
}

TEST_F(Distribution, ModeOneWithoutAStatisticalValuePassesOverTheRowsWritingNothing)
{
    make({{1, 100, 1000, 9000}, {2, 300, 3000, 27000}}, false);
    E expenses;
    expenses.ExpMode = 1;
    expenses.Transport = 1000;
    mdlExpenses::DistributeExpenses(expenses, goods);
    // With no G46 to write to, the result is not put into another box, and the user sees no
    // message.
    EXPECT_EQ(column(QStringLiteral("G45")), (QList<double> {9000, 27000}));
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1000, 3000}));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 2);
    EXPECT_TRUE(home.currencies.answers.shown().isEmpty());
}

TEST_F(Distribution, ARowThatCannotBeWrittenIsSkippedOrEndsThePassOnTheUsersAnswer)
{
    make({{1, 100, 1000, 0}, {2, 100, 1000, 0}, {3, 100, 1000, 0}});
    // The trigger refuses each update of goods number 2, so writing that row again fails in the
    // same way.
    home.run(QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON Goods WHEN OLD.G32 = 2 "
                            "BEGIN SELECT RAISE(ABORT, 'строка занята'); END"));
    E expenses;
    expenses.ExpMode = 2;
    expenses.Transport = 30;
    ScriptedAnswerer &answers = home.currencies.answers;
    // Retry writes the row once more, which fails and asks a second time; Cancel then ends the
    // pass before row 3 is reached.
    answers.push(MessageSeam::Retry);
    answers.push(MessageSeam::Cancel);
    mdlExpenses::DistributeExpenses(expenses, goods);
    // A share is 30 / 300 kg * 100 kg = 10. Row 1 was written before the failure and keeps it: a
    // cancelled pass is not rolled back.
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1010, 1000, 1000}));
    EXPECT_EQ(answers.shown().size(), 2);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(grid.IsRowChangeEvent);
    // The cancelled pass refreshes the totals as often as a complete one.
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 2);
    // The refused edit has been dropped, so the recordset is ready for the next run.
    EXPECT_EQ(rs->editMode(), Recordset::EditNone);

    answers.push(MessageSeam::Ignore); // the row is left as it is, the pass goes on
    mdlExpenses::DistributeExpenses(expenses, goods);
    // Row 1 gets its 10 a second time, as mode 2 adds to whatever the invoice value is now; row 3
    // gets its first.
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1020, 1000, 1010}));
}

TEST_F(Distribution, NoGoodsNothingHappens)
{
    make({});
    E expenses;
    expenses.Transport = 10;
    mdlExpenses::DistributeExpenses(expenses, goods);
    // With no rows the run ends before the totals are refreshed even once.
    EXPECT_EQ(refreshed, 0);
}

TEST_F(Distribution, NineHundredNinetyNineGoodsAreDistributedInOnePass)
{
    QList<Row> rows;
    for (int i = 1; i <= 999; ++i)
        rows << Row {i, 10, 100, 0};
    make(rows);
    E expenses;
    expenses.ExpMode = 2;
    expenses.Transport = 9990; // 1 a kilogram
    QElapsedTimer timer;
    timer.start();
    mdlExpenses::DistributeExpenses(expenses, goods);
    const qint64 elapsed = timer.elapsed();
    const QList<double> values = column(QStringLiteral("G42"));
    // Each row weighs 10 kg, which brings 10 to its invoice value of 100.
    EXPECT_EQ(values.count(110), 999);
    EXPECT_EQ(totalsRead, 2); // the totals are read once, not per row
    EXPECT_LT(elapsed, 5000);
    // Puts the measured time into the test report, whether or not the limit above was kept.
    RecordProperty("milliseconds", int(elapsed));
}

TEST_F(Distribution, TheGoodsListsCommandDistributesWhatTheDialogTookAndNothingOnCancel)
{
    makeThreeRows();
    const auto command = mdlExpenses::DistributeGoodsExpenses;
    FormGetExpenses::setAnswerer([](FormGetExpenses &f) { f.CmdCancel->click(); });
    EXPECT_FALSE(command(goods));
    // Cancel in the dialog ends the command before the totals are touched.
    EXPECT_EQ(refreshed, 0);
    FormGetExpenses::setAnswerer([](FormGetExpenses &f) {
        EXPECT_TRUE(f.optExpMode[2]->isChecked());
        f.TextExpenses[0]->setText(QStringLiteral("400"));
        f.CmdOK->click();
    });
    EXPECT_TRUE(command(goods));
    // The answerer is static and this fixture has no TearDown to clear it.
    FormGetExpenses::setAnswerer({});
    // 400 over 400 kg is 1 a kilogram, so the rows gain 100, 300 and nothing.
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1100, 3300, 1000}));
    EXPECT_TRUE(home.currencies.answers.shown().isEmpty());
}

} // namespace

namespace {

// Each run is recorded in the document's ExtraExpenses row; a second run that would add the
// expenses to the invoice values again asks first, No being the default, and No changes nothing.
TEST_F(Distribution, ASecondRunIntoTheInvoiceValuesAsksFirstAndNoChangesNothing)
{
    makeThreeRows();
    home.run(QStringLiteral("CREATE TABLE ExtraExpenses (ND TEXT PRIMARY KEY, expTransport DOUBLE, expLoading DOUBLE, "
                            "expInsurance DOUBLE, expAfterBound DOUBLE, ExpCCode TEXT, ExpCCodeTr TEXT, ExpCCodeLo TEXT, "
                            "ExpCCodeIn TEXT, ExpCCodeAB TEXT, ExpExclude TEXT, ExpMode SMALLINT, AddedToInvoiceAt DATETIME)"));
    // With an archive and a document number the command can find the document's row in
    // ExtraExpenses and record the run there.
    goods.archive = &home.db;
    goods.nd = QStringLiteral("A1");
    // Answers the dialog with 400 of transport in the given mode and runs the command. The result
    // is false when the user declines the second distribution.
    const auto run = [this](int mode) {
        FormGetExpenses::setAnswerer([mode](FormGetExpenses &f) {
            f.TextExpenses[0]->setText(QStringLiteral("400"));
            f.optExpMode[mode]->setChecked(true);
            f.CmdOK->click();
        });
        const bool distributed = mdlExpenses::DistributeGoodsExpenses(goods);
        FormGetExpenses::setAnswerer({});
        return distributed;
    };
    const QString question = QStringLiteral("Расходы уже добавлены к фактурной стоимости товаров. Распределить ещё раз?");
    auto &answers = home.currencies.answers;

    EXPECT_TRUE(run(2));
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1100, 3300, 1000}));
    EXPECT_TRUE(answers.shown().isEmpty());
    auto row = Recordset::open(home.db, QStringLiteral("SELECT expTransport, ExpMode, AddedToInvoiceAt FROM ExtraExpenses"));
    ASSERT_TRUE(row && row->recordCount() == 1);
    EXPECT_EQ(row->value(0).toDouble(), 400);
    EXPECT_EQ(row->value(1).toInt(), 2);
    // This date marks the expenses as already added to the invoice values; the question before a
    // later run depends on it.
    EXPECT_FALSE(row->value(2).isNull());

    answers.push(MessageSeam::No);
    EXPECT_FALSE(run(2));
    ASSERT_EQ(answers.texts(), QStringList {question});
    EXPECT_TRUE(answers.shown().first().style & MessageSeam::DefaultButton2) << "No is the default";
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1100, 3300, 1000}));

    // The customs values are computed afresh from the invoice values: nothing to ask.
    EXPECT_TRUE(run(0));
    // Still the one question from the refused run.
    EXPECT_EQ(answers.texts().size(), 1);

    // The run in mode 0 has not wiped out the mark, so mode 2 asks again after it.
    answers.push(MessageSeam::Yes);
    EXPECT_TRUE(run(2));
    EXPECT_EQ(answers.texts().size(), 2);
    // Yes adds the same 1 a kilogram on top of the first run: 1100 + 100 and 3300 + 300.
    EXPECT_EQ(column(QStringLiteral("G42")), (QList<double> {1200, 3600, 1000}));
}

} // namespace
