#pragma once

#include "archive/disk/DiskFileInfo.h"
#include "documents/kinds/mdlReadWriteNumberBoxes.h"

#include <QString>
#include <QStringList>

class Database;

// The file sets of the disk exchange: which dBASE files each journal's set
// has, what they are called on disk, how the journal of a file offered for
// reading is recognised, and the names of their templates and working copies.
//
// Journals are the document kinds 0 to 15; files are numbered from 1 (file 1
// the main file, file 2 the goods file). Journal 50 is the declaration
// program's set, named by that program's settings. Path lists are indexed by
// file: element 0 stays empty.
namespace mdlReadWrite {

inline constexpr int kLastDiskJournal = 15;
inline constexpr int kLastDiskFile = 12;
inline constexpr int kDeclarationFileCount = 5;

// True when the last load of the descriptions succeeded.
extern bool gDiskFilesReady;

// Loads the descriptions from the table DiskFilesInfo of the system database
// (the registered one when db is null); names and extensions given under
// MAIN\FILES_QEN replace the defaults. A failure is shown and leaves the
// table empty.
bool InitDiskFilesInfo(Database *db = nullptr);
// The description of a file; an empty one outside the table.
const DiskFileInfo &DiskFile(int journal, int file);
// Writes the effective names and extensions back under MAIN\FILES_QEN.
void SaveDiskFileNames();

// The declaration program's file names and extensions (files 1 to 5).
QString DeclarationFileName(int file);
QString DeclarationFileExt(int file);

// The journal whose main file is called fileTitle (compared in upper case; the
// declaration program's header and goods names exactly, giving 50); -1 when none.
int GetJournalOfFile(const QString &fileTitle);
QString GetGoodsFileName(const QString &mainFileName);
QString GetGoodsFileExt(const QString &mainFileName);

// Paths of files 1 to count of a journal in folder (which gets its trailing
// separator). False with "Ошибка: не определено имя главного файла" when
// there is no main file.
bool InitFileNamesOnWrite(int count, int journalId, QString &folder, QStringList &paths);
// The journal of fileTitle and the names and paths of its set in folder, dense
// (files missing from the set are skipped); every file must exist, except in
// the declaration program's set. Each failure is shown and gives false.
bool InitFileNamesOnRead(const QString &fileTitle, int &journalId, QStringList &names, QString &folder,
                         QStringList &paths, int &count);

// The format version whose templates a journal's files use.
QString TemplateVersion(int journal);
// The template of a file: the system-data folder + name + "." + version.
QString TemplatePath(int journal, int file);
// A free working-copy path in folder: "TEMP" + workplace id + n + ".DBF", n
// the smallest number from 1 without such a file.
QString MakeTempDbfName(const QString &folder);

} // namespace mdlReadWrite
