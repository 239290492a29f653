#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Database;

// What the converter unit reads of a table's structure: its indexes in their
// stored order, the relations to its master tables and the key fields it
// finds a row by. Names compare without regard to case; the names given back
// are spelled as the database stores them.
namespace ConvTableSchema {

struct Index
{
    QString name;
    bool unique = false;
    QStringList fields;
};

// The primary key first (an INTEGER PRIMARY KEY counts as a unique index on
// its field), then the other indexes in the order they were made.
QList<Index> Indexes(Database &db, const QString &table);

// A relation whose foreign table is the table: the master table and the
// pairs (field of the table, field of the master), in key order.
struct Relation
{
    QString primaryTable;
    QList<QPair<QString, QString>> fields;
};
QList<Relation> MasterRelations(Database &db, const QString &table);

// The key fields of the table: a unique index (other than a one-field index
// on an auto-increment field) is the key by itself and ends the walk; a
// unique auto-increment field adds itself; a non-unique index adds its fields
// not listed yet. unique tells whether the key found names one row at most
// (a unique index or an auto-increment field among it).
QStringList KeyFields(Database &db, const QString &table, bool *unique = nullptr);

// The key fields (with unique) and the master relations of a table, read
// once for each database file and kept while its structure stays the same.
struct Structure
{
    QStringList keyFields;
    bool keyUnique = false;
    QList<Relation> relations;
};
Structure TableStructure(Database &db, const QString &table);

// The table's name as stored; empty when the database has no such table.
QString StoredTableName(Database &db, const QString &table);

} // namespace ConvTableSchema
