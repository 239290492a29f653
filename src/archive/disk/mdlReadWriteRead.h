#pragma once

#include "archive/dbf/ConverterPair.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class Recordset;

extern QString gLastAddedNd; // the document the disk and file readers added last

// Reading documents of a DBF file set into the archive of the current
// journal, each under a new archive number.
namespace mdlReadWrite {

class DiskFileRecords;

// The archive number of the first document stored by the last read; "" when it stored none.
extern QString gDiskReadND;

// The journal whose set holds the file (its main or goods file), the
// current kind's own journals first; -1 when none.
int JournalOfDiskFile(const QString &fileTitle, int kind);

// Reads the documents whose numbers (values of the set's number column) are
// selected from the set that holds the file fileTitle in folder; true when
// no step failed (false too when what was read could not be committed). The
// new numbers are shown at the end.
bool ReadDocsFromDisk(const QStringList &selectedNd, const QString &folder, const QString &fileTitle,
                      const QString &fileExtension = QString(), const QString &newCustomsCode = QString());

struct ReadContext
{
    int kind = 0;
    int journal = 0;
    int count = 0;
    std::vector<Recordset *> arcSets;  // from 1
    std::vector<Recordset *> diskSets; // from 1
    std::vector<DiskFileRecords *> kept; // from 1: the records of a file kept as read, or null
    std::vector<QList<ConverterPair>> converters;
    QString diskKey;
    QString customsCode;
};

// One document of the set added to the archive, numbered, copied and fixed
// up by the column tables of its archive tables (DiskColumnTable), in a
// transaction of its own: stored whole, or, when a record or the commit
// fails (shown), not at all. Its new number is appended to listText as 16
// blanks, the number and CR LF. False when the document is not in the file,
// no number could be had or it was not stored.
bool ReadFromDisk_Internal(const ReadContext &context, const QString &number, QString &listText);

// The number of sheets of a declaration of goodsCount items (3 items a sheet
// after the first), and the sheet of item g32.
int SheetCount(int goodsCount);
int SheetOfItem(int g32);

} // namespace mdlReadWrite
