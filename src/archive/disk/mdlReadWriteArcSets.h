#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class Database;
class Recordset;

// The archive tables of the current journal opened for a disk exchange:
// element 1 the header table, 2 the goods table (the twelve tables of the
// IE015 declaration for kind 15); element 0 stays empty. The reading side gets
// updatable recordsets to add rows to, the writing side read-only ones.
namespace mdlReadWrite {

using ArcSets = std::vector<std::unique_ptr<Recordset>>;

// The select of archive table i of a kind (1 based), restricted by where
// (a " where ..." text, or empty); empty when the kind has no such table.
QString ArcSetSql(int kind, int table, const QString &where = QString());
int ArcSetCount(int kind);
// The archive table of file i of a kind's set and the columns its rows are
// ordered by after the key ("" for none); empty outside the set.
QString ArcTableName(int kind, int table);
QString ArcTableOrder(int kind, int table);

// Opens the whole tables. Reading (forWrite false) sizes the array for count
// files; writing sets count to the number of tables opened and requires rows
// in the header table. db: the archive database when null.
bool InitArcSets(bool forWrite, ArcSets &recordsets, int &count, Database *db = nullptr);
// The same restricted to the documents numbered in numbers; a table that
// cannot be opened so is opened whole (kinds other than 15).
bool InitArcSetsSelected(const QStringList &numbers, bool forWrite, ArcSets &recordsets, int &count,
                         Database *db = nullptr);

} // namespace mdlReadWrite
