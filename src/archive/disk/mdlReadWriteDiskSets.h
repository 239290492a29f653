#pragma once

#include "archive/dbf/clsDbfFieldInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "archive/dbf/DbfRecordsWriter.h"
#include "archive/disk/DiskFileRecords.h"
#include "foundation/db/Database.h"

class Recordset;

// The steps around the per-document copy of the disk exchange: what the
// folder already holds, the set files made from templates, the working
// copies in the program folder (each a table of a scratch database, where
// the recordsets work), storing them back, and the duplicates for the customs
// programs.
namespace mdlReadWrite {

// The exchange settings under MAIN\QENOptions.
struct DiskOptions
{
    bool CommonDisk = false;
    bool FullFileSet = false;
    bool CopyAsDop = false;
    bool MakeCopy = false;
    QString MakeCopyFolder;
    static DiskOptions read();
};

// The set files of one exchange and their working copies, indexed from 1
// (element 0 stays empty). A set file that does not exist has no working
// copy and no recordset.
struct DiskArrays
{
    int Count = 0;
    QStringList Paths;
    QStringList TempNames;
    QStringList TempPaths;
    std::vector<std::unique_ptr<Recordset>> DiskSets;
    std::vector<QList<clsDbfFieldInfo>> FieldsInfo;
    // With the records kept as read: each file's records (its recordset then
    // has the fields and no rows); else empty.
    std::vector<std::unique_ptr<DiskFileRecords>> Kept;
    // The working copies written while the documents are added (see FlushDiskSets).
    std::vector<std::unique_ptr<DbfRecordsWriter>> Writers;

    void resize(int count);
    Recordset *set(int i) const;
};

// The scratch database of one exchange, where the working copies are tables;
// removed with its folder when the exchange ends.
class DiskDatabase
{
public:
    bool open();
    Database &db() { return m_db; }
    ~DiskDatabase();

private:
    QTemporaryDir m_dir;
    Database m_db;
};

// The journal whose set a kind writes: kind 11 from customs format 4.50 on
// writes 12, or 13 with the setting "КПС Вывоз ГТД-Т".
int WriteJournalOf(int kind);

// The folder is the common exchange folder: CommonDisk on and no drive A: or B:.
bool IsSharedFolder(const QString &folder, const DiskOptions &options);

// The paths of the set files of a journal in the folder, from 1.
QStringList InitFileNames(const QString &folder, int journalId);

// True = stop. Asks about the set files already in the folder: deleting
// them, else updating matching documents (appendMode) or stopping.
bool CheckOldDiskFiles(const QString &folder, int journalId, bool &appendMode);

bool PrepareDiskTemplates(const QString &folder, int journalId);
bool CopyTemplateFiles(const QString &folder, int journalId);

// "TEMP" + workplace id + n + ".DBF" in the program's temporary folder, n the
// smallest free; both empty when that folder cannot be made.
void MakeTempDbfName(QString &name, QString &path);

// The working copies of the existing set files (only the structure when
// headerOnly), each loaded as a table of db and opened as a recordset; a
// non-empty deleteStatement runs on each with "[FILENAME]" replaced by the
// table's name; a file without the statement's key column deleteKey loses
// the rows whose ND is that of a main-file row the statement deletes. The
// tables are indexed on deleteKey and ND. True when file 1 has its recordset.
// Where the rows are: in tables of db (for SQL on them); in memory (a table is
// made only for the statement), for flows that add and look up without SQL;
// kept as read (Kept), for a flow that only looks documents up by a column.
enum class DiskRows { InTables, InMemory, KeptAsRead };
bool InitDiskArrays(DiskArrays &arrays, Database &db, int openType, bool headerOnly,
                    const QString &deleteStatement, const QString &deleteKey = QString(),
                    DiskRows rows = DiskRows::InTables);

// Writes the rows the working copies' recordsets hold so far into their files,
// with the long texts whole again, and forgets them there: a write of many
// documents holds one document at a time. False (shown) when one cannot be
// written.
bool FlushDiskSets(DiskArrays &arrays);

// Flushes what the working copies still hold and finishes their files; the
// recordsets are closed. False (with the message of the failing file) when
// one cannot be written.
bool SaveDiskSets(DiskArrays &arrays);

void CloseDiskSets(DiskArrays &arrays);
void DeleteTempFiles(const DiskArrays &arrays);

// Puts the working copies onto the set files: appended with the index kept in
// the common folder, else replacing them (the working copy is moved).
// Every set file is replaced only by a complete new file. False when one
// could not be stored.
bool StoreDiskFiles(const DiskArrays &arrays, bool shared, int journalId);

bool CopyCustomsDuplicates(const QString &folder, int journalId);
bool ReplaceFileCopy(const QString &source, const QString &target);
bool CopyToSubfolder(const QString &folder, int journalId, QString *subfolder = nullptr);

// Checks the numbers of the stored current record against the columns of
// its file; a number that does not fit is reported, set to Null and the
// record stored again. False when one did not fit.
bool DbfValidateUpdatedValues(Recordset &diskSet, const QList<clsDbfFieldInfo> &fieldsInfo, const QString &fileTitle);

// The journals whose set files a write prepares, checks and copies.
QList<int> JournalsOfWrite(int journalId, bool forTemplates);

} // namespace mdlReadWrite
