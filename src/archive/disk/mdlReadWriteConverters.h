#pragma once

#include "archive/dbf/ConverterPair.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class Recordset;

// The converters of the disk exchange: stored queries of the system database
// whose rows pair a source column (FieldIn) with a target column (FieldOut).
// Writing (direction true) the source is the archive and the target the file;
// reading (false) the other way round. A journal's converters are named by its
// main file and the current document kind.
namespace mdlReadWrite {

// The rows of one file's converter, from 0.
using ConverterMap = QList<ConverterPair>;
// The converters of a file set by file: element 0 stays empty, a file without
// a converter has no rows.
using ConverterMaps = QList<ConverterMap>;

// When true, loading a converter checks the file-side column of every row
// against the file's recordset (the disk write and read set it; the journal
// migration leaves it).
extern bool gCheckFileFields;

// Names of the converters of files 1 to count of a journal (element 0 and the
// sub-table files stay empty); false with a message when the main file has none.
bool GetConverterNames(bool direction, int count, int journalId, QStringList &queryNames);
// The converter of a main or goods file for the current kind; empty, after a
// message, when there is none.
QString GetMainConverterName(bool direction, const QString &fileName);
QString GetGoodsConverterName(bool direction, const QString &fileName);
bool ConverterExists(Database &db, const QString &queryName);
// The named converters of the archive turnover tables by index; empty when none.
QString GetOborotConverterName(int tableIndex);

// Loads one converter (the file's recordset, when given, checks the file-side
// columns while gCheckFileFields is on; the archive's, when given, checks the
// archive-side columns). False for a blank name or a query that cannot be read.
bool LoadConverterFieldMap(bool direction, const QString &queryName, ConverterMap &map, Recordset *fileRecordset,
                           Recordset *archiveRecordset = nullptr);
// Loads the converters of files 1 to count; a failure is shown, and for
// files 1 and 2 makes the result false. Recordsets are indexed by file.
bool LoadConverterMaps(bool direction, int count, const QStringList &queryNames, ConverterMaps &maps,
                       const QList<Recordset *> &fileRecordsets, const QList<Recordset *> &archiveRecordsets = {});
// The rows of one file that name a source column.
ConverterMap GetFileFieldMap(const ConverterMaps &maps, int fileIndex);

} // namespace mdlReadWrite
