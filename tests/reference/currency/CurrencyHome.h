#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

class Database;

// A fresh firms and reference database made from their scripts, a system-data
// folder, workplace "01", the fixed clock at Monday 21 December 2026, and the
// three global currencies set to the dollar, the euro and no currency.
class CurrencyHome
{
public:
    explicit CurrencyHome(const QDate &today = QDate(2026, 12, 21));
    ~CurrencyHome();

    Database &vrk() const;
    QString path() const { return m_home.path(); }
    QString filePath(const QString &name) const { return m_home.filePath(name); }
    void setToday(const QDate &today);

    // One archive row, or a change of the workplace's list row.
    void archive(const QString &code, const QDate &date, double rate, double kol = 1, const QString &buk = QString());
    void setLocal(const QString &code, double rate, double kol, const QDate &date);
    int archiveRows(const QString &code = QString()) const;
    QVariant value(const QString &sql, const QVariantList &values = {}) const;

    ScriptedAnswerer answers;

private:
    TempHome m_home;
};
