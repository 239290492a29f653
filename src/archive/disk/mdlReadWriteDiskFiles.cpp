/*
 * Keeps the file names of the journals' disk sets in one in-memory table and answers the naming
 * questions of the exchange from it. InitDiskFilesInfo has to run first: it fills gDiskFiles from
 * the system database and lays registry values over the defaults, and the journal lookup, the path
 * builders and SaveDiskFileNames then work on that table. The declaration program's set is not in
 * the table; its names come from that program's setting variables, so the lookups branch off for
 * it before they touch the table.
 */
#include "archive/disk/mdlReadWriteDiskFiles.h"

#include "archive/dbf/DbfTables.h"

#include "documents/kinds/DocumentKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace mdlReadWrite {

bool gDiskFilesReady = false;

namespace {

using JournalFiles = std::array<DiskFileInfo, kLastDiskFile + 1>;
// Indexed directly as [journal][file], hence the sizes of last index + 1. Column 0 is never
// filled, because files count from 1.
std::array<JournalFiles, kLastDiskJournal + 1> gDiskFiles;

QString filesKey() { return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\FILES_QEN")); }

// NULL and invalid values become an empty string, which the code below reads as "not defined".
QString textOf(Recordset &rs, const char *name)
{
    const QVariant v = rs.value(QLatin1String(name));
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// File names and extensions from the settings become paths and table names of
// the exchange: only plain names are taken.
bool isPlainName(const QString &name) { return DbfTables::IsSafeName(name); }

// An empty extension passes, since all_of over no characters is true; a ninth character is refused
// whatever it is.
bool isPlainExtension(const QString &ext)
{
    return ext.size() <= 8 && std::all_of(ext.begin(), ext.end(), DbfTables::IsNameCharacter);
}

// An empty valueName means the file has no override, so the registry is not asked. A stored value
// that fails the check is dropped for the default: a nine-character extension in the registry, for
// instance, leaves the extension from the table in force.
QString overridden(const QString &valueName, const QString &defaultValue, bool (*plain)(const QString &))
{
    if (valueName.isEmpty())
        return defaultValue;
    const QString value = Registry().GetValueAsString(HKEY_CURRENT_USER, filesKey(), valueName, defaultValue);
    return plain(value) ? value : defaultValue;
}

// Every cell is reset, so a reload cannot keep the names of a journal whose row is gone from the
// database.
void clearTable()
{
    for (JournalFiles &files : gDiskFiles)
        files.fill(DiskFileInfo());
}

// Guards indexes that come from the database or from callers. The declaration journal 50 and the
// -1 of a failed lookup both fall outside, so DiskFile answers them with the empty description.
bool inTable(int journal, int file)
{
    return journal >= 0 && journal <= kLastDiskJournal && file >= 1 && file <= kLastDiskFile;
}

void showCritical(const QString &text) { MsgBox(text, MessageSeam::Critical); }

// Only the header and goods names identify the set; files 3 to 5 do not. An unset name is empty
// here, so the caller has to rule out an empty title first.
bool isDeclarationName(const QString &title)
{
    return title == DeclarationFileName(1) || title == DeclarationFileName(2);
}

// The folder must already end in a separator; none is added here.
QString pathOf(const QString &folder, const QString &name, const QString &ext)
{
    return folder + name + QLatin1Char('.') + ext;
}

} // namespace

bool InitDiskFilesInfo(Database *db)
{
    // The flag drops and the table empties before anything can fail, so a failed reload leaves no
    // names from the load before.
    gDiskFilesReady = false;
    clearTable();
    if (!db)
        db = AppDatabases::system();
    std::unique_ptr<Recordset> rs;
    if (db)
        rs = Recordset::open(*db, QStringLiteral("SELECT * FROM DiskFilesInfo"), Recordset::Snapshot);
    if (!rs || !rs->isOpen()) {
        // The pending error number is shown if there is one; 3078 is the fallback, for example
        // when no system database is registered.
        const int number = PendingError::number();
        showCritical(QStringLiteral("Ошибка №") + QString::number(number ? number : 3078)
                     + QStringLiteral(" при инициализации системы записи на диск.") + QStringLiteral("\r\n")
                     + QStringLiteral("Завершите работу программы и проверьте файл SYSQEN.MDB."));
        PendingError::clear();
        return false;
    }
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext()) {
        const int journal = rs->value(QStringLiteral("ID1")).toInt();
        const int file = rs->value(QStringLiteral("ID2")).toInt();
        // Rows outside journals 0 to 15 or files 1 to 12 are ignored. A NULL ID2 reads as 0 and is
        // dropped here too. If two rows name the same cell, the later one wins.
        if (!inTable(journal, file))
            continue;
        DiskFileInfo &cell = gDiskFiles[journal][file];
        cell.DocName = textOf(*rs, "DocName");
        cell.NameKey = textOf(*rs, "NameKey");
        cell.ExtKey = textOf(*rs, "ExtKey");
        cell.Template = textOf(*rs, "Template");
        // NameKey and ExtKey must be read before this point, because they name the registry values
        // looked up here.
        cell.DefName = overridden(cell.NameKey, textOf(*rs, "DefName"), isPlainName);
        cell.DefExt = overridden(cell.ExtKey, textOf(*rs, "DefExt"), isPlainExtension);
    }
    gDiskFilesReady = true;
    return true;
}

// The reference points into the table itself, so a later InitDiskFilesInfo changes what the holder
// sees.
const DiskFileInfo &DiskFile(int journal, int file)
{
    static const DiskFileInfo empty;
    return inTable(journal, file) ? gDiskFiles[journal][file] : empty;
}

// Writes what the load arrived at, so a default from the table becomes an explicit registry value.
// Empty names are left out and cannot blank a stored value, and a failed write is not reported.
void SaveDiskFileNames()
{
    clsRegistry &registry = Registry();
    for (const JournalFiles &files : gDiskFiles)
        for (int i = 1; i <= kLastDiskFile; ++i) {
            const DiskFileInfo &f = files[i];
            if (!f.NameKey.isEmpty() && !f.DefName.isEmpty())
                registry.PutString(HKEY_CURRENT_USER, filesKey(), f.NameKey, f.DefName);
            if (!f.ExtKey.isEmpty() && !f.DefExt.isEmpty())
                registry.PutString(HKEY_CURRENT_USER, filesKey(), f.ExtKey, f.DefExt);
        }
    PendingError::clear();
}

namespace {

QString declarationFileName(int file)
{
    switch (file) {
    case 1: return gVrkHeadFile;
    case 2: return gVrkGoodsFile;
    case 3: return gVrkDkdFile;
    case 4: return gVrkBox44File;
    case 5: return gVrkInfoFile;
    default: return QString();
    }
}

QString declarationFileExt(int file)
{
    switch (file) {
    case 1: return gVrkHeadExt;
    case 2: return gVrkGoodsExt;
    case 3: return gVrkDkdExt;
    case 4: return gVrkBox44Ext;
    case 5: return gVrkInfoExt;
    default: return QString();
    }
}

} // namespace

// Empty for a number outside 1 to 5 as well as for a name that is not plain.
QString DeclarationFileName(int file)
{
    const QString name = declarationFileName(file);
    return isPlainName(name) ? name : QString();
}

QString DeclarationFileExt(int file)
{
    const QString ext = declarationFileExt(file);
    return isPlainExtension(ext) ? ext : QString();
}

// The declaration names are tested first, so a name shared with a journal counts as the
// declaration set. Below that the lowest journal number wins when several have the same main file.
// Only the title is raised to upper case; DefName must already be stored that way to match.
int GetJournalOfFile(const QString &fileTitle)
{
    if (!fileTitle.isEmpty() && isDeclarationName(fileTitle))
        return kDeclarationJournal;
    const QString upper = fileTitle.toUpper();
    for (int j = 0; j <= kLastDiskJournal; ++j)
        if (!gDiskFiles[j][1].DefName.isEmpty() && gDiskFiles[j][1].DefName == upper)
            return j;
    return -1;
}

QString GetGoodsFileName(const QString &mainFileName)
{
    // The declaration set is answered here because DiskFile knows nothing of journal 50. An
    // unknown main name ends as journal -1 and so gives an empty result.
    if (!mainFileName.isEmpty() && mainFileName == DeclarationFileName(1))
        return DeclarationFileName(2);
    return DiskFile(GetJournalOfFile(mainFileName), 2).DefName;
}

QString GetGoodsFileExt(const QString &mainFileName)
{
    if (!mainFileName.isEmpty() && mainFileName == DeclarationFileName(1))
        return DeclarationFileExt(2);
    return DiskFile(GetJournalOfFile(mainFileName), 2).DefExt;
}

// Positions equal file numbers, gaps included, unlike the dense lists of InitFileNamesOnRead. The
// check for the main file comes after the loop, so folder and paths have changed even when the
// result is false.
bool InitFileNamesOnWrite(int count, int journalId, QString &folder, QStringList &paths)
{
    folder = zavUtilities::EnsureTrailingBackslash(folder);
    paths = QStringList(QString());
    for (int i = 1; i <= count; ++i) {
        const DiskFileInfo &f = DiskFile(journalId, i);
        paths << pathOf(folder, f.DefName, f.DefExt);
    }
    if (count < 1 || DiskFile(journalId, 1).DefName.isEmpty()) {
        showCritical(QStringLiteral("Ошибка: не определено имя главного файла"));
        return false;
    }
    return true;
}

// After a false result the lists may hold the files found before the failure; only a true result
// makes them usable.
bool InitFileNamesOnRead(const QString &fileTitle, int &journalId, QStringList &names, QString &folder,
                         QStringList &paths, int &count)
{
    count = 0;
    names = QStringList(QString());
    paths = QStringList(QString());
    journalId = GetJournalOfFile(fileTitle);
    if (journalId < 0) {
        MsgBox(QStringLiteral("Незнакомое имя файла ") + fileTitle, MessageSeam::Exclamation);
        return false;
    }
    folder = zavUtilities::EnsureTrailingBackslash(folder);
    // This set always has five entries and no existence test; an unset name stays in the list as
    // an empty string, so positions still equal file numbers.
    if (journalId == kDeclarationJournal) {
        for (int i = 1; i <= kDeclarationFileCount; ++i) {
            names << DeclarationFileName(i);
            paths << pathOf(folder, DeclarationFileName(i), DeclarationFileExt(i));
        }
        count = kDeclarationFileCount;
        return true;
    }
    // The list is dense, so without a main file the goods file would slip into position 1.
    if (DiskFile(journalId, 1).DefName.isEmpty()) {
        showCritical(QStringLiteral("Не определено имя главного файла (") + QString::number(journalId)
                     + QStringLiteral(", 1)."));
        return false;
    }
    for (int i = 1; i <= kLastDiskFile; ++i) {
        const DiskFileInfo &f = DiskFile(journalId, i);
        // Undefined files take no position: with files 1, 2 and 4 defined, count becomes 3 and
        // file 4 stands at index 3.
        if (f.DefName.isEmpty())
            continue;
        // Files written by other programs may differ in the case of their names.
        const QString path = pathOf(folder, f.DefName, f.DefExt);
        const QString found = zavUtilities::FindFileNoCase(folder, f.DefName + QLatin1Char('.') + f.DefExt);
        if (!found.isEmpty()) {
            ++count;
            names << f.DefName;
            paths << found;
            continue;
        }
        showCritical(QStringLiteral("Не найден файл ") + f.DocName + QStringLiteral("\r\n") + path + QLatin1Char('.'));
        return false;
    }
    if (count == 0) {
        showCritical(QStringLiteral("Ошибка: не определен список файлов"));
        return false;
    }
    return true;
}

// Journals 12 and 13 switch to their own version only when the first two characters of the main
// version read as more than 44: "450" gives 45 and switches, "440" gives 44 and does not. A
// version object that is not loaded gives an empty string, with no fallback to another one.
QString TemplateVersion(int journal)
{
    const clsCustProgVer *version = gCustVerDost.get();
    if (journal == gcDeclTrKD)
        version = gCustVerKaliningrad.get();
    else if ((journal == 12 || journal == 13) && gCustVerDost && gCustVerDost->ActiveVersion().left(2).toInt() > 44)
        version = gCustVerGtdOut.get();
    return version ? version->ActiveVersion() : QString();
}

QString TemplatePath(int journal, int file)
{
    // Templates made from the layouts outlive the run: they stay with the system data, never in the
    // program folder, which is read only.
    const QString folder = gSystemDir.isEmpty() ? AppFolders::dataDir() : gSystemDir;
    // The version serves as the extension, so templates of several versions can lie side by side:
    // name DECL01 with version 450 gives DECL01.450.
    return zavUtilities::EnsureTrailingBackslash(folder) + DiskFile(journal, file).DefName + QLatin1Char('.')
         + TemplateVersion(journal);
}

// The name is only found free, not reserved: the caller must create the file before asking again,
// or it gets the same path.
QString MakeTempDbfName(const QString &folder)
{
    const QString dir = zavUtilities::EnsureTrailingBackslash(folder);
    for (int n = 1;; ++n) {
        const QString path = dir + QStringLiteral("TEMP") + AppDatabases::workPlace() + QString::number(n)
                           + QStringLiteral(".DBF");
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace mdlReadWrite
