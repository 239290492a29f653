#pragma once

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "support/TempHome.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

// A firms database of its own for a test of the currency windows: the
// workplace's currency list and the rate archive, workplace "01".
class CurrencyRows
{
public:
    explicit CurrencyRows(TempHome &home)
    {
        Database::Options create;
        create.create = true;
        EXPECT_TRUE(m_db.open(home.filePath(QStringLiteral("VRK.db")), create));
        EXPECT_TRUE(m_db.executeScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS VAL_LOCAL (WorkPlace VARCHAR(2), KOD VARCHAR(3), KRNAIM VARCHAR(40), KOL INTEGER,"
            " OKURS DOUBLE, DATA DATETIME, NPP INTEGER, ABR VARCHAR(3));"
            "CREATE TABLE IF NOT EXISTS VALUTA (KOD VARCHAR(3), DATA DATETIME, KOL INTEGER, OKURS DOUBLE);")));
        AppDatabases::setFirms(&m_db);
        gWorkPlace = QStringLiteral("01");
        // the settings store outlives a test: no remembered currency or rounding from another one
        Registry().DeleteKey(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ЗАКЛАДКИ")));
    }
    ~CurrencyRows()
    {
        AppDatabases::setFirms(nullptr);
        gWorkPlace.clear();
    }

    // A row of the list; a null rate or nominal is written as Null.
    void add(const QString &code, const QString &name, QVariant rate, QVariant nominal, const QString &abr = QString(),
             const QString &workPlace = QStringLiteral("01"), const QDate &date = QDate(2026, 12, 19))
    {
        EXPECT_TRUE(m_db.execute(
            QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, KOL, OKURS, DATA, ABR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {workPlace, code, name, nominal, rate, QDateTime(date, QTime(0, 0)), abr}));
    }
    void archive(const QString &code, const QDate &date, double rate, int nominal)
    {
        EXPECT_TRUE(m_db.execute(QStringLiteral("INSERT INTO VALUTA (KOD, DATA, KOL, OKURS) VALUES (?, ?, ?, ?)"),
                                 {code, QDateTime(date, QTime(0, 0)), nominal, rate}));
    }
    Database &db() { return m_db; }

private:
    Database m_db;
};
