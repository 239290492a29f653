/*
 * Restores the working archive from a backup zip the user picks. RestoreBackup closes the working
 * database, lets RestoreFrom do the work and opens the database again whatever came of it.
 * RestoreFrom unpacks into a work folder, then checks, upgrades and compares the copy there; the
 * archive itself is at most read until the last step replaces it. The result travels back as an
 * Outcome, where neither a replacement nor an error means that the user stopped.
 */
#include "archive/backup/BackupFiles.h"
#include "archive/backup/mdlReserv.h"

#include "archive/chooser/GetFilesForm.h"
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/AppFolders.h"
#include "platform/zip/mdlZip.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/ArchiveDocumentRows.h"
#include "shell/commands/mdlSpecUtils.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace mdlReserv {
namespace {

// The biggest archive a backup may unpack to.
const qint64 kMaxRestoredSize = qint64(16) << 30;

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// The folder of the chosen backup (ending in "/"), or empty.
QString ChooseBackupFolder(const QString &zipName)
{
    QString start = ConfigClass::ReservHomeDirectory();
    QStringList files;
    if (!GetFilesForm::GetFiles(start, QStringLiteral("Выберите каталог с резервной копией"),
                                QStringLiteral("Резервные копии|") + zipName, false, false, false, files)
        || files.isEmpty())
        return QString();
    // The picked file only tells the folder; the zip is then looked for there under its expected
    // name.
    const QString folder = QFileInfo(files.first()).absolutePath() + QLatin1Char('/');
    return QFileInfo(folder + zipName).isFile() ? folder : QString();
}

// "1 документ", "3 документа", "31 документ", "12 документов".
QString documentsText(qint64 n)
{
    // The last two digits are needed for the teens: 111 ends in 1 but has 11 as its last two, so
    // it gives "111 документов", while 121 gives "121 документ".
    const qint64 lastTwo = n % 100;
    const qint64 last = n % 10;
    const char *ending = "ов";
    if (last == 1 && lastTwo != 11)
        ending = "";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        ending = "а";
    return QString::number(n) + QStringLiteral(" документ") + QString::fromUtf8(ending);
}

// The documents of an archive file read through a connection of its own; -1
// when it holds no archive that can be read.
qint64 documentsIn(const QString &file, bool *isArchive = nullptr)
{
    Database db;
    Database::Options options;
    options.readOnly = true;
    qint64 count = -1;
    bool archive = false;
    if (QFileInfo(file).isFile() && db.open(file, options)) {
        archive = ArchiveDocumentRows::IsDocumentArchive(db);
        count = archive ? ArchiveDocumentRows::CountDocuments(db) : -1;
    }
    // A file that cannot be opened is an ordinary answer here, so its error must not stay pending
    // and surface at some later, unrelated report.
    PendingError::clear();
    if (isArchive)
        *isArchive = archive;
    return count;
}

// Fewer documents put in place of more only when the user says so.
bool ConfirmFewerDocuments(const QString &restored, const QString &archive)
{
    const qint64 incoming = documentsIn(restored);
    const qint64 current = documentsIn(archive);
    // Nothing is asked when the copy cannot be counted, nor when the current archive cannot: its
    // -1 is below any count, so a broken archive is replaced without this question. With 120
    // documents coming in for 150 the user is asked; with equal counts not.
    if (incoming < 0 || current <= incoming)
        return true;
    // The second button, No, is the default, so a hasty Enter keeps the current archive.
    return MsgBox(QStringLiteral("В резервной копии ") + documentsText(incoming) + QStringLiteral(", в текущем архиве ")
                      + QString::number(current) + QStringLiteral(". Продолжить?"),
                  MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
        == MessageSeam::Yes;
}

// A copy of another structure version than the program's is brought up to it,
// and the user is told first; a copy of the program's own version is left as it is.
bool UpgradeIfDifferent(const QString &restored)
{
    const QString templatePath = Utilities::TemplatePath(QStringLiteral("QEN"));
    // Zero means that the structure matches the template.
    if (mdlSpecUtils::CheckBaseVersionOpen(restored, templatePath, 0, 0, 0) == 0)
        return true;
    MsgBox(QStringLiteral("Резервную копию базы данных нужно привести в соответствие с текущей версией программы. "
                          "Программа обновит её структуру перед тем, как заместить ею текущий архив."),
           MessageSeam::Information);
    // The upgrade works on the unpacked copy, so when it fails the archive is still untouched.
    return mdlSpecUtils::RunStructureUpgrade(templatePath, restored);
}

// Three results are told apart: replaced, failed with a text, and stopped by the user, which is
// replaced = false with an empty error and shows no message.
struct Outcome
{
    bool replaced = false;
    QString error; // empty when the user stopped the restore
};

Outcome Failed(const QString &error) { return Outcome {false, error}; }

// Unpacks, checks, upgrades and puts the copy in place.
Outcome RestoreFrom(const QString &backupFolder, const QString &zipName, const QString &work)
{
    const QString archive = Utilities::WorkingArchivePath();
    const QString copyName = QFileInfo(archive).fileName();
    Utilities::ShowStatus(QStringLiteral("Подготовка к распаковке ..."));
    // A copy left from an earlier restore must not be taken for the one unpacked now.
    QDir(work).removeRecursively();
    if (!AppFolders::ensureDir(work))
        return Failed(QStringLiteral("Ошибка при распаковке файла ") + native(backupFolder + zipName)
                      + QStringLiteral(": не удалось создать каталог ") + native(work));
    Utilities::ShowStatus(QStringLiteral("Распаковка архива ..."));
    QString reason;
    // The unpacking is limited to the one expected file name and to 16 << 30 = 17179869184 bytes,
    // so other entries or an oversized one do not fill the data folder.
    if (mdlZip::UnzipArchive(backupFolder + zipName, work, false, {{copyName}, kMaxRestoredSize}, &reason)
        != mdlZip::Success)
        return Failed(reason);
    const QString restored = work + copyName;
    if (!QFileInfo(restored).isFile())
        return Failed(QStringLiteral("Ошибка при распаковке файла ") + native(backupFolder + zipName));
    // Comes before anything reads the tables, as the later steps rely on a sound file.
    if (!BackupFiles::passesIntegrityCheck(restored))
        return Failed(QStringLiteral("Резервная копия базы данных повреждена: файл ") + copyName
                      + QStringLiteral(" не прошёл проверку целостности. Архив не замещён."));
    // Only the flag matters here, the count is ignored. The test precedes the upgrade, so that a
    // database of some other kind is neither altered nor put in place.
    bool isArchive = false;
    documentsIn(restored, &isArchive);
    if (!isArchive)
        return Failed(QStringLiteral("Резервная копия не является архивом документов: в файле ") + copyName
                      + QStringLiteral(" нет версии структуры архива или таблиц документов. Архив не замещён."));
    if (!UpgradeIfDifferent(restored))
        return Failed(QStringLiteral("Ошибка при попытке обновить резервную копию базы данных"));
    // Counted after the upgrade, on the file exactly as it would replace the archive.
    if (!ConfirmFewerDocuments(restored, archive))
        return Outcome {};
    Utilities::ShowStatus(QStringLiteral("Замещение текущего архива резервной копией ..."));
    Outcome outcome;
    // Fills outcome.error itself when it fails.
    outcome.replaced = BackupFiles::replaceArchive(archive, restored, outcome.error);
    return outcome;
}

} // namespace

bool RestoreBackup()
{
    const QString zipName = BackupArchiveName(Utilities::WorkingArchivePath());
    const QString folder = ChooseBackupFolder(zipName);
    if (folder.isEmpty())
        return false;
    // From here to the restored cursor there must be no early return: it would leave the program
    // without its database and with the hourglass on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Utilities::ShowStatus(QStringLiteral("Отключение от базы данных ..."));
    // The archive's file is about to be replaced, so the program's own connection has to let go of
    // it first.
    Utilities::CloseWorkDatabase();
    const QString work = RestoreWorkFolder();
    const Outcome outcome = RestoreFrom(folder, zipName, work);
    // Done for every outcome; after a success the restored file is already in the archive's
    // folder.
    QDir(work).removeRecursively();
    if (!outcome.error.isEmpty())
        MsgBox(outcome.error, MessageSeam::Critical);
    Utilities::ShowStatus(QStringLiteral("Повторное подключение к базе данных ..."));
    // After a failure or a stop this opens the old archive again.
    Utilities::OpenWorkDatabase();
    Utilities::ShowStatus(QString());
    QGuiApplication::restoreOverrideCursor();
    if (!outcome.replaced)
        return false;
    MsgBox(QStringLiteral("Архив успешно восстановлен."), MessageSeam::Information);
    return true;
}

} // namespace mdlReserv
