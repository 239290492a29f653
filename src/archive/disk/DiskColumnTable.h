#pragma once

#include <QDateTime>
#include <QString>

#include <span>

class Recordset;

// What the disk exchange does to a record of an archive table of a set beyond
// the converter's copy, one table of columns per archive table: the header,
// the goods, and the further tables of the IE015 declaration. A row names the
// column (or the group of columns) it fills, the documents it is for, and what
// it does when a record is read from a file into the archive and when one is
// written from the archive into a file; either may be none. The read, the
// write and the defaults of a new document of the kind all go through the
// same rows, in the order of the table.
namespace mdlReadWrite {

// The document a record belongs to, as both directions know it.
struct DiskDocument
{
    int kind = 0;
    int count = 0;             // files of the set
    bool declarationSet = false; // the declaration program's set (journal 50)
    QString keyColumn = QStringLiteral("ND"); // of the kind's archive tables
    QString nd;                // the archive number
    QString number;            // its number in the set (reading)
    QString criterion;         // what finds its rows in the declaration program's files (reading)
    int sheets = 1;            // of a declaration, from the file's goods count (reading)
    std::span<Recordset *const> diskSets; // the set's files from 1, for the look-ups of journal 50
    Recordset *header = nullptr;       // the document's header in the archive (reading: stored already)
    Recordset *archiveGoods = nullptr; // its goods rows, when the header asked for them (writing)
    Recordset *packages = nullptr;     // the package rows of the goods items (writing)
    QString regNumber;         // the registration number of its file records (writing)
    int regNumberWidth = 0;    // of the file's G07 (writing)
    QDateTime today;           // the stamp of the file records (writing)
};

// One record on its way: the archive record and the file record; reading adds
// the archive one, writing the file one. row counts the document's records of
// the file from 0.
struct DiskRecord
{
    Recordset &archive;
    Recordset &file;
    DiskDocument &document;
    int row = 0;
};

struct DiskColumn
{
    enum Step { BeforeCopy, AfterCopy };
    const char *column;                        // the column or columns it fills
    bool (*applies)(const DiskDocument &);     // null: every document
    void (*read)(DiskRecord &);                // null: nothing when reading
    void (*write)(DiskRecord &);               // null: nothing when writing
    Step step = AfterCopy;
};

// The customs program's format that the set is written for is version (3 digits) or later.
bool DiskFormatAtLeast(int version);

// The rows of archive table i (1 header, 2 goods, 3 and up the further tables) of a kind.
std::span<const DiskColumn> DiskColumns(int kind, int table);

// Runs the rows of the table that apply to the record's document, in order, for the step.
void ApplyOnRead(int table, DiskRecord &record, DiskColumn::Step step = DiskColumn::AfterCopy);
void ApplyOnWrite(int table, DiskRecord &record);

} // namespace mdlReadWrite
