/*
 * Moves documents between the dBASE files of a set and recordsets by way of temporary working
 * copies. DiskArrays carries the state: InitDiskArrays fills it from the files at Paths,
 * FlushDiskSets and SaveDiskSets write the recordsets into the working copies, and StoreDiskFiles
 * puts those copies over the set files or appends them in a shared folder. SaveDiskSets must come
 * before StoreDiskFiles, because it finishes the writers. Templates supply set files that do not
 * exist yet. Failed copies and moves leave a pending error, on which withFileRetry asks the user.
 */
#include "archive/disk/mdlReadWriteDiskSets.h"

#include "archive/dbf/DbfReadMessages.h"
#include "archive/dbf/DbfTables.h"
#include "archive/dbf/DbfUtilities.h"
#include "archive/disk/DiskSetFiles.h"
#include "archive/disk/DiskTemplates.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "archive/disk/mdlReadWriteDiskKeys.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfMemoFile.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"
#include "shell/settings/QENAndVRKUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <filesystem>
#include <optional>

namespace mdlReadWrite {

namespace {

const char *const kOptions = "MAIN\\QENOptions";

QString optionsKey()
{
    return mdlRegistry::GetProgramKeyPath(QString::fromLatin1(kOptions));
}

// An empty defName marks an unused number in the set; the empty result lets callers skip it.
QString fileNameOf(const DiskSetFiles::FileInfo &file)
{
    return file.defName.isEmpty() ? QString() : file.fileName();
}

// A file operation that failed leaves its failure pending for the file
// error handler.
bool fileFailed(const QString &what, const QString &path)
{
    PendingError::set(75, QStringLiteral("Ошибка доступа к файлу: ") + what + QLatin1Char(' ') + path);
    return false;
}

// A file that is already gone counts as removed, so Retry also succeeds after the user has deleted
// it by hand.
bool removeFile(const QString &path)
{
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    return fileFailed(QStringLiteral("удаление"), path);
}

bool copyFile(const QString &source, const QString &target)
{
    // The copy is made under a ".part" name first, so a copy that breaks off, say on a full disk,
    // leaves the old target untouched.
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a remnant of an interrupted run would make every later
    // copy fail.
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return fileFailed(QStringLiteral("копирование"), source);
    // QFile::rename does not replace an existing file either, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return fileFailed(QStringLiteral("запись"), target);
    }
    return true;
}

// moveFile needs std::filesystem::rename, which replaces an existing target; QFile::rename does
// not.
std::filesystem::path pathOf(const QString &path)
{
    return QFileInfo(path).filesystemFilePath();
}

// The source replaces the target in one step (the target is never missing):
// renamed when both lie on the same disk, else first copied beside the target.
bool moveFile(const QString &source, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    std::error_code failure;
    // Fails when the two paths lie on different disks; the copy below then takes over.
    std::filesystem::rename(pathOf(source), pathOf(partial), failure);
    // Kept in its own variable because the next rename overwrites failure, and the way back
    // depends on which route was taken.
    const bool renamed = !failure;
    if (!renamed && !QFile::copy(source, partial))
        return fileFailed(QStringLiteral("копирование"), source);
    std::filesystem::rename(pathOf(partial), pathOf(target), failure);
    if (failure) {
        // A renamed source is put back under its old name, so that a Retry finds it again. After a
        // copy the source is still in place and only the partial file has to go.
        if (renamed)
            std::filesystem::rename(pathOf(partial), pathOf(source), failure);
        QFile::remove(partial);
        return fileFailed(QStringLiteral("запись"), target);
    }
    return true;
}

// Repeats step while the file error handler answers Retry; answers 5
// (Ignore) when skip is allowed go on; true when the step succeeded or was
// skipped.
template <typename Step>
bool withFileRetry(const QString &place, bool abortRetryIgnore, Step step)
{
    // The step may run many times, so it must be able to start over after a failure.
    for (;;) {
        if (step())
            return true;
        const int answer = ErrorHandle::HandleFileError(place, abortRetryIgnore);
        // The failure has been shown by now; left pending, it could be taken for the result of the
        // next attempt.
        PendingError::clear();
        if (answer == ErrorHandle::Retry)
            continue;
        // A skipped step also gives true, so the caller cannot tell it from a completed one.
        // Without abortRetryIgnore, each answer other than Retry gives false.
        return abortRetryIgnore && answer == ErrorHandle::Skip;
    }
}

bool isVersion450()
{
    // The null test comes first, so the answer is false while no version is loaded.
    return gCustVerDost && Utilities::IsVersionAtLeast450();
}

// "[FILENAME]" in any letter case becomes the table's name.
QString bindFileName(const QString &statement, const QString &table)
{
    QString text = statement;
    static const QRegularExpression marker(QStringLiteral("\\[FILENAME\\]"), QRegularExpression::CaseInsensitiveOption);
    // The marker's brackets are part of the match and are put back around the name: with table T1,
    // "[FileName]" becomes "[T1]".
    return text.replace(marker, QLatin1Char('[') + table + QLatin1Char(']'));
}

// The working copy (its long texts already whole) replaces the set file and
// its memo file; each is first put beside its target whole.
bool putInPlace(const QString &temp, const QString &path)
{
    const QString place = QStringLiteral("при записи файла ") + path;
    const std::optional<DbfMemoFile::Style> style = DbfMemoFile::styleBeside(temp);
    // The memo file goes first: if its move is given up, the old table has not been touched. A
    // table without a memo file skips this step.
    if (style && !withFileRetry(place, false, [&] {
            return moveFile(DbfMemoFile::pathFor(temp, *style), DbfMemoFile::pathFor(path, *style));
        }))
        return false;
    return withFileRetry(place, false, [&] { return moveFile(temp, path); });
}

bool hasColumn(const QList<clsDbfFieldInfo> &fields, const QString &name)
{
    for (const clsDbfFieldInfo &field : fields)
        if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The database file lies inside the temporary directory, so nothing can be opened when that
// directory could not be created.
bool DiskDatabase::open()
{
    if (!m_dir.isValid())
        return false;
    Database::Options options;
    options.create = true;
    options.exclusive = true;
    // A scratch file that is thrown away: no journal, no waiting for the disk.
    return m_db.open(m_dir.filePath(QStringLiteral("DISK.db")), options)
           && m_db.executeScript(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"));
}

DiskDatabase::~DiskDatabase()
{
    // Closed in the destructor body, before the directory object that holds the file is destroyed;
    // Windows does not delete a file that is still open.
    m_db.close();
}

// From version 4.50 on, kind 11 is written as journal 13 or 12, depending on gGtdOutCustoms. The
// loops over a full file set leave both of these out.
int WriteJournalOf(int kind)
{
    if (kind == 11 && isVersion450())
        return gGtdOutCustoms ? 13 : 12;
    return kind;
}

// A missing value reads as false or empty, so each extra is off until it is set. The folder is
// trimmed so that one made of blanks counts as none in CopyToSubfolder.
DiskOptions DiskOptions::read()
{
    clsRegistry registry;
    const QString key = optionsKey();
    DiskOptions options;
    options.CommonDisk = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("CommonDisk"), false);
    options.FullFileSet = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("FullFileSet"), false);
    options.CopyAsDop = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("CopyAsDop"), false);
    options.MakeCopy = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("MakeCopy"), false);
    options.MakeCopyFolder =
        registry.GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("MakeCopyFolder"), QString()).trimmed();
    return options;
}

// Element 0 stays unused, hence count + 1. The vectors are cleared before they are resized,
// because resizing alone would keep the recordsets and writers of an earlier load. Paths is only
// resized and keeps its entries.
void DiskArrays::resize(int count)
{
    Count = count;
    Paths.resize(count + 1);
    TempNames = QStringList(count + 1);
    TempPaths = QStringList(count + 1);
    DiskSets.clear();
    DiskSets.resize(size_t(count + 1));
    FieldsInfo.clear();
    FieldsInfo.resize(size_t(count + 1));
    Kept.clear();
    Kept.resize(size_t(count + 1));
    Writers.clear();
    Writers.resize(size_t(count + 1));
}

// One null test covers a number out of range, a file that was not loaded and a recordset already
// closed. DiskArrays keeps ownership of the result.
Recordset *DiskArrays::set(int i) const
{
    if (i < 1 || i >= int(DiskSets.size()) || !DiskSets[size_t(i)] || !DiskSets[size_t(i)]->isOpen())
        return nullptr;
    return DiskSets[size_t(i)].get();
}

// Drives A: and B: are never treated as shared, even with CommonDisk on: "a:\" is cut to "A:" and
// gives false, while a network path gives true.
bool IsSharedFolder(const QString &folder, const DiskOptions &options)
{
    const QString start = folder.left(2).toUpper();
    return options.CommonDisk && start != QStringLiteral("A:") && start != QStringLiteral("B:");
}

// Positions equal file numbers; an unused number leaves an empty path, which InitDiskArrays skips.
QStringList InitFileNames(const QString &folder, int journalId)
{
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journalId);
    QStringList paths(files.size());
    for (int i = 1; i < files.size(); ++i)
        if (!files[i].defName.isEmpty())
            paths[i] = dir + files[i].fileName();
    return paths;
}

QList<int> JournalsOfWrite(int journalId, bool forTemplates)
{
    const DiskOptions options = DiskOptions::read();
    // Journals 12, 13 and 15 are written alone even when the full set is switched on.
    if (!options.FullFileSet || journalId == 12 || journalId == 13 || journalId == 15)
        return {journalId};
    QList<int> journals;
    for (int journal : DiskSetFiles::Journals()) {
        if (journal == 12 || journal == 13 || journal > 15)
            continue;
        // From version 4.50 on, WriteJournalOf sends kind 11 to journal 12 or 13, so the set of
        // journal 11 needs no templates.
        if (forTemplates && journal == 11 && isVersion450())
            continue;
        journals.append(journal);
    }
    return journals;
}

// True means the user called the write off. No old files, or a Yes to deletion, gives false with
// appendMode false; keeping them and agreeing to update gives false with appendMode true; two
// refusals give true.
bool CheckOldDiskFiles(const QString &folder, int journalId, bool &appendMode)
{
    appendMode = false;
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    const DiskOptions options = DiskOptions::read();
    QList<int> journals = {journalId};
    // From version 4.50 on only the journal's own files are looked for, even when the full set is
    // switched on.
    if (options.FullFileSet && !isVersion450()) {
        journals.clear();
        for (int journal : DiskSetFiles::Journals())
            if (journal != 12 && journal != 13 && journal <= 15)
                journals.append(journal);
    }
    QStringList existing;
    QStringList lines;
    for (int journal : journals) {
        const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journal);
        for (int i = 1; i < files.size(); ++i) {
            const QString name = fileNameOf(files[i]);
            // Several journals may use the same file name; each file is listed, and later deleted,
            // only once.
            if (name.isEmpty() || !QFileInfo::exists(dir + name) || existing.contains(dir + name))
                continue;
            existing.append(dir + name);
            lines.append(files[i].docName + QStringLiteral(" (") + name + QLatin1Char(')'));
        }
    }
    if (existing.isEmpty())
        return false;
    // The second button is the default, so pressing Enter keeps the old files.
    const int answer = MsgBox(QStringLiteral("Удалять старую информацию с диска?") + QStringLiteral("\n\n")
                                  + lines.join(QLatin1Char('\n')),
                              MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
    if (answer == MessageSeam::Yes) {
        for (const QString &path : existing)
            withFileRetry(QStringLiteral("при удалении файла ") + path, false, [&] { return removeFile(path); });
        return false;
    }
    const QString update = QStringList {
        QStringLiteral("В случае совпадения номеров записываемых документов"),
        QStringLiteral("с номерами документов, хранящихся в файлах на диске,"),
        QStringLiteral("документы на диске будут обновлены. Если совпадений нет, "),
        QStringLiteral("файлы будут дополнены новыми записями."),
        QStringLiteral("Продолжать?"),
    }.join(QStringLiteral("\r\n"));
    if (MsgBox(update, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
        appendMode = true;
        return false;
    }
    return true;
}

bool PrepareDiskTemplates(const QString &folder, int journalId)
{
    bool result = true;
    // The call stands before && so that it runs for each journal; a failure in one does not keep
    // the others from getting their files.
    for (int journal : JournalsOfWrite(journalId, true))
        result = CopyTemplateFiles(folder, journal) && result;
    return result;
}

// Stops at the first file that cannot be supplied; files copied before that stay in the folder.
bool CopyTemplateFiles(const QString &folder, int journalId)
{
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journalId);
    for (int i = 1; i < files.size(); ++i) {
        if (files[i].defName.isEmpty())
            continue;
        const QString target = dir + files[i].fileName();
        // A file already there keeps its records, which the append mode of CheckOldDiskFiles
        // relies on.
        if (QFileInfo::exists(target))
            continue;
        const QString source = DiskTemplates::EnsureTemplate(journalId, i);
        if (source.isEmpty()) {
            MsgBox(QStringLiteral("Не найден файл-шаблон ") + TemplatePath(journalId, i), MessageSeam::Exclamation);
            return false;
        }
        // A copy that succeeds on Retry lets the write go on.
        const QString place = QStringLiteral("при копировании файла (") + QString::number(journalId)
                              + QStringLiteral(") ") + target;
        if (!withFileRetry(place, false, [&] { return copyFile(source, target); }))
            return false;
    }
    return true;
}

void MakeTempDbfName(QString &name, QString &path)
{
    // The program folder is read only: working copies live in the program's temporary folder.
    const QString folder = mdlDirAndFileUtilities::TempDirectory();
    // Without a temporary folder both results are empty; callers test the path.
    path = folder.isEmpty() ? QString() : MakeTempDbfName(folder);
    name = QFileInfo(path).fileName();
}

// Works in three passes: load each file, run the delete statement, open the recordsets. Rows
// wanted in memory with no statement to run are finished in the first pass. The result depends on
// the main file alone: a linked file may be missing or fail to load, and its set(i) is then null.
bool InitDiskArrays(DiskArrays &arrays, Database &db, int openType, bool headerOnly,
                    const QString &deleteStatement, const QString &deleteKey, DiskRows rows)
{
    // Set aside because resize changes the length of Paths. The list comes back exactly as given
    // and may be shorter than Count, so the loop reads it with value().
    const QStringList paths = arrays.Paths;
    arrays.resize(arrays.Count);
    arrays.Paths = paths;
    // What the set's files hold that cannot be read as it stands is listed
    // once they are read, unless the caller gathers it.
    std::optional<DbfReadMessages::Collector> messages;
    if (!DbfReadMessages::collecting())
        messages.emplace();
    // Runs on each way out, so what was gathered before an early return is shown too. It must be
    // declared after messages, so that it runs before the collector is destroyed.
    const auto listMessages = qScopeGuard([&] {
        if (messages)
            messages->show(QStringLiteral("Файлы на диске"));
    });
    // Only a statement to run needs the records in tables of the database.
    const bool inMemory = rows != DiskRows::InTables;
    // SQL cannot reach rows held in memory, so a delete statement forces tables even when memory
    // was asked for; the last pass then copies the remaining rows into memory.
    const bool tablesNeeded = !inMemory || !deleteStatement.isEmpty();
    QStringList tables(arrays.Count + 1);
    for (int i = 1; i <= arrays.Count; ++i) {
        if (arrays.Paths.value(i).isEmpty() || !QFileInfo::exists(arrays.Paths[i]))
            continue;
        MakeTempDbfName(arrays.TempNames[i], arrays.TempPaths[i]);
        if (arrays.TempPaths[i].isEmpty()) {
            MsgBox(QStringLiteral("Ошибка при создании временного каталога ") + QDir::tempPath(), MessageSeam::Critical);
            return false;
        }
        // The records go from memory into the table; the copy on disk keeps the structure.
        // Records kept as read stay in the file (but for memo texts, read with them).
        const bool kept = rows == DiskRows::KeptAsRead && !tablesNeeded;
        DbfFile records;
        // The first load takes only the header when rows are kept as read. If that header shows
        // memo columns, a second load fetches the full records.
        if (!DbfUtilities::LoadWorkingDbf(arrays.Paths[i], arrays.TempPaths[i], headerOnly || kept, records)
            || (kept && !headerOnly && records.hasMemoColumns()
                && !DbfUtilities::LoadWorkingDbf(arrays.Paths[i], arrays.TempPaths[i], false, records))) {
            // With an empty path, FlushDiskSets and StoreDiskFiles pass over this file, so a set
            // file that could not be loaded is not replaced by an unfinished copy.
            arrays.TempPaths[i].clear();
            continue;
        }
        // Named after the working copy, so table names differ just as the temporary file names do.
        const QString table = zavUtilities::FileBaseName(arrays.TempNames[i]);
        DbfUtilities::ReadDbfFieldsInfo(arrays.TempPaths[i], arrays.FieldsInfo[size_t(i)]);
        if (!tablesNeeded) {
            arrays.DiskSets[size_t(i)] =
                DbfTables::LoadRecordsIntoMemory(db, table, records, arrays.TempPaths[i], openType, !kept);
            // With memo columns the full rows are already in records. Without them only the header
            // was read, so DiskFileRecords also gets the path of the set file to read from. Both
            // branches move records away, and nothing may use it afterwards.
            if (kept && arrays.set(i) && records.hasMemoColumns())
                arrays.Kept[size_t(i)] = std::make_unique<DiskFileRecords>(std::move(records), *arrays.set(i));
            else if (kept && arrays.set(i))
                arrays.Kept[size_t(i)] = std::make_unique<DiskFileRecords>(arrays.Paths[i], std::move(records), *arrays.set(i));
            continue;
        }
        // On failure tables[i] stays empty, and the two later passes skip the file.
        if (DbfTables::LoadRecordsIntoTable(db, table, records, arrays.TempPaths[i]))
            tables[i] = table;
        // The documents are looked up by their number and linked by ND.
        for (const QString &column : {deleteKey, QStringLiteral("ND")})
            if (!tables[i].isEmpty() && DbfTables::IsSafeName(column) && hasColumn(arrays.FieldsInfo[size_t(i)], column))
                db.executeScript(QStringLiteral("CREATE INDEX \"%1_%2\" ON \"%1\" (\"%2\")").arg(table, column));
    }
    // The linked files first: their rows are found through the main file.
    for (int i = arrays.Count; i >= 1 && !deleteStatement.isEmpty(); --i) {
        if (tables[i].isEmpty())
            continue;
        QString statement = bindFileName(deleteStatement, tables[i]);
        // A linked file without the key column cannot run the statement as given; its rows are
        // found through the ND values of the matching main rows. The main table therefore has to
        // keep those rows until last.
        if (i > 1 && !deleteKey.isEmpty() && !hasColumn(arrays.FieldsInfo[size_t(i)], deleteKey)) {
            // Without ND on both sides there is no link to follow, and the rows of this file stay.
            if (tables[1].isEmpty() || !hasColumn(arrays.FieldsInfo[size_t(i)], QStringLiteral("ND"))
                || !hasColumn(arrays.FieldsInfo[1], QStringLiteral("ND")))
                continue;
            // The 7 is the length of " WHERE " with its blanks, and the statement must contain it
            // in upper case. With tables T1 and T2, "DELETE * FROM [FILENAME] WHERE N_MDP='5'"
            // leaves "N_MDP='5'", and file 2 gets "DELETE * FROM [T2] WHERE ND IN (SELECT ND FROM
            // [T1] WHERE N_MDP='5')".
            const QString where = deleteStatement.mid(deleteStatement.indexOf(QStringLiteral(" WHERE ")) + 7);
            statement = QStringLiteral("DELETE * FROM [") + tables[i] + QStringLiteral("] WHERE ND IN (SELECT ND FROM [")
                        + tables[1] + QStringLiteral("] WHERE ") + where + QLatin1Char(')');
        }
        // A failed deletion is shown, but loading goes on with the rows still there.
        if (!db.execute(statement))
            ErrorHandle::ShowPendingError(QStringLiteral("InitDiskArrays"));
    }
    for (int i = 1; i <= arrays.Count; ++i) {
        if (tables[i].isEmpty())
            continue;
        arrays.DiskSets[size_t(i)] = Recordset::open(db, QLatin1Char('[') + tables[i] + QLatin1Char(']'), openType);
        // The copy takes the place of the recordset on the table, so later edits work on memory
        // and not on the database.
        if (inMemory && arrays.set(i))
            arrays.DiskSets[size_t(i)] = DbfTables::CopyIntoMemory(*arrays.DiskSets[size_t(i)], tables[i], openType);
        if (!arrays.set(i)) {
            PendingError::clear();
            MsgBox(QStringLiteral("Ошибка при инициализации FloppySet(") + QString::number(i) + QLatin1Char(')'),
                   MessageSeam::Critical);
        }
    }
    return arrays.set(1) != nullptr;
}

// May be called several times during a write: the writer opened by the first call stays open, and
// later calls add their rows behind the earlier ones.
bool FlushDiskSets(DiskArrays &arrays)
{
    for (int i = 1; i <= arrays.Count; ++i) {
        Recordset *rows = arrays.set(i);
        if (arrays.TempPaths.value(i).isEmpty() || !rows)
            continue;
        auto &writer = arrays.Writers[size_t(i)];
        if (!writer) {
            writer = std::make_unique<DbfRecordsWriter>();
            if (!writer->open(arrays.TempPaths[i], arrays.TempPaths[i], true)) {
                // A writer that did not open must not stay in the slot, or the next call would
                // append to it.
                writer.reset();
                return false;
            }
        }
        if (!writer->append(*rows))
            return false;
        // Released only after the append succeeded, which keeps memory use down during a long
        // write without losing rows that are not yet on disk.
        rows->releaseRows();
    }
    return true;
}

// The loop runs to the end even after a failed flush, so that every writer and recordset is
// closed. finish() is called only while all went well; after a false result the working copies may
// be incomplete.
bool SaveDiskSets(DiskArrays &arrays)
{
    bool saved = FlushDiskSets(arrays);
    for (int i = 1; i <= arrays.Count; ++i) {
        if (auto &writer = arrays.Writers[size_t(i)]) {
            saved = saved && writer->finish();
            writer.reset();
        }
        if (arrays.DiskSets[size_t(i)])
            arrays.DiskSets[size_t(i)]->close();
    }
    return saved;
}

// The way out without saving: writers are dropped without finish(), so the working copies are not
// completed.
void CloseDiskSets(DiskArrays &arrays)
{
    for (auto &set : arrays.DiskSets)
        if (set)
            set->close();
    for (auto &writer : arrays.Writers)
        writer.reset();
    PendingError::clear();
}

void DeleteTempFiles(const DiskArrays &arrays)
{
    for (const QString &path : arrays.TempPaths)
        if (!path.isEmpty())
            QFile::remove(path);
}

// A file that fails does not stop the others; the result is true only when each one was stored.
// Files without a working copy are passed over.
bool StoreDiskFiles(const DiskArrays &arrays, bool shared, int journalId)
{
    bool stored = true;
    const QString key = GetDiskKeyField(journalId);
    for (int i = 1; i <= arrays.Count; ++i) {
        const QString temp = arrays.TempPaths.value(i);
        if (temp.isEmpty() || !QFileInfo::exists(temp))
            continue;
        const QString path = arrays.Paths[i];
        const QFileInfo target(path);
        const QString index = GetDiskIndexFileName(journalId, target.fileName());
        // In a shared folder the rows are added to the existing file, with the key column and the
        // index beside it passed along. Where the journal has no index, the name stays empty and
        // gets no folder put before it.
        const bool ok = shared ? DbfUtilities::AppendDbfFile(temp, path, index.isEmpty() ? index : zavUtilities::EnsureTrailingBackslash(target.path()) + index, key)
                               : putInPlace(temp, path);
        // The failure lives on only in the result, so it cannot be reported again by later code.
        PendingError::clear();
        stored = ok && stored;
    }
    return stored;
}

bool ReplaceFileCopy(const QString &source, const QString &target)
{
    const QString place = QStringLiteral("при удалении/копировании файла (из") + source + QStringLiteral(", в ")
                          + target + QLatin1Char(')');
    // Removed before the source is looked at, so that a missing source leaves no outdated
    // duplicate behind.
    if (!withFileRetry(place, true, [&] { return removeFile(target); }))
        return false;
    // Nothing to copy counts as success.
    if (!QFileInfo::exists(source))
        return true;
    return withFileRetry(place, true, [&] { return copyFile(source, target); });
}

bool CopyCustomsDuplicates(const QString &folder, int journalId)
{
    if (!DiskOptions::read().CopyAsDop)
        return true;
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    for (int journal : JournalsOfWrite(journalId, false)) {
        const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journal);
        // Element 0 is unused, so a list shorter than 3 has no goods file.
        if (files.size() < 3 || files[1].defName.isEmpty() || files[2].defName.isEmpty())
            continue;
        const QString goods = files[2].fileName();
        const QString main = files[1].fileName();
        const QString dop = files[1].defName + QStringLiteral(".DOP");
        // With main file M.DBF and goods file G.DBF, the goods go to M.DOP and AM.DOP and the main
        // file to AM.DBF. The .DOP files thus carry the main file's name but the goods file's
        // content.
        if (!ReplaceFileCopy(dir + goods, dir + dop) || !ReplaceFileCopy(dir + goods, dir + QLatin1Char('A') + dop)
            || !ReplaceFileCopy(dir + main, dir + QLatin1Char('A') + main))
            return false;
    }
    return true;
}

bool CopyToSubfolder(const QString &folder, int journalId, QString *subfolder)
{
    const DiskOptions options = DiskOptions::read();
    if (!options.MakeCopy || options.MakeCopyFolder.isEmpty())
        return true;
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    const QString place = QStringLiteral("при создании копии файлов в подкаталоге ") + options.MakeCopyFolder;
    // The sub-folder from the settings must lie inside the exchange folder.
    const QString target = zavUtilities::EnsureTrailingBackslash(QDir::cleanPath(dir + options.MakeCopyFolder));
    // cleanPath resolves ".." before the comparison, and the trailing separator keeps a similar
    // name from passing: "../EXTRA" under D:/EX becomes D:/EXTRA/, which does not begin with
    // D:/EX/. The second test refuses the exchange folder itself, where files would be copied onto
    // themselves.
    if (!target.startsWith(zavUtilities::EnsureTrailingBackslash(QDir::cleanPath(dir))) || target == zavUtilities::EnsureTrailingBackslash(QDir::cleanPath(dir))) {
        MsgBox(QStringLiteral("Подкаталог для копии \"") + options.MakeCopyFolder
                   + QStringLiteral("\" должен находиться внутри каталога ") + dir,
               MessageSeam::Exclamation);
        return false;
    }
    if (!withFileRetry(place, true, [&] {
            // mkpath also succeeds when the folder already exists, so repeated writes pass here.
            return QDir().mkpath(target) || fileFailed(QStringLiteral("создание"), target);
        }))
        return false;
    for (int journal : JournalsOfWrite(journalId, false)) {
        const QList<DiskSetFiles::FileInfo> files = DiskSetFiles::JournalFiles(journal);
        for (int i = 1; i < files.size(); ++i) {
            const QString name = fileNameOf(files[i]);
            if (name.isEmpty() || !QFileInfo::exists(dir + name))
                continue;
            if (!withFileRetry(place, true, [&] { return copyFile(dir + name, target + name); }))
                return false;
        }
    }
    // Set only when copies were made; with the option off or after a failure the caller's value
    // stays as it was.
    if (subfolder)
        *subfolder = target;
    return true;
}

// Checks the current record only. A value that does not fit is reported and emptied, and the
// result is then false. An example is 12345.67 in a column of width 6 with 2 decimals, which has
// room for 999.99 at most.
bool DbfValidateUpdatedValues(Recordset &diskSet, const QList<clsDbfFieldInfo> &fieldsInfo, const QString &fileTitle)
{
    bool valid = true;
    std::unique_ptr<Recordset> translations;
    bool translationsRead = false;
    for (const clsDbfFieldInfo &field : fieldsInfo) {
        // Only numbers with decimals can fail the check; each is checked against its own column.
        if (field.TypeChar != QLatin1Char('N') || field.Dec == 0 || !diskSet.hasField(field.Name))
            continue;
        const QVariant value = diskSet.value(field.Name);
        if (DbfUtilities::DbfCheckFieldValue(field.Name, value, {field}, false, fileTitle))
            continue;
        QString label = field.Name + QLatin1Char(' ') + fileTitle;
        Database *system = AppDatabases::system();
        // The translations are read at the first value that fails, so a record without faults
        // costs no query. The flag is set before the query, so a failed read is not tried again
        // for each further field.
        if (!translationsRead && system) {
            translationsRead = true;
            translations = Recordset::open(*system,
                                           QStringLiteral("SELECT * FROM ARM_TI_Translation WHERE FILENAME=")
                                               + zavUtilitiesDB::QuoteSqlText(
                                                   QENAndVRKUtils::NormalizeDiskFileName(fileTitle.toUpper())),
                                           Recordset::Snapshot);
            PendingError::clear();
        }
        // Without a translation the label stays the column name followed by the file title.
        if (translations && translations->isOpen() && !translations->isEmpty()
            && translations->findFirst(QStringLiteral("FieldName=")
                                       + zavUtilitiesDB::QuoteSqlText(field.Name.toUpper()))
            && !translations->noMatch())
            label = translations->value(QStringLiteral("Translation")).toString() + QStringLiteral(" (") + label
                    + QLatin1Char(')');
        MsgBox(QStringLiteral("Значение ") + value.toString() + QStringLiteral(" не помещается в поле \"") + label
                   + QLatin1Char('"'),
               MessageSeam::Exclamation);
        // The caller may already be editing the record. The update below ends that edit, so the
        // next failing field has to open a new one.
        if (diskSet.editMode() == Recordset::EditNone)
            diskSet.edit();
        diskSet.setValue(field.Name, DbTypes::null());
        // An update that fails is cancelled, so the recordset is not left in the middle of an
        // edit.
        if (!diskSet.update())
            diskSet.cancelUpdate();
        PendingError::clear();
        valid = false;
    }
    return valid;
}

} // namespace mdlReadWrite
