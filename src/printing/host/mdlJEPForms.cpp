/*
 * Opens a form of the report catalogue for adjustment and puts form files back from the
 * distribution's JEP/RES/LYD folder. Both restores take the same path: ask the user, check the
 * print folder, copy the present forms to a backup folder, then copy the distribution's forms over
 * them. The file steps go through small helpers that show a failure and return false, so the
 * callers only decide whether to go on and what to say at the end. Everything works on gReports,
 * which must exist before its folders are read.
 */
#include "printing/host/mdlJEP.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/forms/JepFormFiles.h"
#include "printing/host/JEPReportClass.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFileInfo>

namespace mdlJEP {

namespace {

const QString CRLF = QStringLiteral("\r\n");

bool askToGoOn(const QString &text)
{
    // The second button, No, is the default, so pressing Enter at once does not start a restore.
    return MsgBox(text + CRLF + QStringLiteral("Продолжать ?"),
                  MessageSeam::YesNo + MessageSeam::Question + MessageSeam::DefaultButton2)
        == MessageSeam::Yes;
}

// Both restores call this before they use gReports, which they do not test themselves. It also
// requires a non-empty LYD path, since the form paths are made by appending a file name to it.
bool printFolderUsable()
{
    const QString folder = gJepDirectory.trimmed();
    if (gReports && !folder.isEmpty() && QFileInfo(folder).isDir()
        && !gReports->GetJEPPath(QStringLiteral("LYD"), true).isEmpty())
        return true;
    MsgBox(QStringLiteral("Каталог Процессора Печати указан неверно. Проверьте конфигурацию рабочего места"),
           MessageSeam::Information);
    return false;
}

// Form files replaced by a restore are kept here; each workplace has its own
// when every workplace has its own forms.
QString backupFolder()
{
    // With the print folder "/jep/" and the workplace "W1" this gives "/jep/RES/BK_LYDW1/" in
    // multi-user mode and "/jep/RES/BAK_LYD/" otherwise.
    const QString name = gReports->extMultyUserMode() ? QStringLiteral("RES/BK_LYD") + gWorkPlace
                                                      : QStringLiteral("RES/BAK_LYD");
    return gReports->extJEPDirectory() + name + QLatin1Char('/');
}

QString distributionForms(const QString &distribution)
{
    return distribution + QStringLiteral("JEP/RES/LYD/");
}

// Returns bare names in name order, without the folder, so a caller can join the same name to both
// a source and a target folder. A folder that is missing gives an empty list.
QStringList formFilesOf(const QString &folder)
{
    QStringList forms;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        if (name.endsWith(QLatin1String(".LYD"), Qt::CaseInsensitive))
            forms.append(name);
    return forms;
}

// A failed step is shown and the next one runs.
bool reported(bool done, const QString &place)
{
    // The error is cleared only after it has been shown, so a later step does not meet the failure
    // of this one.
    if (!done) {
        ErrorHandle::ShowError(place);
        PendingError::clear();
    }
    return done;
}

bool makeFolder(const QString &folder)
{
    return reported(JepFormFiles::MakeFolder(folder), QStringLiteral("при создании каталога ") + folder);
}

bool copyForm(const QString &source, const QString &target)
{
    return reported(JepFormFiles::CopyReplacing(source, target),
                    QStringLiteral("при копировании файла ") + source + QStringLiteral(" в ") + target);
}

// The form's file in folder, in whatever case of letters it is written there.
QString formPathIn(const QString &folder, const QString &file)
{
    // If the folder holds "form.lyd" and the distribution has "FORM.LYD", the path of "form.lyd"
    // is returned and the copy replaces it. Without this, a file system that tells cases apart
    // would end up with both files. If nothing is found, the name is used as given and the copy
    // makes a new file.
    const QString found = JepFormFiles::FindNoCase(folder, file);
    return found.isEmpty() ? folder + file : found;
}

} // namespace

void AdjustReportForm(int index)
{
    // The index is checked before the catalogue is read, as the array is accessed directly below.
    if (index < 0 || index >= kReportCatalogueSize || !gReports)
        return;
    const ReportInfo &entry = gReportCatalogue[index];
    if (!entry.IsEnabled)
        return;
    // The job gets no recordsets, so its count() stays 0; the fields not set here keep their
    // defaults, among them KeepsViews = false.
    PrintJob job;
    job.ReportId = 999;
    job.Title = entry.Title;
    job.ReportFile = QStringLiteral("VIEWJEP.INI");
    job.FormFile = entry.LYDName;
    gReports->PrintReport(job);
}

void RestoreReportForm(int index)
{
    if (index < 0 || index >= kReportCatalogueSize)
        return;
    const ReportInfo &entry = gReportCatalogue[index];
    if (!askToGoOn(QStringLiteral("Восстановление файла печати '") + entry.Title
                   + QStringLiteral("' может потребовать его перенастройки.")))
        return;
    if (!printFolderUsable())
        return;
    zavUtilities::BusyCursorGuard busy;
    const QString file = QFileInfo(entry.LYDName.trimmed()).fileName(); // a name, never a path elsewhere
    const QString lyd = gReports->GetJEPPath(QStringLiteral("LYD"), true);
    const QString backup = backupFolder();
    // The name as it is really written in the folder. It is empty when the workplace has no such
    // form yet; then there is nothing to back up and the restore makes the file.
    const QString old = JepFormFiles::FindNoCase(lyd, file);
    // The order matters: the backup folder must exist before the copy. The result only decides
    // whether the last message mentions the old file; the restore goes on either way.
    const bool saved = makeFolder(backup) && !old.isEmpty() && copyForm(old, backup + QFileInfo(old).fileName());

    const QString distribution = Utilities::DistributionDirectory();
    if (distribution.isEmpty()) {
        MsgBox(QStringLiteral("Невозможно восстановить файл печати. Не найден служебный каталог DISTR"),
               MessageSeam::Critical);
        return;
    }
    const QString forms = distributionForms(distribution);
    const QString source = JepFormFiles::FindNoCase(forms, file);
    if (source.isEmpty()) {
        MsgBox(QStringLiteral("Невозможно восстановить файл печати ") + file + QStringLiteral(". В каталоге ") + forms
                   + QStringLiteral(" он отсутствует."),
               MessageSeam::Information);
        return;
    }
    // An existing form is overwritten under its own spelling; a missing one is made under the
    // catalogue's name.
    if (!makeFolder(lyd) || !copyForm(source, old.isEmpty() ? lyd + file : old))
        return; // the form was not restored: no word of success
    QString text = QStringLiteral("Файл печати '") + entry.Title + QStringLiteral("' восстановлен.");
    if (saved)
        text += CRLF + QStringLiteral("Старый файл (") + file + QStringLiteral(") сохранен в каталоге ") + backup;
    MsgBox(text, MessageSeam::Information);
}

void RestorePrintFiles()
{
    if (!askToGoOn(QStringLiteral("Восстановление файлов печати может потребовать их перенастройки.")))
        return;
    if (!printFolderUsable())
        return;
    zavUtilities::BusyCursorGuard busy;
    const QString lyd = gReports->GetJEPPath(QStringLiteral("LYD"), true);
    const QString backup = backupFolder();
    const bool lydMade = makeFolder(lyd);
    bool saved = false;
    // copyForm stands before || so that it runs for each form. With saved first, the loop would
    // stop copying after the first success. One saved file is enough to make saved true.
    if (makeFolder(backup) && lydMade)
        for (const QString &name : formFilesOf(lyd))
            saved = copyForm(lyd + name, backup + name) || saved;

    const QString distribution = Utilities::DistributionDirectory();
    if (distribution.isEmpty()) {
        MsgBox(QStringLiteral("Невозможно восстановить файлы печати. Не найден служебный каталог DISTR"),
               MessageSeam::Critical);
        return;
    }
    const QString forms = distributionForms(distribution);
    // Also empty when the distribution has no such folder, so the message below covers both cases.
    const QStringList names = formFilesOf(forms);
    if (names.isEmpty()) {
        MsgBox(QStringLiteral("Невозможно восстановить файлы печати. В каталоге ") + forms
                   + QStringLiteral(" они отсутствуют."),
               MessageSeam::Information);
        return;
    }
    bool allCopied = true;
    // Here too the copy stands before &&, so one failure does not keep the remaining forms from
    // being restored; it only holds back the message of success.
    for (const QString &name : names)
        allCopied = copyForm(forms + name, formPathIn(lyd, name)) && allCopied;
    if (!allCopied)
        return; // each failed copy has been shown
    QString text = QStringLiteral("Файлы печати восстановлены.");
    if (saved)
        text += CRLF + QStringLiteral("Старые файлы сохранены в каталоге ") + backup;
    MsgBox(text, MessageSeam::Information);
}

} // namespace mdlJEP
