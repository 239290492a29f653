/*
 * Offers the rest of the program small shell services: finding the main window, writing settings
 * with a report, picking a numbered file name, asking what follows a database update, and starting
 * the Кварнис product. Failures travel through the shared PendingError state: a method clears it,
 * makes its calls, then reads it to tell what happened, and either shows the failure or drops it.
 * StartVrkAndWait joins the helpers at the top: it creates the product, lets waitUntilReady poll
 * it while the progress window stays alive, and hands failures to startFailed.
 */
#include "shell/app/UtilitiesShell.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/CommonIni.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/PosixFile.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/mdlTimeoutSeconds.h"
#include "platform/kvarnis/KvarnisProgram.h"
#include "shell/app/StartupWindow.h"
#include "shell/app/VrkStartProgress.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/clsCustProgVer.h"

#include <QApplication>
#include <QMainWindow>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace Utilities {
namespace {

// IsRecordMissing takes the first two numbers as the plain answer "no record"; the third is the
// one it sets itself for a null recordset, which is reported as an error.
const qint32 kNoCurrentRecord = 3021;
const qint32 kRecordDeleted = 3167;
const qint32 kObjectNotSet = 91;

// The value's text for a place: never the text of a password or its hash.
bool isSecretName(const QString &name)
{
    // Lower-casing makes the test ignore case, so "UserPwd" matches. "item6" has to be the whole
    // name, while the other words may stand anywhere in it.
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("pass")) || lower.contains(QLatin1String("pwd"))
        || lower.contains(QLatin1String("hash")) || lower == QLatin1String("item6");
}

QString shownValue(const QString &name, const QString &value)
{
    return isSecretName(name) ? QStringLiteral("***") : value;
}

bool reportedWrite(bool written, const QString &place)
{
    // Success needs both signs: a write that returned true but left an error pending is still
    // reported as failed.
    if (written && !PendingError::isSet())
        return true;
    ErrorHandle::ShowError(place);
    PendingError::clear();
    return false;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Deletes the file; the user may retry a failure, give up ("") or go on.
QString takeOver(const QString &path)
{
    // Each failed deletion asks again, so the loop ends only on a deletion, on giving up, or on
    // going on. Going on returns the path although the old file is still there.
    for (;;) {
        const int err = PosixFile::removeEntry(path);
        if (err == 0)
            return path;
        FileFailure::setPending(err);
        const int answer = ErrorHandle::AskErrorAction(QStringLiteral("FreeNumberedFileName"), true);
        PendingError::clear();
        if (answer == ErrorHandle::GiveUp)
            return QString();
        if (answer != ErrorHandle::Retry)
            return path;
    }
}

const qint32 kCannotCreateObject = 429;

// A failed start: the product not installed gets its warning, any other failure the report.
bool startFailed(VrkStartProgress &progress)
{
    progress.hide();
    // The number is read before the pending error is cleared below, because it selects the
    // message. The result is false on both branches, so callers can return it directly.
    if (PendingError::number() == kCannotCreateObject)
        MsgBox(QStringLiteral("Не удаётся запустить модуль Кварнис. Проверьте, что программа Кварнис установлена и "
                              "работает."),
               MessageSeam::Exclamation);
    else
        ErrorHandle::ShowError(
            QStringLiteral("при запуске модуля Кварнис (Проверьте, что программа Кварнис установлена и работает.)"));
    PendingError::clear();
    return false;
}

// Polls the product until it is ready, the wait runs out or a call fails.
bool waitUntilReady(KvarnisVrk &vrk, VrkStartProgress &progress, double waitSeconds)
{
    const TimeoutSeconds timeout = mdlTimeoutSeconds::NewTimeoutSeconds(waitSeconds);
    for (;;) {
        // Readiness is tested before the timeout, so the product is polled at least once even when
        // the wait is zero. An error raised by the poll itself turns the result into false.
        const bool ready = vrk.IsReady() == vrk.gcVrkOk();
        if (ready || PendingError::isSet() || timeout.TimeoutExpired())
            return ready && !PendingError::isSet();
        // The flag is set by a click on the progress window, which arrives through processEvents
        // below. It is reset before the call so that one click brings the start window forward
        // once.
        if (progress.HumanFocus) {
            progress.HumanFocus = false;
            Kvarnis().ActivateStartWindow();
        }
        QCoreApplication::processEvents();
        // The short pause keeps the loop from taking a whole processor while it waits, yet clicks
        // and repaints are still handled about every 10 ms.
        QThread::msleep(10);
    }
}

} // namespace

QMainWindow *GetMainForm()
{
    if (QMainWindow *form = mdlMain::MainWindow())
        return form;
    // A main window made without the start-up (a test's) is found among the top windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = dynamic_cast<StartupWindow *>(widget))
            return form->mainWindow();
    }
    return nullptr;
}

QWidget *MainWindowHandle()
{
    return GetMainForm();
}

FileDialogSeam::OpenRequest &GetCommonDialog()
{
    // One request lives for the whole run, so fields set by one caller are still there for the
    // next; set every field that matters before use.
    static FileDialogSeam::OpenRequest dialog;
    return dialog;
}

void InitDialogForm(QWidget *Form, int Option)
{
    Q_UNUSED(Form);
    Q_UNUSED(Option);
}

Database *ArchiveDatabase()
{
    return gArchiveDb.get();
}

QString FormatNd(const QString &Text)
{
    return Text;
}

bool ReturnFalse(const QVariant &ignored)
{
    Q_UNUSED(ignored);
    return false;
}

void TranslateGridCaptions(TDBGrid &Grid, DataControl &Data, const QString &FileName)
{
    QENAndVRKUtils::SetGridCaptionsFromTranslation(Data, Grid, FileName);
    PendingError::clear();
}

bool MainWindowShown()
{
    return mdlMain::IsMainWindowShown();
}

QString DistributionDirectory()
{
    // The clear keeps an older failure from being shown as one of reading the DISTR setting. That
    // setting is read only in a development run; a blank value falls back to DISTR under the
    // program folder.
    PendingError::clear();
    QString folder;
    if (QENAndVRKUtils::IsDevelopmentRun())
        folder = zavUtilities::ReadCommonIni(QStringLiteral("DISTR"), QString(), QStringLiteral("QEN"));
    ErrorHandle::ShowPendingError();
    if (folder.trimmed().isEmpty())
        folder = zavUtilities::EnsureTrailingBackslash(AppFolders::programDir()) + QStringLiteral("DISTR");
    folder = zavUtilities::EnsureTrailingBackslash(folder);
    return QFileInfo(folder).isDir() ? folder : QString();
}

bool PutRegistryStringReported(quint32 Root, const QString &Key, const QString &Name, const QString &Value,
                               bool Create, bool Report)
{
    // An error left by earlier work would make reportedWrite count this write as failed, so it is
    // dropped first.
    PendingError::clear();
    const bool written = Registry().PutString(Root, Key, Name, Value, Create, Report);
    return reportedWrite(written, QStringLiteral("при сохранении настроек (") + QString::number(Root)
                                      + QStringLiteral(", ") + Key + QStringLiteral(", ") + Name
                                      + QStringLiteral(", ") + shownValue(Name, Value) + QLatin1Char(')'));
}

bool PutCurrentRegistryStringReported(const QString &Name, const QString &Value, bool Create, bool Report)
{
    PendingError::clear();
    const bool written = Registry().PutCurrentString(Name, Value, Create, Report);
    return reportedWrite(written, QStringLiteral("при сохранении настроек (") + Name + QStringLiteral(", ")
                                      + shownValue(Name, Value) + QLatin1Char(')'));
}

// Reads field 0 as a probe and judges by the error it leaves. False does not prove that a record
// is there: a null recordset or another read failure is shown and also gives false.
bool IsRecordMissing(Recordset *rs)
{
    PendingError::clear();
    if (!rs)
        PendingError::set(kObjectNotSet, QStringLiteral("Переменная объекта не задана"));
    else
        rs->value(0);
    if (!PendingError::isSet())
        return false;
    const qint32 number = PendingError::number();
    if (number == kNoCurrentRecord || number == kRecordDeleted) {
        PendingError::clear();
        return true;
    }
    ErrorHandle::ShowPendingError();
    return false;
}

QString FreeNumberedFileName(const QString &Folder, const QString &Base, const QString &Ext)
{
    const QString stem = zavUtilities::EnsureTrailingBackslash(Folder) + Base;
    // With Base "AB" and Ext "TMP" the names tried are AB00.TMP, AB01.TMP and so on up to
    // AB99.TMP, and the first gap wins. Only when all hundred exist does takeOver delete the last
    // one.
    for (int n = 0; n < 100; ++n) {
        const QString path = stem + twoDigits(n) + QLatin1Char('.') + Ext;
        if (!PosixFile::entryExists(path))
            return path;
    }
    return takeOver(stem + QStringLiteral("99.") + Ext);
}

void DeleteArchiveLockFiles()
{
    if (gArchiveDir.isEmpty())
        return;
    const QString folder = zavUtilities::EnsureTrailingBackslash(gArchiveDir);
    for (const char *name : {"_TMP.LDB", "QEN.LDB", "_TMPSYS.LDB", "SYSQEN.LDB"}) {
        const QString path = folder + QLatin1String(name);
        // The result of the removal is ignored, so a file that cannot be deleted stays and the
        // loop goes on to the next name.
        if (QFileInfo(path).isFile())
            PosixFile::removeEntry(path);
    }
}

int AskAfterDatabaseUpdate()
{
    if (MsgBox(QStringLiteral("Вам удалось обновить базу данных?"), MessageSeam::YesNo | MessageSeam::Question)
        == MessageSeam::Yes)
        return 1;
    // The second button is the default here, so pressing Enter does not start the update program
    // again.
    if (MsgBox(QStringLiteral("Запустить программу обновления баз еще раз?"),
               MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
        == MessageSeam::Yes)
        return 4;
    if (MsgBox(QStringLiteral("Выйти из программы 'Зилмор'?"), MessageSeam::YesNo | MessageSeam::Question)
        == MessageSeam::Yes)
        return 2;
    return 0;
}

bool IsVrkRunning()
{
    return Kvarnis().IsRunning();
}

bool StartVrkAndWait(double waitSeconds)
{
    VrkStartProgress progress(MainWindowHandle());
    progress.setWindowTitle(QStringLiteral("Запуск Кварнис"));
    progress.setConvState(QStringLiteral("Ожидание запуска Кварнис..."));
    progress.show();
    QCoreApplication::processEvents();
    // From here on a pending error can only come from the product's own calls, which is what the
    // checks below rely on.
    PendingError::clear();
    const std::unique_ptr<KvarnisVrk> vrk = Kvarnis().CreateVrk();
    if (!vrk)
        return startFailed(progress);
    vrk->ShowWindow();
    if (PendingError::isSet())
        return startFailed(progress);
    // Running out of time gives false with no message, while a failed call is reported by
    // startFailed; a caller that wants to tell the user about a timeout must do so itself.
    const bool ready = waitUntilReady(*vrk, progress, waitSeconds);
    if (PendingError::isSet())
        return startFailed(progress);
    progress.hide();
    return ready;
}

} // namespace Utilities
