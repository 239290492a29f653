#pragma once

#include <QString>

class Database;
class DbfFile;

namespace mdlInfo {

// Refreshes the railway stations' customs bodies (table gd_stan of the reference database) from the outside
// gd_stan.dbf in the folder of the settings, or from the program's own copy when no folder is set, then
// compacts the reference database. report: say when the file was imported; onlyWhenChanged: import only a
// file whose checksum differs from the one last imported. True when the outside file was imported.
bool ImportStationsGdstan(bool report, bool onlyWhenChanged);

} // namespace mdlInfo

// The steps of the import, open for the tests and the benchmark.
namespace StationsImport {

// The file gd_stan.dbf of the folder, found whatever the case of its name; "" when there is none.
QString OuterFile(const QString &folder);
// Replaces gd_stan by the file's records in one transaction: the rows go into a new table, which takes the old
// one's place only when every row is in; on any failure the old table stays as it was. The file must have the
// columns KODSTAN and CODE. False with the failure pending (or, for a file without those columns, shown).
bool ReplaceFromFile(Database &db, const DbfFile &file, const QString &shownPath);
// The same from the program's own copy (gd_stan_distr).
bool ReplaceFromOwnCopy(Database &db);
// VACUUM in place; false, nothing pending, when another workstation holds the database; other failures pending.
bool Compact(Database &db, bool &heldElsewhere);

} // namespace StationsImport
