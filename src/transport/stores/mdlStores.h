#pragma once

#include <QString>
#include <QStringList>

class Database;

// The warehouse list: table STORES of STORE.db in the system-data folder, made
// from the program's own STORE template and extended from the customs
// reference files skladtm.dbf (customs warehouses) and skladbx.dbf
// (temporary-storage warehouses).
namespace mdlStores {

QString StoresDatabasePath();
bool StoresDBExists(const QString &folder);

// Start-up: a missing list is made silently; on the first run of a new
// version a list whose structure differs from the template's is offered to be
// made again.
void CheckStoresList();
// Makes the list afresh from the template; the old file stays until the new one is whole. A failure
// is shown when the user asked for the restore or was asked about it.
void RestoreStoresList(bool ask, bool report);
// "Дополнить из файлов НСИ ...": asks for the folder of the reference files.
void ExtendStoresList();
// The same for a folder already known; the processed files, in order.
QStringList ExtendStoresListFrom(const QString &folder);

// Adds the rows of a reference file by the append query's column lists: the
// query names the STORES columns, the file's columns (or constants) that fill
// them and the file, which lies in folder (the word PATH of the query). The
// values are bound; false with the failure pending when the query is not of
// that shape, names an unknown column or the file cannot be read.
bool AppendFromReferenceFile(Database &db, const QString &querySql, const QString &folder);

} // namespace mdlStores
