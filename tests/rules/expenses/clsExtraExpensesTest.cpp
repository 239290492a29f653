/*
 * Checks the record of extra expenses, first by itself and then against a database row. The first
 * tests set amounts, currency codes and exclusion flags and look at the description, the totals
 * and the copied rates. The ExpensesRow tests pass the record through GetDataFromRecordset and
 * PutDataToRecordset, which find the row by its ND and must leave the recordset on the row where
 * it stood. ExpensesHome has to exist before a record is built, because a new record starts in the
 * document currency set there.
 */
#include "rules/expenses/clsExtraExpenses.h"

#include "rules/expenses/ExpensesHome.h"

#include "foundation/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

using E = clsExtraExpenses;

TEST(clsExtraExpenses, StartsClearedInTheDocumentCurrency)
{
    ExpensesHome home;
    E expenses;
    for (int i = 0; i < E::ExpensesCount; ++i) {
        EXPECT_EQ(expenses.CurrencyCode(i), QStringLiteral("840"));
        // The rate is there right after construction, with no call to RefreshCurrencyCoeff.
        EXPECT_DOUBLE_EQ(expenses.CurrencyCoeff(i), 90);
    }
    EXPECT_EQ(expenses.StringInfo(), QStringLiteral("Не заданы"));
    EXPECT_FALSE(expenses.ExpensesExist());
}

TEST(clsExtraExpenses, DescribesTheSetExpensesWithTheirCurrencies)
{
    ExpensesHome home;
    E expenses;
    expenses.Transport = 100.5;
    expenses.Insurance = 5;
    expenses.CurrencyCodeInsurance = QStringLiteral("643");
    // Loading and AfterBound are 0 and left out of the text; 100.5 is written with the comma that
    // ExpensesHome sets.
    EXPECT_EQ(expenses.StringInfo(), QStringLiteral("Транспортировка: 100,5 USD; Страхование: 5 РУБ"));
}

TEST(clsExtraExpenses, TotalsTheIncludedExpensesDeliveryAfterImportByMode)
{
    ExpensesHome home;
    E expenses;
    expenses.AfterBound = 10;
    // Delivery after import is taken off in modes 0 and 1 and added in mode 2, so 10 dollars alone
    // give a total of -10, -10 and 10.
    const struct
    {
        qint16 mode;
        double total;
    } modes[] = {{0, -10}, {1, -10}, {2, 10}};
    for (const auto &m : modes) {
        expenses.ExpMode = m.mode;
        EXPECT_DOUBLE_EQ(expenses.CalcTotal(QStringLiteral("840")), m.total) << m.mode;
    }
    expenses.Transport = 100;                             // US dollars at 90
    expenses.Loading = 1000;
    expenses.CurrencyCodeLoading = QStringLiteral("978"); // euros at 100
    expenses.Insurance = 7;
    expenses.CurrencyCodeInsurance = QStringLiteral("643");
    expenses.bExcludeInsurance = true;
    // The loop left ExpMode at 2, so the 10 dollars after import are added: 100 * 90 + 1000 * 100
    // + 10 * 90 = 109900 roubles. The excluded 7 roubles of insurance are missing from it. Loading
    // counts at 100 although its code was changed without refreshing the rates.
    EXPECT_DOUBLE_EQ(expenses.CalcTotal(QStringLiteral("643")), 9000 + 100000 + 900);
    // The same 109900 roubles at 100 for a euro make 1099.
    EXPECT_DOUBLE_EQ(expenses.CalcTotal(QStringLiteral("978")), 90 + 1000 + 9);
    // an excluded expense still exists
    E only;
    only.Insurance = 3;
    only.bExcludeInsurance = true;
    // ExpensesExist goes by the amounts, CalcTotal by the flags as well.
    EXPECT_TRUE(only.ExpensesExist());
    EXPECT_DOUBLE_EQ(only.CalcTotal(QStringLiteral("840")), 0);
}

TEST(clsExtraExpenses, CopiesOnlyTheCurrenciesAndTakesTheirCurrentRates)
{
    ExpensesHome home;
    E expenses;
    expenses.Transport = 1;
    expenses.CurrencyCodeLoading = QStringLiteral("978");
    expenses.CurrencyCodeInsurance = QStringLiteral("643");
    expenses.CurrencyCodeAfterBound = QStringLiteral("12"); // no code
    expenses.RefreshCurrencyCoeff();
    E copy;
    copy.Transport = 5;
    expenses.CopyCurrencyInfo(&copy);
    // A null target has to be passed over without a crash.
    expenses.CopyCurrencyInfo(nullptr);
    EXPECT_DOUBLE_EQ(copy.Transport, 5);
    EXPECT_EQ(copy.CurrencyCodeLoading, QStringLiteral("978"));
    EXPECT_DOUBLE_EQ(copy.CurrencyCoeffTransport, 90);
    EXPECT_DOUBLE_EQ(copy.CurrencyCoeffLoading, 100);
    EXPECT_DOUBLE_EQ(copy.CurrencyCoeffInsurance, 1);
    // A code that names no currency gets the rate 1, the same as the rouble.
    EXPECT_DOUBLE_EQ(copy.CurrencyCoeffAfterBound, 1);
}

// Three rows with the recordset standing on C3. The tests read and write other rows, so ndHere()
// shows whether a method has put the recordset back.
class ExpensesRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A1 has an older single code beside an empty and a Null code of its own; B'2 has a quote
        // in its key, too short a flags text and a Null mode; C3 is the row to come back to.
        home.run(QStringLiteral(
            "CREATE TABLE DocExp (ND TEXT, expTransport DOUBLE, expLoading DOUBLE, expInsurance DOUBLE, "
            "expAfterBound DOUBLE, ExpCCode TEXT, ExpCCodeTr TEXT, ExpCCodeLo TEXT, ExpCCodeIn TEXT, "
            "ExpCCodeAB TEXT, ExpExclude TEXT, ExpMode SMALLINT);"
            "INSERT INTO DocExp VALUES ('A1', 10, NULL, 3, 0, '978', '643', '', NULL, '840', '0110', 1);"
            "INSERT INTO DocExp VALUES ('B''2', 20, 4, NULL, 0, '', '', '', '', '', '10', NULL);"
            "INSERT INTO DocExp VALUES ('C3', 30, 0, 0, 0, NULL, '840', '840', '840', '840', '0000', 2);"));
        rs = Recordset::open(home.db, QStringLiteral("SELECT * FROM DocExp ORDER BY ND"));
        ASSERT_TRUE(rs && rs->moveLast()); // on C3
    }
    QString ndHere() const { return rs->value(QStringLiteral("ND")).toString(); }

    ExpensesHome home;
    // Declared after home, so it is destroyed before home closes the database.
    std::unique_ptr<Recordset> rs;
};

TEST_F(ExpensesRow, ReadsTheRowWithTheOlderCodeAsFallbackAndStaysWhereItWas)
{
    E expenses;
    QString nd = QStringLiteral("A1");
    ASSERT_TRUE(expenses.GetDataFromRecordset(rs.get(), nd));
    EXPECT_DOUBLE_EQ(expenses.Transport, 10);
    EXPECT_DOUBLE_EQ(expenses.Loading, 0); // Null reads as 0
    EXPECT_DOUBLE_EQ(expenses.Insurance, 3);
    EXPECT_EQ(expenses.CurrencyCodeTransport, QStringLiteral("643"));
    EXPECT_EQ(expenses.CurrencyCodeLoading, QStringLiteral("978"));   // empty: the older single code
    EXPECT_EQ(expenses.CurrencyCodeInsurance, QStringLiteral("978")); // Null too
    EXPECT_EQ(expenses.CurrencyCodeAfterBound, QStringLiteral("840"));
    // ExpExclude holds one character for each expense in the order Transport, Loading, Insurance,
    // AfterBound, and 1 excludes: "0110" leaves out the two in the middle.
    EXPECT_FALSE(expenses.bExcludeTransport);
    EXPECT_TRUE(expenses.bExcludeLoading);
    EXPECT_TRUE(expenses.bExcludeInsurance);
    EXPECT_FALSE(expenses.bExcludeAfterBound);
    EXPECT_EQ(expenses.ExpMode, 1);
    EXPECT_EQ(ndHere(), QStringLiteral("C3"));

    // no older code either: the document currency; two flag characters leave the flags; Null mode is 0
    nd = QStringLiteral("B'2");
    ASSERT_TRUE(expenses.GetDataFromRecordset(rs.get(), nd));
    EXPECT_EQ(expenses.CurrencyCodeTransport, QStringLiteral("840"));
    EXPECT_EQ(expenses.CurrencyCodeLoading, QStringLiteral("840"));
    // The same record is used again, so this flag is left from A1. Had the short text "10" been
    // read, Loading would now be included.
    EXPECT_TRUE(expenses.bExcludeLoading);
    EXPECT_EQ(expenses.ExpMode, 0);
    EXPECT_EQ(ndHere(), QStringLiteral("C3"));
}

TEST_F(ExpensesRow, AMissingRowClearsTheRecordAndIsNeverAdded)
{
    E expenses;
    expenses.Transport = 8;
    QString nd = QStringLiteral("Z9");
    EXPECT_FALSE(expenses.GetDataFromRecordset(rs.get(), nd));
    EXPECT_DOUBLE_EQ(expenses.Transport, 0);
    // The failed read has cleared the amount; it is set again so that there is something to write.
    expenses.Transport = 8;
    EXPECT_FALSE(expenses.PutDataToRecordset(rs.get(), nd));
    // Counted through a new recordset, which would show a row added behind the old one.
    EXPECT_EQ(Recordset::open(home.db, QStringLiteral("SELECT * FROM DocExp"))->recordCount(), 3);
    EXPECT_EQ(ndHere(), QStringLiteral("C3"));
}

TEST_F(ExpensesRow, WritesTheRowWithTheFlagsTextAndNoOlderCode)
{
    E expenses;
    expenses.Transport = 1.5;
    expenses.AfterBound = 2;
    expenses.CurrencyCodeInsurance = QStringLiteral("978");
    expenses.bExcludeInsurance = true;
    expenses.ExpMode = 2;
    QString nd = QStringLiteral("A1");
    ASSERT_TRUE(expenses.PutDataToRecordset(rs.get(), nd));
    EXPECT_EQ(ndHere(), QStringLiteral("C3"));
    E back;
    ASSERT_TRUE(back.GetDataFromRecordset(rs.get(), nd));
    EXPECT_DOUBLE_EQ(back.Transport, 1.5);
    // The row held 3 before: zero amounts are written too, not passed over.
    EXPECT_DOUBLE_EQ(back.Insurance, 0);
    EXPECT_DOUBLE_EQ(back.AfterBound, 2);
    EXPECT_EQ(back.CurrencyCodeInsurance, QStringLiteral("978"));
    EXPECT_EQ(back.ExpMode, 2);
    auto stored = Recordset::open(home.db, QStringLiteral("SELECT ExpCCode, ExpExclude FROM DocExp WHERE ND = 'A1'"));
    // The 978 that stood here is removed, so a later read of this row cannot fall back to it.
    EXPECT_TRUE(stored->value(0).isNull());
    // Insurance is the third character.
    EXPECT_EQ(stored->value(1).toString(), QStringLiteral("0010"));
}

TEST_F(ExpensesRow, ATableWithoutFlagsOrModeReadsEverythingIncludedAndKeepsTheMode)
{
    home.run(QStringLiteral("CREATE TABLE OldExp (ND TEXT, expTransport DOUBLE, expLoading DOUBLE, expInsurance DOUBLE, "
                            "expAfterBound DOUBLE, ExpCCode TEXT, ExpCCodeTr TEXT, ExpCCodeLo TEXT, ExpCCodeIn TEXT, "
                            "ExpCCodeAB TEXT); INSERT INTO OldExp (ND, expTransport) VALUES ('A1', 4)"));
    auto old = Recordset::open(home.db, QStringLiteral("OldExp"));
    E expenses;
    expenses.bExcludeTransport = true;
    expenses.ExpMode = 2;
    QString nd = QStringLiteral("A1");
    ASSERT_TRUE(expenses.GetDataFromRecordset(old.get(), nd));
    // A missing ExpExclude column clears the flags, unlike a text that is too short, which leaves
    // them alone.
    EXPECT_FALSE(expenses.bExcludeTransport);
    // A missing ExpMode column keeps the mode, whereas a Null in an existing column reads as 0.
    EXPECT_EQ(expenses.ExpMode, 2);
    expenses.Transport = 6;
    // Writing has to manage without the two columns as well and still store the amounts.
    EXPECT_TRUE(expenses.PutDataToRecordset(old.get(), nd));
    EXPECT_DOUBLE_EQ(Recordset::open(home.db, QStringLiteral("OldExp"))->value(QStringLiteral("expTransport")).toDouble(), 6);
}

} // namespace
