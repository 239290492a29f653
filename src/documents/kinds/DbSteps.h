#pragma once

#include <QString>
#include <QVariantList>

class Database;

// Statements of one operation on the archive, each inside the retry loop of
// the error reporter, and the transaction that makes the operation all or nothing.
namespace DbSteps {

// Runs a statement (Jet dialect, values bound); a failure is offered for retry;
// false when the user gave up (the failure is then cleared).
bool Run(Database &db, const QString &sql, const QVariantList &values, const QString &place);

// A transaction that is rolled back unless committed.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isOpen() const { return m_open; }
    bool commit();

private:
    Database &m_db;
    bool m_open = false;
};

} // namespace DbSteps
