/*
 * Decides whether a backup of a database is due and makes it. BackupIfDue checks the stored day,
 * the state of the archive's pages and the home folder, then hands over to MakeBackup, which can
 * also be called directly and then asks none of this. MakeBackup writes a consistent copy into a
 * work folder inside a fresh dated folder, packs it there and moves only the finished zip up one
 * level. The home folder and the day of the last backup are kept in the configuration, and the day
 * is stored only after packing succeeded or the unpacked copy was kept.
 */
#include "archive/backup/mdlReserv.h"

#include "archive/backup/BackupFiles.h"
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"
#include "foundation/ui/frmAskParams.h"
#include "platform/zip/mdlZip.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

namespace mdlReserv {
namespace {

// With 150 ms between tries, ten of them span more than a second, so the folder name, which ends
// in seconds, changes at least once.
const int kFolderTries = 10;

Packer &installedPacker()
{
    static Packer packer;
    return packer;
}

int pack(const QString &archive, const QStringList &files)
{
    // An empty std::function tests as false, which selects the real zip packer.
    return installedPacker() ? installedPacker()(archive, files, true) : mdlZip::ZipFiles(archive, files, true);
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

void status(const QString &text)
{
    // Until startup is done the texts are dropped.
    if (gStartupDone)
        Utilities::ShowStatus(text);
}

// The hourglass for the life of the object.
struct WaitCursor
{
    // Qt stacks override cursors, so each set needs its own restore: when CopyDatabase runs inside
    // MakeBackup, its end uncovers the outer hourglass and not the arrow.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor()
    {
        QGuiApplication::restoreOverrideCursor();
        Utilities::ShowStatus(QString());
    }
};

QString withSlash(const QString &folder)
{
    QString text = folder;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

// A folder that exists or was made (one level).
bool EnsureFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // mkdir makes the last level only, so a mistyped path with missing parents is refused and no
    // tree of folders is built for it.
    if (folder.isEmpty() || !QDir().mkdir(QDir::cleanPath(folder)))
        return false;
    // Only a folder made just now gets owner-only rights; one that existed has returned above and
    // keeps its modes.
    if (AppFolders::isOwnFolder(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// True only when the user confirmed a folder that exists or could be made. Cancel, a blank text or
// an unusable folder leave the stored setting as it was.
bool ConfirmHomeDirectory()
{
    QString folder = ConfigClass::ReservHomeDirectory();
    if (!InputBox(folder, QStringLiteral("Подтвердите создание резервной копии базы данных"),
                  QStringLiteral("Главный каталог для хранения резервных копий:"), QStringLiteral("Каталог")))
        return false;
    folder = folder.trimmed();
    if (folder.isEmpty())
        return false;
    if (!EnsureFolder(folder)) {
        MsgBox(QStringLiteral("Указанный каталог не существует или недоступен: ") + native(folder) + QLatin1Char('.'),
               MessageSeam::Exclamation);
        return false;
    }
    ConfigClass::ReservHomeDirectory(withSlash(folder));
    return true;
}

// The folder need not be empty: only the names the backup will write must be free, so that no
// earlier backup is overwritten.
bool IsUsableFolder(const QString &folder, const QStringList &names)
{
    for (const QString &name : names)
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            return false;
    return true;
}

// home[/VNESH]/dd_mm_yy/hh_nn_ss/, each level made when missing; empty when it could not be made.
QString MakeBackupFolder(const QString &databasePath)
{
    QString folder = withSlash(ConfigClass::ReservHomeDirectory());
    if (Utilities::IsExternalArchivePath(databasePath))
        folder += QStringLiteral("VNESH/");
    // The clock is read once for both levels; two readings around midnight could join the old day
    // to the new time.
    const QDateTime now = Clock::now();
    // 5 March 2024, 14:07:09 gives "05_03_24/14_07_09/". In Qt's formats MM is the month and mm
    // the minute. The cleanup of leftovers recognises both levels by this shape of three digit
    // pairs, so the two must change together.
    folder += now.toString(QStringLiteral("dd_MM_yy")) + QLatin1Char('/') + now.toString(QStringLiteral("hh_mm_ss"))
        + QLatin1Char('/');
    return AppFolders::ensureDir(folder) ? folder : QString();
}

QString AskForFolder(const QString &proposed, const QStringList &names)
{
    QString folder = proposed;
    // Ends on cancel, on a blank text, or on a folder that can be made and has the names free;
    // otherwise the same question comes back with the text just entered.
    for (;;) {
        if (!InputBox(folder, QStringLiteral("Резервная копия"),
                      QStringLiteral("Не удалось автоматически подобрать пустой каталог для файла резервной копии.\n\n"
                                     "Можно отменить создание резервной копии или указать произвольное название "
                                     "нового каталога:"),
                      QStringLiteral("Каталог")))
            return QString();
        folder = folder.trimmed();
        if (folder.isEmpty())
            return QString();
        if (QDir().mkpath(folder) && IsUsableFolder(folder, names))
            return withSlash(folder);
    }
}

QString FindFreeBackupFolder(const QString &databasePath, const QStringList &names)
{
    QString folder;
    for (int attempt = 0; attempt < kFolderTries; ++attempt) {
        folder = MakeBackupFolder(databasePath);
        if (!folder.isEmpty() && IsUsableFolder(folder, names))
            return folder;
        QCoreApplication::processEvents();
        // A fixed clock gives the same folder name at every try, so waiting would gain nothing.
        if (!Clock::isFixed())
            QThread::msleep(150);
    }
    return AskForFolder(folder.isEmpty() ? withSlash(ConfigClass::ReservHomeDirectory()) : folder, names);
}

void RecordBackup(const QString &folder)
{
    // The two-digit year is what ReadBackupDate later expands again.
    ConfigClass::LastBackupText(Clock::today().toString(QStringLiteral("dd.MM.yy")));
    MsgBox(QStringLiteral("Резервная копия создана в каталоге ") + native(folder), MessageSeam::Information);
}

// The zip could not be made: the unpacked copy is kept on Yes (the broken zip goes), and nothing on No.
void KeepUnpackedOrNot(const QString &folder, const QString &work, const QString &copyName)
{
    const int answer = MsgBox(QStringLiteral("Ошибка при архивировании базы данных.\nCохранить ее в незапакованном виде?"),
                              MessageSeam::YesNo | MessageSeam::Question);
    // The copy has to leave the work folder before that folder is removed. A failed move is
    // handled like a No.
    if (answer == MessageSeam::Yes && QFile::rename(work + copyName, folder + copyName)) {
        QDir(work).removeRecursively();
        RecordBackup(folder);
        return;
    }
    if (!QDir(work).removeRecursively() && QFileInfo::exists(work + copyName))
        MsgBox(QStringLiteral("Ошибка при удалении файла ") + copyName + QStringLiteral(" из каталога ") + native(folder),
               MessageSeam::Exclamation);
    RemoveBackupFolder(folder);
}

} // namespace

// The restore looks for exactly this name in the chosen folder, so another naming rule would hide
// the backups already made.
QString BackupArchiveName(const QString &databasePath)
{
    return QFileInfo(databasePath).fileName().replace(QLatin1Char('.'), QLatin1Char('_')).toLower()
        + QStringLiteral(".zip");
}

QDate ReadBackupDate(const QString &text, const QDate &today)
{
    const QString trimmed = text.trimmed();
    QDate day = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
    // Eight characters is the length of dd.MM.yy; any other length that failed the four-digit form
    // stays invalid.
    if (day.isValid() || trimmed.size() != 8)
        return day;
    day = QDate::fromString(trimmed, QStringLiteral("dd.MM.yy")); // 19xx
    if (!day.isValid())
        return day;
    // With today in June 2024, "05.03.98" first becomes 2098, which lies ahead, and so falls back
    // to 1998; "05.03.24" stays in 2024.
    const int century = today.year() / 100 * 100;
    QDate candidate(century + day.year() % 100, day.month(), day.day());
    if (!candidate.isValid() || candidate > today)
        candidate = QDate(century - 100 + day.year() % 100, day.month(), day.day());
    return candidate;
}

bool IsBackupDue(const QString &storedDate, int days, const QDate &today)
{
    if (days < 1)
        return true;
    const QDate last = ReadBackupDate(storedDate, today);
    // An unreadable or empty date counts as due. With 7 days and a last backup on the 1st, the 8th
    // is already due, the 7th is not.
    return !last.isValid() || last.addDays(days) <= today;
}

std::optional<bool> BackupIfDue(const QString &databasePath, bool useInterval)
{
    // Zero days makes IsBackupDue answer true whatever date is stored.
    const int days = useInterval ? gReservArcInterval : 0;
    if (!IsBackupDue(ConfigClass::LastBackupText(), days, Clock::today()))
        return std::nullopt;
    // no copy of an archive with damaged pages: its opening says so and it is repaired first
    if (Utilities::IsWorkingArchivePath(databasePath) && !Utilities::ArchivePagesSound())
        return std::nullopt;
    if (!ConfirmHomeDirectory())
        return std::nullopt;
    return MakeBackup(databasePath);
}

int CopyDatabase(const QString &source, const QString &target, QString &errorText, bool retry)
{
    WaitCursor wait;
    status(QStringLiteral("Копирование базы данных ..."));
    // The program's own connection is copied from unless it is inside a transaction, whose
    // changes are not yet the archive's.
    Database *open = gArchiveDb && !gArchiveDb->inTransaction() && Utilities::IsWorkingArchivePath(source)
        ? gArchiveDb.get()
        : nullptr;
    // Left on success, at once on failure without retry, or when the user declines; the code and
    // errorText are those of the last attempt.
    for (;;) {
        const int code = BackupFiles::onlineCopy(source, target, open, errorText);
        if (code == 0 || !retry)
            return code;
        if (MsgBox(errorText + QStringLiteral("\n\nПопробовать ещё раз?"), MessageSeam::YesNo | MessageSeam::Critical)
            != MessageSeam::Yes)
            return code;
    }
}

std::optional<bool> MakeBackup(const QString &databasePath)
{
    // Must come before this backup makes its own work folder, because the cleanup deletes each
    // work folder it finds in the dated folders.
    RemoveLeftovers();
    const QString copyName = QFileInfo(databasePath).fileName();
    const QString zipName = BackupArchiveName(databasePath);
    // Both names must be free, since either the zip or, when packing fails, the bare copy ends up
    // in this folder.
    const QString folder = FindFreeBackupFolder(databasePath, {zipName, copyName});
    if (folder.isEmpty())
        return false;
    WaitCursor wait;
    // The copy and its zip are made in a folder of their own inside, which only a
    // finished backup leaves: what a killed one left there is known for what it is.
    const QString work = folder + QLatin1String(kUnfinishedFolder) + QLatin1Char('/');
    AppFolders::ensureDir(work);
    const QString copy = work + copyName;
    QString error;
    if (CopyDatabase(databasePath, copy, error, false) != 0) {
        // The work folder goes first: RemoveBackupFolder takes away only an empty folder.
        QDir(work).removeRecursively();
        RemoveBackupFolder(folder);
        MsgBox(error, MessageSeam::Exclamation);
        // True says that the copy was attempted, not that a backup exists.
        return true;
    }
    status(QStringLiteral("Подготовка к архивированию ..."));
    status(QStringLiteral("Архивирование ..."));
    const QString zip = work + zipName;
    // A packer may report success without leaving a file, and then there is nothing to move. The
    // rename stays within one folder tree, so the zip appears under its final name only when
    // complete.
    if (pack(zip, {copy}) == mdlZip::Success && (!QFileInfo::exists(zip) || QFile::rename(zip, folder + zipName))) {
        AppFolders::keepPrivate(folder + zipName);
        QDir(work).removeRecursively();
        RecordBackup(folder);
    } else {
        KeepUnpackedOrNot(folder, work, copyName);
    }
    return true;
}

void setPacker(Packer packer) { installedPacker() = std::move(packer); }

} // namespace mdlReserv
