#pragma once

#include "reference/currency/CurrencyHome.h"

#include "foundation/db/Database.h"

#include <QString>

#include <memory>

// The currency home of the expense tests: the US dollar at 90 roubles, the
// euro at 100, the document currency the US dollar; the decimal separator ",";
// and a database of the test's own tables.
class ExpensesHome
{
public:
    ExpensesHome();
    ~ExpensesHome();

    // Runs SQLite statements on the test's database.
    void run(const QString &sql);

    CurrencyHome currencies;
    Database db;
};
