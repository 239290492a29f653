/*
 * Moves the whole finance book between two SQL tables and a Book in memory. read opens the file
 * read-only, runs one query per table and turns the text columns into contracts and accounts.
 * write goes the other way: it makes sure of the folder, the file and the tables, then empties
 * both tables and fills them again from the lists. No connection is kept between calls.
 */
#include "platform/finance/FinanceData.h"

#include "foundation/db/Database.h"
#include "foundation/db/StatementCache.h"

#include <QDir>
#include <QFileInfo>

namespace FinanceData {

namespace {

const char *const Schema = "CREATE TABLE IF NOT EXISTS Contracts (Counter INTEGER PRIMARY KEY, ContractNo TEXT NOT NULL,"
                           " ContractDate TEXT, Firm TEXT);"
                           "CREATE TABLE IF NOT EXISTS Accounts (Counter INTEGER PRIMARY KEY, AccountNum TEXT NOT NULL,"
                           " Bank TEXT, CurrencyCode TEXT);";

// Collects a whole result, each row in the column order of its SELECT; read takes the values by
// that index, so the two must change together.
QList<QVariantList> rows(Database &db, const QString &sql)
{
    QList<QVariantList> result;
    StatementCache::Lease st(db.statements(), db.handle(), sql);
    while (st->isValid() && st->step()) {
        QVariantList row;
        for (int c = 0; c < st->columnCount(); ++c)
            row << st->value(c);
        result << row;
    }
    return result;
}

} // namespace

QString fileIn(const QString &folder) { return QDir(folder).filePath(QStringLiteral("FINANCE.db")); }

bool exists(const QString &folder) { return !folder.isEmpty() && QFileInfo(fileIn(folder)).isFile(); }

bool read(const QString &folder, Book &book)
{
    // Cleared before anything can fail, so a caller's earlier rows do not survive a missing or
    // unreadable file.
    book = Book {};
    if (!exists(folder))
        return true;
    Database db;
    Database::Options options;
    options.readOnly = true;
    if (!db.open(fileIn(folder), options))
        return false;
    for (const QVariantList &row : rows(db, QStringLiteral("SELECT ContractNo, ContractDate, Firm FROM Contracts ORDER BY Counter")))
        book.contracts << Contract {row.value(0).toString(), QDate::fromString(row.value(1).toString(), Qt::ISODate),
                                    row.value(2).toString()};
    for (const QVariantList &row : rows(db, QStringLiteral("SELECT AccountNum, Bank, CurrencyCode FROM Accounts ORDER BY Counter")))
        book.accounts << Account {row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
    return true;
}

bool write(const QString &folder, const Book &book)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    Database db;
    Database::Options options;
    options.create = true;
    if (!db.open(fileIn(folder), options) || !db.executeScript(QString::fromLatin1(Schema)) || !db.beginTrans())
        return false;
    // Removal and refilling share the transaction: the first failure turns ok false, the remaining
    // inserts are skipped and the rollback brings the old rows back.
    bool ok = db.executeScript(QStringLiteral("DELETE FROM Contracts; DELETE FROM Accounts;"));
    // Dates are stored in ISO form, the form read parses: 5 March 2024 becomes 2024-03-05, an
    // invalid date a null string.
    for (const Contract &c : book.contracts)
        ok = ok && db.executeScript(QStringLiteral("INSERT INTO Contracts (ContractNo, ContractDate, Firm) VALUES (?1, ?2, ?3)"),
                                    {c.number, c.date.isValid() ? c.date.toString(Qt::ISODate) : QString(), c.firm});
    for (const Account &a : book.accounts)
        ok = ok && db.executeScript(QStringLiteral("INSERT INTO Accounts (AccountNum, Bank, CurrencyCode) VALUES (?1, ?2, ?3)"),
                                    {a.number, a.bank, a.currency});
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commitTrans();
}

} // namespace FinanceData
