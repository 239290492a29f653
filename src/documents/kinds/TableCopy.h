#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Database;

// Copies rows of a table into the same table with some columns given new
// values, in one INSERT ... SELECT over every column the table has now, so
// that columns added to the table later are carried too.
namespace TableCopy {

struct Spec
{
    QString table;
    QString where;              // which rows are copied; ? marks bound to whereValues
    QVariantList whereValues;
    QStringList drop;           // left to their defaults (the table's counter always is)
    QHash<QString, QVariant> set; // columns that get a value of their own, by upper-cased name
    QString orderBy;            // the order the rows are inserted in, so that new counters follow it
    void assign(const QString &column, const QVariant &value) { set.insert(column.toUpper(), value); }
};

// The values of one new row, column by column (a column set twice keeps the last value).
struct Row
{
    QStringList columns;
    QVariantList values;
    void set(const QString &column, const QVariant &value);
};
bool InsertRow(Database &db, const QString &table, const Row &row, const QString &place);

// False after a failure the user gave up on; a table the database lacks copies nothing and is no failure.
bool CopyRows(Database &db, const Spec &spec, const QString &place);

} // namespace TableCopy
