#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The contracts and accounts of the finance program, kept in FINANCE.db in
// its folder.
namespace FinanceData {

struct Contract
{
    QString number;
    QDate date;
    QString firm;
};

struct Account
{
    QString number;
    QString bank;
    QString currency;
};

struct Book
{
    QList<Contract> contracts;
    QList<Account> accounts;
};

QString fileIn(const QString &folder);
bool exists(const QString &folder);
// The book of the folder; an empty one when the file is not there. False when it cannot be read.
bool read(const QString &folder, Book &book);
// Writes the whole book in one transaction, making the file when needed.
bool write(const QString &folder, const Book &book);

} // namespace FinanceData
