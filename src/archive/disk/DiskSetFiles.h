#pragma once

#include "archive/dbf/ConverterPair.h"

#include <QList>
#include <QString>

class Database;
class Recordset;

// The file set of a journal as the system data describes it (DiskFilesInfo)
// and the column pairs of each file's layout (DiskFieldMaps), read for one
// exchange.
namespace DiskSetFiles {

struct FileInfo
{
    int journal = -1;
    int index = 0;      // 1 the main file, 2 the goods file
    QString docName;
    QString defName;
    QString defExt;
    QString layout;     // the layout's name in DiskFieldMaps
    QString fileName() const { return defName + QLatin1Char('.') + defExt; }
};

// The files of a journal, by index from 1 (element 0 stays empty); names
// that are no plain file name ("/", "\", "..") are left out with their file.
QList<FileInfo> JournalFiles(int journal);

// The journals that have a file set.
QList<int> Journals();

// Writing: archive column -> file column; reading the other way. A pair is
// usable on a side when that side's recordset has the column, so a column
// the file does not hold never reaches a statement.
QList<ConverterPair> LayoutConverter(const QString &layout, bool writing, Recordset *source, Recordset *target);

// The column of the document number in the files of a journal: G07 for the
// declarations and most others, IE015ID for 15, N_MDP for the TIR journals.
QString GetDiskKeyField(int journal);

// The index file kept beside a file in the common folder (journals 0 to 3):
// the file's name up to its first "." followed by "NTX"; "" for the others.
QString GetDiskIndexFileName(int journal, const QString &path);

// True for a plain file name that stays inside its folder.
bool IsPlainFileName(const QString &name);

} // namespace DiskSetFiles
