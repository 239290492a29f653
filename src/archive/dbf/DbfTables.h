#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class Database;
class DbfFile;
class Recordset;

// DBF files as tables of a database, in place of a dBASE driver: a file is
// read into a table whose columns are the file's columns (C text of its
// width, N and F numbers, D dates, L Booleans), where the program's
// recordsets work on it; the table's rows are written back into a file of a
// given structure. Deleted records are not read. Names that come from the
// file are checked (letters, digits and "_", at most 11 characters) and
// bracketed; values are always bound. A number cell that holds no number is
// read as Null and told in the read's messages (DbfReadMessages), as is a
// record count of the header that disagrees with the file.
namespace DbfTables {

// A new table (an older one of the name is dropped) with the file's records.
// Failures are shown; false then. shownPath names the file in the read's
// messages (path when empty); with no collector of them alive, they are
// shown as a list once the file is read.
bool LoadDbfIntoTable(Database &db, const QString &table, const QString &path, const QString &shownPath = QString());
// The same for a file already in memory; path names it in the messages.
bool LoadRecordsIntoTable(Database &db, const QString &table, const DbfFile &file, const QString &path);

// The file's records as a recordset held only in memory (no table), with the
// fields and values a table of the file would give; null when a name is unsafe
// (shown). The database evaluates its criteria. Without records: only the fields.
std::unique_ptr<Recordset> LoadRecordsIntoMemory(Database &db, const QString &table, const DbfFile &file,
                                                 const QString &path, int type, bool withRecords = true);
// The values of a record as such a recordset holds them, in the file's column
// order; recordNumber names it in the messages (0: row + 1).
void RecordValues(const DbfFile &file, int row, QVector<QVariant> &values, int recordNumber = 0);
// Every record of a recordset copied into one held in memory under the name.
std::unique_ptr<Recordset> CopyIntoMemory(Recordset &rows, const QString &table, int type);
// Writes the rows of the table into target with the columns of the
// structure file (which may be target itself); the table's columns of the
// same names give the values, the others stay blank. A value that does not
// fit its column is shown with its record and nothing is written.
bool SaveTableToDbf(Database &db, const QString &table, const QString &structurePath, const QString &target);
// The same from the records of a recordset (every record it holds, in its
// order). With joinParts the file gets the structure's long texts whole
// again (the columns a join of the split parts gives), in the same write.
bool SaveRecordsToDbf(Recordset &rows, const QString &structurePath, const QString &target, bool joinParts);

// The pieces of writing records into a file of a structure: the empty file to
// fill (its code page the default when the structure names none) and the one
// whose header is written (the long texts whole again with joinParts, dated
// today); false when shown. The recordset's field of each column of out (-1
// for none). One record added to out from the recordset's position; a value
// that does not fit is shown as record `number` of target and gives false.
bool OutputStructure(const QString &structurePath, bool joinParts, DbfFile &out, DbfFile &head);
QVector<int> SourceFields(const DbfFile &out, const Recordset &rows);
bool AppendRecord(DbfFile &out, const Recordset &rows, int position, const QVector<int> &from, int number,
                  const QString &target);
// A DBF column or table name that may enter SQL.
bool IsSafeName(const QString &name);
// A character a safe name may hold: a Latin letter, a digit or the underscore.
bool IsNameCharacter(QChar c);

} // namespace DbfTables
