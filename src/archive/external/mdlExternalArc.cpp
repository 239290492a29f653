/*
 * Keeps the external archive's file and the connection to it, and copies rows of one table at a
 * time between it and the working archive. The path check comes before both the making and the
 * upgrading of the file. Opening puts the connection into gExternalArchiveDb, which the table
 * check, the pump and the row deletion then read, so these belong between an opening and a
 * closing. In the pump and the deletion, direction 1 makes the working archive the receiving side,
 * and any other value the external one.
 */
#include "archive/external/mdlExternalArc.h"

#include "archive/external/ExternalArcPump.h"
#include "foundation/db/Database.h"
#include "foundation/db/TempDatabase.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>

#include <cstdio>

namespace mdlExternalArc {

std::unique_ptr<Database> gExternalArchiveDb;

namespace {

// Serves only the wording of the question in CreateExternalArc; the path itself comes from
// Utilities::ExternalArchivePath, so a change here moves no file.
const char *const kArchiveFile = "QEN.db";

// Brings a folder to one comparable spelling. An existing one is resolved through its links; a
// missing one has no canonical path (Qt returns an empty string), so it is only made absolute and
// cleaned. Upper case makes "/data/Arc/" and "/data/arc" equal where neither exists, so folders
// differing only in case count as the same.
QString folderKey(const QString &folder)
{
    const QFileInfo info(folder);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    return path.toUpper();
}

// Guards the working archive against being taken for the external one: both files are looked for
// by folder, so it is the folders that are compared.
bool sameFolderAsWorkingArchive(const QString &folder)
{
    return folderKey(folder) == folderKey(QFileInfo(Utilities::WorkingArchivePath()).absolutePath());
}

// The question that offers the settings dialog; the result of the check stays false.
bool refusePath(const QString &question)
{
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
        ConfigForm form;
        form.setActiveTab(0);
        form.StartFocusOnPath = 7; // the external archive's folder
        form.ShowModal();
    }
    return false;
}

const QString kWrongPath = QStringLiteral("Путь к внешнему архиву указан неверно. Изменить конфигурацию?");

// Qt keeps override cursors on a stack, so each set needs one restore; tying the pair to a scope
// keeps it balanced on early returns too.
struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Makes the external archive from the template beside the old file and puts it
// in its place by one rename, so that a failure leaves the old file as it was.
bool replaceFromTemplate(const QString &templatePath, const QString &target)
{
    const QString fresh = target + QStringLiteral(".new");
    // A leftover of an interrupted run would otherwise stand where the template copy is to be
    // made.
    QFile::remove(fresh);
    if (!SchemaTemplates::create(templatePath, fresh))
        return false;
    // These side files belong to the old database. SQLite finds them by name, so left in place
    // they would be taken for the journal of the new file.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(target + QLatin1String(suffix));
    // QFile::rename refuses an existing target, while std::rename on POSIX systems replaces it in
    // one step; fresh lies in the same folder, so the rename stays within one file system.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(fresh);
        PendingError::set(75, QStringLiteral("Не удалось создать файл '%1'.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}

} // namespace

QString ExternalFolder()
{
    return zavUtilities::EnsureTrailingBackslash(gExternalArchiveDir);
}

QString ExternalFile()
{
    return Utilities::ExternalArchivePath();
}

// Decides in this order: the folder must exist; an existing file is accepted unless its folder is
// the working archive's; a missing file is accepted only with forCreate and, again, outside that
// folder. A refusal stays false even if the user corrects the folder in the settings, so the
// command has to be started again.
bool CheckExternalArcPath(bool forCreate)
{
    const QString folder = ExternalFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return refusePath(kWrongPath);
    if (QFileInfo::exists(ExternalFile())) {
        if (sameFolderAsWorkingArchive(folder))
            return refusePath(
                QStringLiteral("Путь к внешнему архиву указывает на внутренний архив. Изменить конфигурацию?"));
        return true;
    }
    // Not even for a new one: the working archive is never made anew from the template.
    if (forCreate && !sameFolderAsWorkingArchive(folder))
        return true;
    // Reached only when the file is missing. With forCreate true the folder must be the working
    // archive's, so the first text applies; with forCreate false the missing file itself is the
    // fault, and the second text applies.
    return refusePath(forCreate && sameFolderAsWorkingArchive(folder)
                          ? QStringLiteral("Путь к внешнему архиву указывает на внутренний архив. Изменить конфигурацию?")
                          : kWrongPath);
}

void CreateExternalArc()
{
    if (!CheckExternalArcPath(true))
        return;
    const QString target = ExternalFile();
    // Overwriting destroys an archive, so there the second button, No, is the default; making a
    // new file loses nothing and keeps the ordinary default.
    const int answer = QFileInfo::exists(target)
        ? MsgBox(QStringLiteral("Внешний архив уже существует.") + QLatin1Char('\n') + QStringLiteral("Перезаписать?"),
                 MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
        : MsgBox(QStringLiteral("Создать внешний архив ") + QLatin1String(kArchiveFile) + QStringLiteral(" в каталоге ")
                     + QDir::toNativeSeparators(ExternalFolder()).toUpper() + QStringLiteral(" ?"),
                 MessageSeam::YesNo | MessageSeam::Question);
    if (answer != MessageSeam::Yes)
        return;
    const QString templatePath = Utilities::TemplatePath(QStringLiteral("QEN"));
    // Checked before anything is touched, so a missing template gets its own message and the
    // existing archive stays.
    if (!SchemaTemplates::exists(templatePath)) {
        MsgBox(QStringLiteral("Ошибка! Не найден образец структуры базы данных ") + QFileInfo(templatePath).fileName(),
               MessageSeam::Exclamation);
        return;
    }
    WaitCursor wait;
    if (!replaceFromTemplate(templatePath, target)) {
        ErrorHandle::ShowError(QStringLiteral("при создании внешнего архива"));
        // The error has been shown; left pending, it could be taken for the failure of a later
        // step.
        PendingError::clear();
        return;
    }
    MsgBox(QStringLiteral("Внешний архив создан."), MessageSeam::Information);
}

void UpdateExternalArc()
{
    if (CheckExternalArcPath(false))
        Utilities::UpgradeDatabaseIfNeeded(ExternalFile(), Utilities::TemplatePath(QStringLiteral("QEN")), true);
}

// Opens the file, asking the user after each failure whether to try again. Returns true with
// gExternalArchiveDb set, or false with it empty and no error pending.
bool OpenExternalArc(bool readOnly)
{
    // Drops an earlier connection first, since it may have been opened with the other readOnly
    // value.
    CloseExternalArc();
    Database::Options options;
    options.readOnly = readOnly;
    for (;;) {
        // Each attempt gets a new object, and it reaches gExternalArchiveDb only once open, so
        // other code never meets a connection that failed to open.
        auto db = std::make_unique<Database>();
        if (db->open(ExternalFile(), options)) {
            gExternalArchiveDb = std::move(db);
            return true;
        }
        // Read before a message is shown and the error cleared, because the number decides which
        // question the user gets.
        const int number = PendingError::number();
        int answer = 0;
        if (number == 3356 || number == 3260 || number == 3261) {
            // Held by another workstation: the user may try again later.
            answer = MsgBox(QStringLiteral("С внешним архивом сейчас работает другой пользователь. Попробуйте повторить "
                                           "операцию через некоторое время."),
                            MessageSeam::RetryCancel | MessageSeam::Exclamation | MessageSeam::DefaultButton2);
        } else {
            answer = ErrorHandle::HandleDbError(QStringLiteral("при открытии внешнего архива"));
        }
        PendingError::clear();
        if (answer != MessageSeam::Retry)
            return false;
    }
}

void CloseExternalArc()
{
    if (gExternalArchiveDb)
        gExternalArchiveDb->close();
    gExternalArchiveDb.reset();
}

// A connection that is not open counts like a missing table. The working archive is looked at
// first, so when both lack the table only that one is reported. *ask is written only when a table
// is missing: the caller must give it a starting value.
bool CheckTableBeforePump(const QString &table, bool *ask)
{
    QString text;
    if (!gArchiveDb || !gArchiveDb->tableExists(table))
        text = QStringLiteral("Ошибка! В рабочем архиве отсутствует таблица ") + table + QStringLiteral(". ")
             + QStringLiteral("Рекомендуется выйти из программы и запустить программу обновления базы данных "
                              "(окно \"Обновление структуры базы данных\").");
    else if (!gExternalArchiveDb || !gExternalArchiveDb->tableExists(table))
        text = QStringLiteral("Обнаружено несовпадение структур рабочей базы данных и внешнего архива.")
             + QStringLiteral("Во внешнем архиве отсутствует таблица ") + table + QStringLiteral(". ")
             + QStringLiteral("Рекомендуется прервать выполнение и обновить структуру внешнего архива ")
             + QStringLiteral("(меню Архив, Внешний архив, Обновить структуру).");
    if (text.isEmpty())
        return true;
    if (ask) {
        *ask = MsgBox(text + QStringLiteral("\n\nПрервать выполнение команды?"),
                      MessageSeam::YesNo | MessageSeam::Critical)
            == MessageSeam::Yes;
    } else {
        MsgBox(text, MessageSeam::Critical);
    }
    return false;
}

// Codes 13 and 3127 are reported as a difference in table structure, with the advice to upgrade.
// The code is passed through, so -1 stays silent yet still counts as a failure for PumpTable.
int PumpErrorMessage(int code, const QString &table)
{
    if (code == 0)
        return 0;
    if (code == 13 || code == 3127)
        MsgBox(QStringLiteral("Не все данные удаётся скопировать. Обнаружено несовпадение структуры таблицы ") + table
                   + QStringLiteral(" в рабочей базе данных и внешнем архиве. ")
                   + QStringLiteral("Рекомендуется выполнить обновление структуры для внешнего архива."),
               MessageSeam::Critical);
    else if (code != -1)
        MsgBox(QStringLiteral("Ошибка ") + QString::number(code) + QStringLiteral(" при копировании таблицы ") + table
                   + QLatin1Char('\n')
                   + QStringLiteral("Возможно, не совпадает структура рабочей базы данных и внешнего архива, или один "
                                    "из них повреждён. ")
                   + QStringLiteral("Выполните обновление структуры внешнего архива и попытайтесь повторить это действие."),
               MessageSeam::Critical);
    return code;
}

bool PumpTable(int direction, const QString &table, const QString &setClause, const QString &takenWhere,
               const QString &storedWhere, const QString &leftOut)
{
    Database *source = direction == 1 ? gExternalArchiveDb.get() : gArchiveDb.get();
    Database *target = direction == 1 ? gArchiveDb.get() : gExternalArchiveDb.get();
    if (!source || !target)
        return false;
    // Declared before the link, so it is destroyed after it and the scratch database outlasts its
    // attachment.
    ScratchSession session;
    QString scratch;
    // Evaluated left to right: without a scratch database nothing is staged. The source's own
    // counter columns join leftOut, because their old values could collide with rows already in
    // the receiving table.
    if (!session.ok() || !StageTable(*source, table, takenWhere, withOwnKeys(*source, table, leftOut), setClause, scratch))
        return false;
    int code = 0;
    {
        // The inner block ends the link, and with it the attachment to the receiving archive,
        // before the scratch table is dropped below.
        ScratchLink link(*target, ScratchSession::current()->fileName());
        code = link.store(scratch, table, storedWhere);
    }
    TempDatabase::DropTempTable(scratch);
    return PumpErrorMessage(code, table) == 0;
}

void DeleteDocRows(const QString &table, const QString &nd, int direction)
{
    // The direction is that of the copy whose receiving side is to be cleared: 1 deletes in the
    // working archive, not in the external one.
    Database *db = direction == 1 ? gArchiveDb.get() : gExternalArchiveDb.get();
    if (!db)
        return;
    // A table name cannot be bound as a parameter, so it is bracketed into the text, while the
    // number is bound and needs no quoting.
    db->executeScript(QStringLiteral("DELETE FROM %1 WHERE ND = ?1").arg(zavUtilitiesDB::BracketFieldName(table)), {nd});
    PendingError::clear();
}

} // namespace mdlExternalArc
