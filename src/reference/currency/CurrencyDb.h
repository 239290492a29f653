#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;

// Small readers over the firms and reference databases for the currency
// routines: statements written for SQLite with their values bound, kept
// prepared by the connection, each read to its end before anything is written.
namespace CurrencyDb {

Database *firms();     // VRK.db, null when not open
Database *reference(); // NSI.db, null when not open

// The first column of the first row; an invalid value when there is none or the read fails.
QVariant scalar(Database *db, const QString &sql, const QVariantList &values = {});
// Every row of the statement.
QList<QVariantList> rows(Database *db, const QString &sql, const QVariantList &values = {});
// Runs one statement; false (failure pending) when it fails.
bool run(Database *db, const QString &sql, const QVariantList &values = {});
// Whether a table of the database has the column.
bool hasColumn(Database *db, const QString &table, const QString &column);

QString workPlace();
// A stored date value as a date (stored text or a date); invalid when it is none.
QDate toDate(const QVariant &value);

} // namespace CurrencyDb
