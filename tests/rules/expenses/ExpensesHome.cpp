/*
 * Gives the expense tests their exchange rates, process-wide document currency and decimal
 * separator, and an open database; the destructor closes the database and resets both globals.
 */
#include "rules/expenses/ExpensesHome.h"

#include "reference/currency/mdlValuta.h"

#include "foundation/text/mdlDecimalInString.h"

#include <gtest/gtest.h>

ExpensesHome::ExpensesHome()
{
    currencies.setLocal(QStringLiteral("840"), 90, 1, QDate(2026, 12, 21));
    currencies.setLocal(QStringLiteral("978"), 100, 1, QDate(2026, 12, 21));
    mdlValuta::gValutaDoc().setCode(QStringLiteral("840"));
    mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
    Database::Options options;
    options.create = true;
    EXPECT_TRUE(db.open(currencies.filePath(QStringLiteral("goods.db")), options));
}

ExpensesHome::~ExpensesHome()
{
    db.close();
    mdlValuta::gValutaDoc().setCode(QStringLiteral("000"));
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
}

void ExpensesHome::run(const QString &sql)
{
    // ASSERT_TRUE returns from run() alone, so after a failed script the calling test still goes
    // on.
    ASSERT_TRUE(db.executeScript(sql)) << sql.toStdString();
}
