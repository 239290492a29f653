#pragma once

#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class Database;

// Opening databases and recordsets and running statements, each inside the
// retry loop of the error reporter: a failed step is shown, Retry runs the
// same step again, any other answer gives up with an empty holder and false.
namespace zavUtilitiesDB {

bool OpenRecordsetSafe(Database &db, std::unique_ptr<Recordset> &recordset, const QString &sql,
                       const QString &place = QString(), bool abortRetryIgnore = false,
                       int type = Recordset::Dynaset, bool noHandler = false, const QVariantList &values = {});
bool OpenQueryDefSafe(Database &db, const QString &queryName, std::unique_ptr<Recordset> &recordset,
                      const QString &place = QString(), bool abortRetryIgnore = false, int type = Recordset::Dynaset);
bool OpenDatabaseSafe(std::unique_ptr<Database> &db, const QString &fileName, bool exclusive = false,
                      bool readOnly = false, const QString &place = QString(), bool abortRetryIgnore = false);
// Runs an action statement as one unit: all of it or nothing. Only Retry and Cancel are offered.
bool ExecuteSqlSafe(Database &db, const QString &sql, const QString &place = QString(),
                    const QVariantList &values = {});
// Runs a stored action query with its parameters in order.
bool ExecuteQueryDef(Database &db, const QString &queryName, const QString &callerName, const QVariantList &values);

// The first column of the first row; Null when there is no row.
QVariant SqlSelectValue(Database &db, const QString &sql, bool noHandler = false);
// The first row into values, as many as both hold; throughReader turns Null into the typed empty value.
bool SqlSelectValues(Database &db, const QString &sql, bool throughReader, QVariantList &values);

// Lets other connections see what was written: a passive checkpoint of every open database.
void FreeDbLocks();
// The same for the one database a step wrote, so that a step of a long copy
// does not write back the logs of every other open database each time.
void FreeDbLocks(Database &db);
// The open database whose file is called name (no folder, no extension, any case).
Database *FindOpenDatabase(const QString &name);

// Points every stored query named "fromin_<word>_..." at the folder of the databases its word names
// (transp, qen, vrk, nsi, sys); folderOf gives that folder for a word in lower case, "" for none.
void RelinkExternalQueries(Database &db, const std::function<QString(const QString &word)> &folderOf);

bool TableExists(const QString &name, Database &db);
bool FieldExists(const QString &name, Recordset &recordset, Field *field = nullptr);
bool FieldExists(const QString &name, Database &db, const QString &table);
bool IndexExists(const QString &name, Database &db, const QString &table);
bool QueryExists(const QString &name, Database &db);
// A relation is a named foreign key: CONSTRAINT name ... REFERENCES in a table's definition.
bool RelationExists(const QString &name, Database &db);
// An SQLite database has no connect text: nothing is ever left to mend.
inline void FixConnectString(Database &) {}
Field GetFieldByName(const QString &name, Recordset &recordset);
bool TryGetField(Recordset &recordset, const QString &name, Field &field);
bool IsAutoIncrField(const Field &field);

} // namespace zavUtilitiesDB
