#pragma once

#include "archive/dbf/ConverterPair.h"

#include <QList>
#include <QString>

class Database;
class Recordset;

// The file set of a journal (the descriptions of mdlReadWrite::DiskFile) as
// one list for an exchange, and the column pairs of each file's layout
// (DiskFieldMaps) checked against the recordsets they join.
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

// True for a plain file name that stays inside its folder.
bool IsPlainFileName(const QString &name);

} // namespace DiskSetFiles
