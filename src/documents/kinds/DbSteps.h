#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class Database;
class Recordset;

// Statements of one operation on the archive, each inside the retry loop of
// the error reporter, and the transaction that makes the operation all or nothing.
namespace DbSteps {

// Runs a statement (Jet dialect, values bound); a failure is offered for retry;
// false when the user gave up (the failure is then cleared).
bool Run(Database &db, const QString &sql, const QVariantList &values, const QString &place);

// The rows of a select as a snapshot; null when it failed (the failure stays pending for the caller's report).
std::unique_ptr<Recordset> Read(Database &db, const QString &sql, const QVariantList &values = {});

// A transaction that is rolled back unless committed. With deferKeys the
// foreign keys are checked at the commit, so that rows of a goods item can
// move with it in several statements.
class Transaction
{
public:
    explicit Transaction(Database &db, bool deferKeys = false);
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
