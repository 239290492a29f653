#include "archive/backup/BackupFiles.h"
#include "archive/backup/mdlReserv.h"

#include "archive/chooser/GetFilesForm.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "platform/zip/mdlZip.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/mdlSpecUtils.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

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
    const QString folder = QFileInfo(files.first()).absolutePath() + QLatin1Char('/');
    return QFileInfo(folder + zipName).isFile() ? folder : QString();
}

// TMP<workplace>/ in the data folder; the workplace id is used only when it is a plain name.
QString WorkFolder()
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,8}$"));
    const QString workplace = plain.match(gWorkPlace).hasMatch() ? gWorkPlace : QStringLiteral("00");
    return QDir(AppFolders::dataDir()).filePath(QStringLiteral("TMP") + workplace) + QLatin1Char('/');
}

// Unpacks, checks, upgrades and puts the copy in place; the error text of a failure.
QString RestoreFrom(const QString &backupFolder, const QString &zipName, const QString &work)
{
    const QString archive = Utilities::WorkingArchivePath();
    const QString copyName = QFileInfo(archive).fileName();
    Utilities::ShowStatus(QStringLiteral("Подготовка к распаковке ..."));
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work))
        return QStringLiteral("Ошибка при распаковке файла ") + native(backupFolder + zipName)
            + QStringLiteral(": не удалось создать каталог ") + native(work);
    Utilities::ShowStatus(QStringLiteral("Распаковка архива ..."));
    QString reason;
    if (mdlZip::UnzipArchive(backupFolder + zipName, work, false, {{copyName}, kMaxRestoredSize}, &reason)
        != mdlZip::Success)
        return reason;
    const QString restored = work + copyName;
    if (!QFileInfo(restored).isFile())
        return QStringLiteral("Ошибка при распаковке файла ") + native(backupFolder + zipName);
    if (!BackupFiles::passesIntegrityCheck(restored))
        return QStringLiteral("Резервная копия базы данных повреждена: файл ") + copyName
            + QStringLiteral(" не прошёл проверку целостности. Архив не замещён.");
    MsgBox(QStringLiteral("Резервную копию базы данных нужно привести в соответствие с текущей версией программы. "
                          "Программа обновит её структуру перед тем, как заместить ею текущий архив."),
           MessageSeam::Information);
    if (!mdlSpecUtils::RunStructureUpgrade(Utilities::TemplatePath(QStringLiteral("QEN")), restored))
        return QStringLiteral("Ошибка при попытке обновить резервную копию базы данных");
    Utilities::ShowStatus(QStringLiteral("Замещение текущего архива резервной копией ..."));
    QString error;
    BackupFiles::replaceArchive(archive, restored, error);
    return error;
}

} // namespace

bool RestoreBackup()
{
    const QString zipName = BackupArchiveName(Utilities::WorkingArchivePath());
    const QString folder = ChooseBackupFolder(zipName);
    if (folder.isEmpty())
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Utilities::ShowStatus(QStringLiteral("Отключение от базы данных ..."));
    Utilities::CloseWorkDatabase();
    const QString work = WorkFolder();
    const QString error = RestoreFrom(folder, zipName, work);
    QDir(work).removeRecursively();
    if (!error.isEmpty())
        MsgBox(error, MessageSeam::Critical);
    Utilities::ShowStatus(QStringLiteral("Повторное подключение к базе данных ..."));
    Utilities::OpenWorkDatabase();
    Utilities::ShowStatus(QString());
    QGuiApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        return false;
    MsgBox(QStringLiteral("Архив успешно восстановлен."), MessageSeam::Information);
    return true;
}

} // namespace mdlReserv
