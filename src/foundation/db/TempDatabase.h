#pragma once

#include <QString>

class Database;

// The private scratch database BUF_QEN.db: rows are copied out of a database
// into uniquely named scratch tables, changed there and put back, without
// touching the source in between. The file lies in the program's private
// temporary folder, so it belongs to one process of one workstation; it is
// created on demand and deleted when closed.
namespace TempDatabase {

// Opens (creating when missing) the scratch file and starts a new empty list
// of scratch tables. A damaged file is replaced by a fresh one. throwaway: no
// two connections use the file at once, so it needs no write-ahead log (see
// Database::Options).
bool OpenTempDatabase(Database *&db, bool throwaway = false);

// Drops every listed scratch table, closes the database and deletes its file.
void CloseTempDatabase();

// prefix + workplace id + "_" + four digits, a name no table of the scratch
// database has; empty when all 10,000 names are taken.
QString MakeTempTableName(const QString &prefix);

// A new scratch table with the source's columns and the rows matching where
// (an empty where copies the structure only). dropFields: a comma-separated
// list of columns removed from the copy.
bool CopyToTempTable(const QString &prefix, QString &tableName, Database &sourceDb, const QString &sourceTable,
                     const QString &where, const QString &dropFields = QString());

bool AppendToTempTable(const QString &tempTable, Database &sourceDb, const QString &sourceTable,
                       const QString &where = QString());
bool AppendFromTempTable(const QString &tempTable, Database &targetDb, const QString &targetTable,
                         const QString &where = QString());

// AppendFromTempTable with the lock box only: 0 done, -1 after Cancel on a
// lock failure, else the number of the failure, which is cleared unshown.
int CopyFromTempTable(const QString &tempTable, Database &targetDb, const QString &targetTable,
                      const QString &where = QString());

bool ExecuteTempSql(const QString &sql);

// Drops the table and forgets it; a table already gone is no failure.
void DropTempTable(const QString &tableName);

// " WHERE (" + trimmed where + ")", or the empty text.
QString MakeTempWhereClause(const QString &where = QString());

} // namespace TempDatabase
