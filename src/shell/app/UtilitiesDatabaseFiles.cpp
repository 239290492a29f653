#include "shell/app/UtilitiesDatabaseFiles.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/StatementCache.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/system/ProgramTitle.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/commands/mdlSpecUtils.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace Utilities {

namespace {

const QChar LF = QChar(10);

std::function<void(const QString &)> &statusSink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

void status(const QString &text)
{
    if (statusSink())
        statusSink()(text);
}

bool folderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// The file of a name in a folder whatever its case, or the name as it would be made.
QString fileIn(const QString &folder, const QString &name)
{
    return Database::resolveFile(zavUtilities::EnsureTrailingBackslash(folder) + name);
}

bool isLockFailure(int number)
{
    return number == 3045 || number == 3356;
}

// The opening's failure for a folder where a database's journal files cannot be made.
const int kFolderNotWritable = 3051;

// A failure for a disk that takes no more data.
const int kDiskFull = 3026;

bool isFolderFailure(int number)
{
    return number == kFolderNotWritable || number == kDiskFull;
}

bool isDamage(int number)
{
    return number == 3049 || number == 3343;
}

enum class ArchiveVerdict { Sound, Damaged, Unopenable };

ArchiveVerdict &archiveVerdict()
{
    static ArchiveVerdict verdict = ArchiveVerdict::Unopenable;
    return verdict;
}

// The archive's pages read once, as Jet's opening met a damaged file.
ArchiveVerdict pagesVerdict(Database &db)
{
    SqliteStatement check(db.handle(), QStringLiteral("PRAGMA quick_check(1)"));
    const bool sound = check.step() && check.value(0).toString() == QLatin1String("ok");
    const bool damaged = !sound && (!check.failed() || isDamage(PendingError::number()));
    PendingError::clear();
    if (sound)
        return ArchiveVerdict::Sound;
    return damaged ? ArchiveVerdict::Damaged : ArchiveVerdict::Unopenable;
}

QString programTitle()
{
    return ProgramTitle();
}

// The connections the version checks of start-up opened to files found
// current: the databases opened right after take them over, so that no file
// is opened a second time. Those not taken are closed once the four are open.
std::vector<std::unique_ptr<Database>> &checkedConnections()
{
    static std::vector<std::unique_ptr<Database>> kept;
    return kept;
}

std::unique_ptr<Database> takeCheckedConnection(const QString &file, bool readOnly)
{
    auto &kept = checkedConnections();
    const QString path = QFileInfo(file).absoluteFilePath();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if ((*it)->isOpen() && (*it)->fileName() == path && (*it)->isReadOnly() == readOnly) {
            std::unique_ptr<Database> db = std::move(*it);
            kept.erase(it);
            return db;
        }
    }
    return nullptr;
}

// A file opened to check its version; null (nothing pending, the failure's
// number in failure) when it cannot be.
std::unique_ptr<Database> openForCheck(const QString &file, bool readOnly = false, int *failure = nullptr)
{
    auto db = std::make_unique<Database>();
    Database::Options options;
    options.readOnly = readOnly;
    if (!QFileInfo::exists(file) || !db->open(file, options)) {
        if (failure)
            *failure = PendingError::number();
        // A database that cannot be opened is never taken as current: no comparison possible.
        PendingError::clear();
        return nullptr;
    }
    return db;
}

// The file against its template, as mdlSpecUtils::CheckBaseVersionOpen
// compares them, through a connection the caller may keep.
int checkAgainstTemplate(Database *db, const QString &sample)
{
    return db ? mdlSpecUtils::CheckBaseVersionByTemplate(*db, sample) : 1;
}

// UpgradeDatabaseIfNeeded; the connection of a file found current is kept
// for the opening that follows when keep is true. With verdict, the file's
// pages are checked first through the same connection, and a file that cannot
// be opened or is damaged is left as it is.
bool upgradeIfNeeded(const QString &target, const QString &sample, bool run, bool keep,
                     ArchiveVerdict *verdict = nullptr)
{
    if (!QFileInfo(target).absoluteDir().exists())
        return false;
    if (QFileInfo::exists(target)) {
        int failure = 0;
        std::unique_ptr<Database> checked = openForCheck(target, false, &failure);
        if (verdict) {
            // the pages are read only when a backup is to copy them (ArchivePagesSound): a start
            // does not grow with the archive
            *verdict = checked ? ArchiveVerdict::Sound
                               : (isDamage(failure) ? ArchiveVerdict::Damaged : ArchiveVerdict::Unopenable);
            if (*verdict != ArchiveVerdict::Sound)
                return false; // its opening says what is wrong, once
        }
        if (!mdlSpecUtils::VersionIsOlder(checkAgainstTemplate(checked.get(), sample))) {
            if (keep && checked)
                checkedConnections().push_back(std::move(checked));
            return true;
        }
        checked.reset(); // the upgrade has the file to itself
        if (!run)
            return false;
        // From the development folder the upgrade program waits for its user.
        const QString mode = QENAndVRKUtils::IsDevelopmentRun() ? QString() : QStringLiteral("/AUTO");
        if (!mdlSpecUtils::RunStructureUpgrade(sample, target, true, mode))
            return false;
        return mdlSpecUtils::VersionIsCurrent(mdlSpecUtils::CheckBaseVersionOpen(target, sample, 0, 0, 0));
    }
    if (!SchemaTemplates::exists(sample))
        return false;
    if (SchemaTemplates::create(sample, target)) {
        if (verdict)
            *verdict = ArchiveVerdict::Sound;
        return true;
    }
    ErrorHandle::ShowError(QStringLiteral("при проверке версии БД (") + target + QStringLiteral(") по образцу (") + sample
                           + QLatin1Char(')'));
    PendingError::clear();
    return false;
}

bool openShared(std::unique_ptr<Database> &holder, const QString &file, bool readOnly)
{
    holder.reset();
    if (auto checked = takeCheckedConnection(file, readOnly)) {
        holder = std::move(checked);
        return true;
    }
    auto db = std::make_unique<Database>();
    Database::Options options;
    options.readOnly = readOnly;
    if (!db->open(file, options))
        return false;
    holder = std::move(db);
    return true;
}

void closeFour()
{
    AppDatabases::setFirms(nullptr);
    gArchiveDb.reset();
    gSystemDb.reset();
    gVrkDb.reset();
    gReferenceDb.reset();
}

void restoreCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

enum class Outcome { Ok, Wrong, Stop };

// The support line's telephone number is a setting (MAIN, "SupportPhone"), empty unless set.
QString supportSentence()
{
    const QString phone = Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN")),
                                                      QStringLiteral("SupportPhone"), QString()).trimmed();
    return phone.isEmpty() ? QStringLiteral("обратитесь в службу технической поддержки.")
                           : QStringLiteral("обратитесь в службу технической поддержки по телефону ") + phone
            + QLatin1Char('.');
}

// The box for a damaged file; true when start-up may go on without it.
bool reportDamage(const QString &file)
{
    QString text = QStringLiteral("База данных ") + file + QStringLiteral(" повреждена");
    if (file == QLatin1String("QEN.db"))
        text += QStringLiteral(". Попытайтесь восстановить этот файл при помощи команды 'Восстановить архивы' меню "
                               "'Архив'. Если это не поможет, воспользуйтесь программой 'Тарвил', указав в качестве "
                               "параметров пути к файлам QEN.db и SMP_QEN.db.");
    else if (file == QLatin1String("VRK.db"))
        text += QStringLiteral(". Попытайтесь восстановить этот файл с помощью программы 'Тарвил'.");
    else
        text += QStringLiteral(" и подлежит замене. Радикальным средством для устранения данной ошибки является "
                               "переустановка программы с сохранением настроек. Если такой возможности у Вас нет, ")
            + supportSentence();
    MsgBox(text, MessageSeam::Critical);
    return file == QLatin1String("QEN.db");
}

// The failures of the databases' folders (no right to write, a full disk) said since the
// preparation began or the folders were changed: one box for each, and the start ends after.
QSet<QString> &saidFolderFailures()
{
    static QSet<QString> said;
    return said;
}

// True when this failure of the folder was said before; from now on it is.
bool folderFailureSaid(int number, const QString &folder)
{
    const QString key = QString::number(number) + QLatin1Char(' ') + QDir::cleanPath(folder);
    const bool said = saidFolderFailures().contains(key);
    saidFolderFailures().insert(key);
    return said;
}

// What an opening failure means for start-up.
Outcome openFailed(const QString &file, const QString &folder)
{
    const int number = PendingError::number();
    if (isFolderFailure(number) && folderFailureSaid(number, folder)) {
        PendingError::clear();
        return Outcome::Ok;
    }
    if (isLockFailure(number)) {
        PendingError::clear();
        CloseDatabases();
        MsgBox(QStringLiteral("Базы данных, с которыми работает '") + programTitle()
                   + QStringLiteral("', заблокированы другим пользователем, или их использует в монопольном режиме "
                                    "какое-то приложение, работающее на Вашем компьютере. Попытайтесь изменить "
                                    "ситуацию и перезапустите программу"),
               MessageSeam::Exclamation);
        return Outcome::Stop;
    }
    if (isDamage(number)) {
        PendingError::clear();
        if (reportDamage(file))
            return Outcome::Ok;
        CloseDatabases();
        return Outcome::Stop;
    }
    ErrorHandle::ShowError();
    PendingError::clear();
    return Outcome::Ok;
}

Outcome openArchive()
{
    const QString file = fileIn(gArchiveDir, QStringLiteral("QEN.db"));
    if (!folderExists(gArchiveDir) || !QFileInfo::exists(file))
        return Outcome::Wrong;
    // Damage the start's check found: said once, and the archive stays closed for its repair.
    if (archiveVerdict() == ArchiveVerdict::Damaged) {
        gArchiveDb.reset();
        reportDamage(QStringLiteral("QEN.db"));
        return Outcome::Ok;
    }
    return openShared(gArchiveDb, file, false) ? Outcome::Ok : openFailed(QStringLiteral("QEN.db"), gArchiveDir);
}

Outcome openSystem()
{
    const QString file = fileIn(gSystemDir, QStringLiteral("SYSQEN.db"));
    if (!folderExists(gSystemDir) || !QFileInfo::exists(file))
        return Outcome::Wrong;
    return openShared(gSystemDb, file, true) ? Outcome::Ok : openFailed(QStringLiteral("SYSQEN.db"), gSystemDir);
}

Outcome openVrk()
{
    if (!folderExists(gVrkDir))
        return Outcome::Wrong;
    const QString file = fileIn(gVrkDir, QStringLiteral("VRK.db"));
    if (!QFileInfo::exists(file) && !SchemaTemplates::create(zavUtilities::EnsureTrailingBackslash(gVrkDir) + QStringLiteral("SMP_VRK.db"), file)) {
        PendingError::clear();
        return Outcome::Wrong;
    }
    if (!openShared(gVrkDb, file, false))
        return openFailed(QStringLiteral("VRK.db"), gVrkDir);
    AppDatabases::setFirms(gVrkDb.get()); // the firms database stands in for a missing transport database
    return Outcome::Ok;
}

Outcome openNsi()
{
    if (!folderExists(gReferenceDir) || !QFileInfo::exists(fileIn(gReferenceDir, QStringLiteral("NSI.db"))))
        return Outcome::Wrong;
    return OpenNsiDatabase() ? Outcome::Ok : openFailed(QStringLiteral("NSI.db"), gReferenceDir);
}

// The settings dialog on its folders page alone; true when it was confirmed.
bool askForFolders()
{
    ConfigForm form;
    form.OnlyTabMode = true;
    form.OnlyTabIndex = ConfigForm::TabPaths;
    form.setActiveTab(ConfigForm::TabPaths);
    form.ShowModal();
    return form.UnloadStatusIsOK;
}

} // namespace

void SetStatusSink(std::function<void(const QString &)> sink)
{
    statusSink() = std::move(sink);
}

void ShowStatus(const QString &text) { status(text); }

bool UpgradeDatabaseIfNeeded(const QString &target, const QString &sample, bool run)
{
    return upgradeIfNeeded(target, sample, run, false);
}

namespace {

// One box for each folder where the missing databases cannot be made.
void reportUnwritableFolder(QSet<QString> &reported, const QString &folder)
{
    if (reported.contains(folder))
        return;
    reported.insert(folder);
    MsgBox(QStringLiteral("Нет права записи в папку '%1'. Базы данных программы не могут быть в ней созданы. "
                          "Разрешите запись в эту папку или укажите в настройках другую.")
               .arg(QDir::toNativeSeparators(folder)),
           MessageSeam::Critical);
}

// A Config table without its row, which a version check adds.
bool lacksConfigRow(Database &db)
{
    if (!db.tableExists(QStringLiteral("Config")))
        return false;
    const bool hadPending = PendingError::isSet();
    StatementCache::Lease st(db.statements(), db.handle(), QStringLiteral("SELECT 1 FROM Config LIMIT 1"));
    const bool row = st->isValid() && st->step();
    if (!row && !hadPending)
        PendingError::clear(); // the check that follows reports a failure itself
    return !row;
}

// System data holds no work of the user: an older one is made anew, rows and all. A current file with its
// version row is checked through a read-only connection, the one the program then works with, so that it is
// opened once. Any other is checked read-write as always: the check adds a missing row, and the connection's
// close leaves no journal that the rebuilt file would inherit.
void prepareSystemData(const QString &name, const QString &file)
{
    std::unique_ptr<Database> checked = openForCheck(file, true);
    if (checked && !lacksConfigRow(*checked)
        && !mdlSpecUtils::VersionIsOlder(checkAgainstTemplate(checked.get(), TemplatePath(name)))) {
        checkedConnections().push_back(std::move(checked));
        return;
    }
    checked.reset();
    if (mdlSpecUtils::VersionIsOlder(mdlSpecUtils::CheckBaseVersionOpen(file, TemplatePath(name), 0, 0, 0))
        && !SchemaTemplates::rebuildFromScript(name, file)) {
        ErrorHandle::ShowError(QStringLiteral("при обновлении системных данных (") + file + QLatin1Char(')'));
        PendingError::clear();
    }
}

// A full disk met while a database of the folder was prepared: said once for the folder.
void reportFullDisk(const QString &folder)
{
    if (PendingError::number() != kDiskFull)
        return;
    if (!folderFailureSaid(kDiskFull, folder))
        ErrorHandle::ShowError();
    PendingError::clear();
}

} // namespace

bool ArchiveFoundSound() { return archiveVerdict() == ArchiveVerdict::Sound; }

bool ArchivePagesSound()
{
    static QString checkedFile; // the archive whose pages this run found sound
    const QString file = QFileInfo(fileIn(gArchiveDir, QStringLiteral("QEN.db"))).absoluteFilePath();
    if (!ArchiveFoundSound())
        return false;
    if (checkedFile == file)
        return true;
    Database *db = gArchiveDb && gArchiveDb->isOpen() && gArchiveDb->fileName() == file ? gArchiveDb.get() : nullptr;
    for (const std::unique_ptr<Database> &kept : checkedConnections())
        if (!db && kept->isOpen() && kept->fileName() == file)
            db = kept.get();
    if (!db)
        return true; // not opened by this start: nothing read yet that could be damaged
    archiveVerdict() = pagesVerdict(*db);
    if (!ArchiveFoundSound())
        return false;
    checkedFile = file;
    return true;
}

bool PrepareDatabases()
{
    bool archiveCurrent = false;
    archiveVerdict() = ArchiveVerdict::Unopenable;
    const struct { QString folder; const char *name; } files[] = {
        {gArchiveDir, "QEN"}, {gSystemDir, "SYSQEN"}, {gVrkDir, "VRK"}, {gReferenceDir, "NSI"},
        {gSystemDir, "SYSQNXML"},
    };
    QSet<QString> unwritable;
    saidFolderFailures().clear();
    for (const auto &f : files) {
        if (!folderExists(f.folder))
            continue;
        const QString name = QString::fromLatin1(f.name);
        const QString file = fileIn(f.folder, name + QStringLiteral(".db"));
        // No database is made on a disk already said to be full.
        if (!QFileInfo::exists(file)
            && saidFolderFailures().contains(QString::number(kDiskFull) + QLatin1Char(' ') + QDir::cleanPath(f.folder)))
            continue;
        if (!QFileInfo::exists(file) && !Database::folderTakesNewFiles(QFileInfo(file).absolutePath())) {
            reportUnwritableFolder(unwritable, QFileInfo(file).absolutePath());
            continue;
        }
        // System data holds no work of the user: an older one is made anew, rows and all.
        if ((name == QLatin1String("SYSQEN") || name == QLatin1String("SYSQNXML")) && QFileInfo::exists(file)) {
            prepareSystemData(name, file);
            reportFullDisk(f.folder);
            continue; // current, or made anew
        }
        const bool archive = name == QLatin1String("QEN");
        const bool current = upgradeIfNeeded(file, TemplatePath(name), true, true, archive ? &archiveVerdict() : nullptr);
        if (archive)
            archiveCurrent = current;
        reportFullDisk(f.folder);
    }
    return archiveCurrent;
}

bool CheckDatabaseVersion(const QString &path, const QString &title, int major, int minor, int revision)
{
    if (!QFileInfo::exists(path))
        return false;
    if (!mdlSpecUtils::VersionIsOlder(mdlSpecUtils::CheckBaseVersionOpen(path, QString(), major, minor, revision)))
        return true;
    MsgBox(QStringLiteral("Устаревшая версия базы данных \"") + title + QStringLiteral("\" (") + QDir::toNativeSeparators(path)
               + QStringLiteral(") не позволит работать ") + programTitle()
               + QStringLiteral(" с этими данными. Необходимо обновить базу данных или программу, к которой она относится."),
           MessageSeam::Exclamation);
    return false;
}

bool CheckTransportDocumentsDb(const QString &path)
{
    if (path.isEmpty() || !CheckDatabaseVersion(path, QStringLiteral("Транспортные документы"), 5, 95, 8))
        return false;
    // A transport-documents file the program can work with gets what its template has more; the
    // firms database that stands in for a missing one is left as it is.
    if (QFileInfo(path).completeBaseName().compare(QLatin1String("TRANSP"), Qt::CaseInsensitive) == 0)
        upgradeIfNeeded(path, TemplatePath(QStringLiteral("TRANSP")), true, false);
    return true;
}

OpenResult OpenDatabases(bool automationStart)
{
    for (;;) {
        QString lines;
        const struct { Outcome (*open)(); const char *line; } steps[] = {
            {openArchive, "Неверный путь к базе данных 'Зилмор'."},
            {openSystem, "Неверный путь к каталогу системных файлов."},
            {openVrk, "Неверный путь к базе данных 'Кварнис'."},
            {openNsi, "Неверный путь к справочной базе данных."},
        };
        for (const auto &step : steps) {
            const Outcome outcome = step.open();
            if (outcome == Outcome::Stop) {
                checkedConnections().clear();
                return OpenResult::CloseProgram;
            }
            if (outcome == Outcome::Wrong)
                lines += QString::fromUtf8(step.line) + LF;
        }
        checkedConnections().clear();
        if (!saidFolderFailures().isEmpty()) {
            // Its box said why: nothing can be saved into the folder, nor the print folder in it
            // mended, until its user frees the disk or gives the right to write.
            CloseDatabases();
            return OpenResult::CloseProgram;
        }
        const bool databasesWrong = !lines.isEmpty();
        StartupSteps *startup = mdlMain::startupSteps();
        if (startup && !startup->printFolderUsable())
            lines += QStringLiteral("Неверен путь к каталогу JEP или нарушена структура его подкаталогов. ");
        if (lines.isEmpty())
            return OpenResult::Opened;
        restoreCursor();
        bool change = false;
        if (automationStart)
            MsgBox(lines);
        else
            change = MsgBox(lines + LF + LF + QStringLiteral("Изменить? "), MessageSeam::YesNo | MessageSeam::Question)
                == MessageSeam::Yes;
        if (!change && !databasesWrong) {
            MsgBox(QStringLiteral("Путь к каталогу JEP указан неверно. Механизм печати отключен."),
                   MessageSeam::Information);
            return OpenResult::PrintingOff;
        }
        if (!change || !askForFolders()) {
            CloseDatabases();
            return OpenResult::CloseProgram;
        }
        closeFour(); // what this pass opened is opened anew
        saidFolderFailures().clear(); // the folders may be others now
    }
}

void OpenWorkDatabase()
{
    if (!openShared(gArchiveDb, WorkingArchivePath(), false))
        PendingError::clear();
    if (StartupSteps *steps = mdlMain::startupSteps()) {
        steps->reloadReports();
        PendingError::clear();
    }
}

void CloseWorkDatabase()
{
    gArchiveDb.reset();
}

bool OpenNsiDatabase()
{
    return openShared(gReferenceDb, fileIn(gReferenceDir, QStringLiteral("NSI.db")), false);
}

void CloseDatabases()
{
    zavUtilitiesDB::FreeDbLocks();
    closeFour();
    QENDeclarations::CloseTranspDatabase();
    PendingError::clear();
}

namespace {

// A readable copy of a damaged file: only what the integrity check passes, renamed into place
// only after the copy is complete.
bool repairInto(const QString &archive, const QString &copy)
{
    Database db;
    if (!db.open(archive))
        return false;
    {
        SqliteStatement check(db.handle(), QStringLiteral("PRAGMA integrity_check"));
        if (!check.step())
            return false;
    }
    QFile::remove(copy);
    if (!db.executeScript(QStringLiteral("VACUUM INTO ?1"), {copy}))
        return false;
    // the repaired archive is as open to others as the damaged one
    QFile::setPermissions(copy, QFile::permissions(archive));
    return true;
}

bool reportRepairFailure()
{
    const int number = PendingError::number();
    if (number == 70 || number == 75 || number == 3027)
        MsgBox(QStringLiteral("Доступ к файлу QEN.db запрещен. Попытайтесь устранить причину запрета и повторите "
                              "операцию восстановления"));
    else if (isLockFailure(number) || number == 3260)
        MsgBox(QStringLiteral("Восстановление архива невозможно: он заблокирован  другим пользователем или его "
                              "использует какое-то приложение, работающее на Вашем компютере"),
               MessageSeam::Exclamation);
    else if (isDamage(number))
        MsgBox(QStringLiteral("Восстановление архива невозможно: он сильно поврежден. Попробуйте восстановить архив "
                              "с помощью программы 'Тарвил', указав в качестве параметров пути к файлам QEN.db и "
                              "SMP_QEN.db."),
               MessageSeam::Critical);
    else if (number == 61 || number == 3026)
        return MsgBox(QStringLiteral("Для восстановления базы данных QEN.db не хватает места на диске ")
                          + QDir::toNativeSeparators(gArchiveDir) + QStringLiteral(". Постарайтесь почистить диск."),
                      MessageSeam::RetryCancel | MessageSeam::Exclamation)
            == MessageSeam::Retry;
    else
        ErrorHandle::ShowError();
    PendingError::clear();
    return false;
}

// Keeps the damaged file as _QEN.BAK, puts the repaired copy in its place.
bool repairArchive()
{
    const QString archive = WorkingArchivePath();
    const QString backup = zavUtilities::EnsureTrailingBackslash(gArchiveDir) + QStringLiteral("_QEN.BAK");
    const QString copy = zavUtilities::EnsureTrailingBackslash(gArchiveDir) + QStringLiteral("_TMP.db");
    for (;;) {
        status(QStringLiteral("Резервирование поврежденной базы данных ..."));
        QFile::remove(backup);
        bool ok = QFile::copy(archive, backup);
        if (!ok)
            PendingError::set(75, QStringLiteral("Нет доступа к файлу"));
        if (ok) {
            status(QStringLiteral("Восстановление и сжатие базы данных ..."));
            ok = repairInto(archive, copy);
        }
        if (ok) {
            status(QStringLiteral("Копирование восстановленной базы данных ..."));
            ok = std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(archive).constData()) == 0;
            if (!ok)
                PendingError::set(75, QStringLiteral("Нет доступа к файлу"));
        }
        if (ok)
            return true;
        QFile::remove(copy);
        if (!reportRepairFailure())
            return false;
    }
}

} // namespace

void RestoreArchive()
{
    if (Database::sharedOnNetwork()
        && MsgBox(QStringLiteral("Ваш компьютер подключен к сети. Перед тем как восстанавливать архивы убедитесь, что "
                                 "другие пользователи вышли из программы '")
                      + programTitle() + QStringLiteral("'.") + LF + QStringLiteral("Продолжать?"),
                  MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
            != MessageSeam::Yes)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    status(QStringLiteral("Восстановление архива ..."));
    status(QStringLiteral("Отключение от базы данных ..."));
    CloseWorkDatabase();
    bool done = false;
    if (!QFileInfo::exists(WorkingArchivePath())) {
        if (MsgBox(QStringLiteral("Не найден файл базы данных. QEN.db. Создать его ? "),
                   MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
            done = SchemaTemplates::create(TemplatePath(QStringLiteral("QEN")), WorkingArchivePath());
            if (!done) {
                MsgBox(QStringLiteral("Не найден файл - образец базы данных. SMP_QEN.db. Проверьте правильность путей "
                                      "к рабочим файлам. "),
                       MessageSeam::Critical);
                PendingError::clear();
            }
        }
    } else {
        done = repairArchive();
    }
    status(QString());
    status(QStringLiteral("Повторное подключение к базе данных ..."));
    OpenWorkDatabase();
    status(QString());
    restoreCursor();
    if (done)
        MsgBox(QStringLiteral("Восстановление архива успешно завершено."), MessageSeam::Information);
}

} // namespace Utilities
