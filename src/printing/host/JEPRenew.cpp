/*
 * Renews the print forms: gathers the renewal files, checks that the updater and its inputs are
 * there, writes the constants and the INI file it is given, runs it and reloads the print host.
 * RenewReports makes one Renewal per call, and run() takes the stages in order, each needing the
 * paths or files left by those before it. The stages share two flags, m_failed and m_ended, and a
 * flag raised before the INI stage keeps the updater from starting. File operations that can be
 * repeated go through fileStep, which puts the choice to the user.
 */
#include "printing/host/JEPReportClass.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "platform/printprocessor/DispJep.h"
#include "printing/forms/JepFormFiles.h"
#include "printing/forms/JepUpdater.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString kRenewFailure = QStringLiteral("Ошибка при обновлении отчетов JEP. ");
const QString kFilePlace = QStringLiteral(" Ошибка при обновлении отчетов JEP. ");
const QString kWorkplacePlace =
    QStringLiteral(" при переносе обновлений файлов печати в индивидуальный каталог пользователя. ");

const QLatin1String kRenewMark("RENEW.JEP");
const QLatin1String kRenewIni("RENEW.INI");
const QLatin1String kRenewList("ZAVJEP.LST");
const QLatin1String kUserList("USERJEP.LST");

void critical(const QString &text)
{
    MsgBox(kRenewFailure + text, MessageSeam::Critical);
}

// The size test keeps a bare "/" whole; "/p/RES//" becomes "/p/RES".
QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// An existing entry wins whatever its letter case, so on a case-sensitive file system "dir.jep" is
// reused and no second "DIR.JEP" appears beside it. folder must end with a slash, since the name
// is simply appended.
QString pathIn(const QString &folder, const QString &name)
{
    const QString found = JepFormFiles::FindNoCase(folder, name);
    return found.isEmpty() ? folder + name : found;
}

// A name from a data file that is a plain file name, never a path.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !FileFailure::isBadName(name);
}

// One renewal of the print folder. A file step that fails asks Retry, Ignore
// or Abort: Retry repeats it, Ignore goes on with the renewal marked failed,
// Abort ends it.
class Renewal
{
public:
    explicit Renewal(JEPReportClass &reports) : m_reports(reports) {}
    void run();

private:
    bool fileStep(const QString &place, const std::function<bool()> &step);
    bool copyIntoWorkplace();
    bool copyMissingForms(const QString &target);
    bool copyRenewalFiles(const QString &target);
    void adaptLists();
    void checkUpdater();
    void updateConstants();
    void writeRenewIni();
    QString updaterName() const;

    JEPReportClass &m_reports;
    // Raised when a stage could not do its work or the user chose Ignore; the stage may still
    // finish its other steps.
    bool m_failed = false;
    // Raised when the user aborts; from then on fileStep returns false without running its step.
    bool m_ended = false;
    QString m_renew;
    QString m_system;
    QString m_updater; // the installed program
};

// Returns true only when the step succeeded. The step may run several times, so it has to be
// repeatable from the start, and it should leave its failure pending for the question to describe.
bool Renewal::fileStep(const QString &place, const std::function<bool()> &step)
{
    while (!m_ended) {
        // Clears what an earlier step or try left, so the question is about this try.
        PendingError::clear();
        if (step())
            return true;
        const int answer = ErrorHandle::HandleFileError(place, true);
        PendingError::clear();
        if (answer == ErrorHandle::Retry)
            continue;
        if (answer == ErrorHandle::Skip)
            m_failed = true;
        else
            m_ended = true;
        return false;
    }
    return false;
}

void Renewal::run()
{
    // With true the path carries the workplace in multi-user mode, so m_renew is then the
    // workplace's own folder; SYSTEM is common to all workplaces.
    m_renew = m_reports.GetJEPPath(QStringLiteral("RENEW"), true);
    m_system = m_reports.GetJEPPath(QStringLiteral("SYSTEM"));
    if (m_reports.extMultyUserMode()) {
        zavUtilities::BusyCursorGuard busy;
        if (copyIntoWorkplace())
            adaptLists();
        else
            m_failed = true;
    }
    // The checks come before the constants are written, so a missing updater or renewal mark
    // leaves those files untouched.
    if (!m_failed && !m_ended)
        checkUpdater();
    if (!m_failed && !m_ended)
        updateConstants();
    if (m_failed || m_ended)
        return;
    zavUtilities::BusyCursorGuard busy;
    writeRenewIni();
    // Only an abort stops here: after Ignore the updater still runs, with the INI file as it
    // stands.
    if (m_ended)
        return;
    // The updater works on copies of the forms and replaces them only when all
    // are made; a failure or a stop leaves the forms as they were.
    const QStringList arguments {withoutSlash(m_reports.extJEPDirectory()), withoutSlash(m_system),
                                 withoutSlash(m_renew)};
    // Run has already shown any failure, so its result is not needed. The reset follows in either
    // case and loads the engine anew with its messages on.
    JepUpdater::Run(m_updater, arguments, QCoreApplication::applicationDirPath());
    m_reports.Reset(false);
}

// Multi-user mode: the workplace's form folder gets the forms it lacks, its
// renewal folder the renewal files of the common one.
bool Renewal::copyIntoWorkplace()
{
    const QString forms = m_reports.GetJEPPath(QStringLiteral("LYD"), true);
    // The && stops at the first failure, whose pending error the message below then shows.
    if (!copyMissingForms(forms) || !copyRenewalFiles(m_renew)) {
        ErrorHandle::ShowErrorMessage(kWorkplacePlace);
        PendingError::clear();
        return false;
    }
    return true;
}

// The forms come from the distribution's print forms, as at start-up and in a restore.
bool Renewal::copyMissingForms(const QString &target)
{
    const QString distribution = Utilities::DistributionDirectory();
    if (distribution.isEmpty()) {
        FileFailure::setPending(FileFailure::PathNotFound, QStringLiteral("Не найден служебный каталог DISTR."));
        return false;
    }
    const QString source = distribution + QStringLiteral("JEP/RES/LYD/");
    if (!QFileInfo(source).isDir()) {
        FileFailure::setPending(FileFailure::PathNotFound, QStringLiteral("Не найден каталог ") + source + QLatin1Char('.'));
        return false;
    }
    if (!JepFormFiles::MakeFolder(target))
        return false;
    const QStringList names = QDir(source).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // The target is searched without regard to case, so a form the workplace already has is
        // kept even when its name is spelled "form1.lyd" there and "FORM1.LYD" in the
        // distribution.
        if (!name.endsWith(QLatin1String(".LYD"), Qt::CaseInsensitive) || !JepFormFiles::FindNoCase(target, name).isEmpty())
            continue;
        if (!JepFormFiles::CopyReplacing(source + name, target + name))
            return false;
    }
    return true;
}

bool Renewal::copyRenewalFiles(const QString &target)
{
    if (!JepFormFiles::MakeFolder(target))
        return false;
    // Without the second argument this is the common folder, while target is the workplace's one.
    const QString common = m_reports.GetJEPPath(QStringLiteral("RENEW"));
    for (const QString &name : {QString(kRenewMark), QString(kRenewIni), QString(kRenewList), QString(kUserList)}) {
        const QString source = JepFormFiles::FindNoCase(common, name);
        // A file absent from the common folder is no failure here; adaptLists and checkUpdater
        // look later for the ones they need.
        if (source.isEmpty())
            continue;
        const QString own = JepFormFiles::FindNoCase(target, name);
        if (name == kUserList && !own.isEmpty())
            continue; // the user's list of kept forms stays the user's
        // A copy already there is replaced under its own spelling, so two files differing only in
        // case do not arise.
        if (!JepFormFiles::CopyReplacing(source, own.isEmpty() ? target + name : own))
            return false;
    }
    return true;
}

// The lists of the workplace name its own form folder.
void Renewal::adaptLists()
{
    const QString renewList = JepFormFiles::FindNoCase(m_renew, kRenewList);
    const QString userList = JepFormFiles::FindNoCase(m_renew, kUserList);
    // Both lists are tested before giving up, so the user learns of both missing files in one go.
    if (renewList.isEmpty())
        critical(QStringLiteral("Не найден файл ") + kRenewList);
    if (userList.isEmpty())
        critical(QStringLiteral("Не найден файл ") + kUserList);
    if (renewList.isEmpty() || userList.isEmpty()) {
        m_failed = true;
        return;
    }
    // After Ignore on the first list the second is still turned; after Abort fileStep skips it.
    for (const QString &list : {renewList, userList})
        fileStep(QStringLiteral(" Ошибка при обработке файла ") + list,
                 [&] { return JepFormFiles::AdaptListFile(list, gWorkPlace); });
}

// The first name found wins: the loaded engine's, then the one the report object keeps, then the
// value read from the engine file in OUT32. The result may be empty, which checkUpdater reports.
QString Renewal::updaterName() const
{
    if (m_reports.engine() && !m_reports.engine()->updaterName().isEmpty())
        return m_reports.engine()->updaterName();
    if (!m_reports.updaterName().isEmpty())
        return m_reports.updaterName();
    const QString descriptor = m_reports.GetJEPPath(QStringLiteral("OUT32")) + m_reports.extJEP_DLL();
    return mdlINI::ReadIniString(QStringLiteral("Updater"), QString(), QStringLiteral("Engine"), descriptor).trimmed();
}

// OUT32 holds the updater's marker; the program itself is installed beside ours.
void Renewal::checkUpdater()
{
    const QString name = updaterName();
    const QString out32 = m_reports.GetJEPPath(QStringLiteral("OUT32"));
    // The name is proved plain before it is looked up or joined to the program folder, so one such
    // as "../x" never becomes a path.
    if (!isPlainName(name) || JepFormFiles::FindNoCase(out32, name).isEmpty()) {
        critical(QStringLiteral("Не найден файл ") + (name.isEmpty() ? QStringLiteral("программы обновления") : name));
        m_failed = true;
    } else {
        m_updater = JepUpdater::programPath(name);
        const QFileInfo program(m_updater);
        if (!program.isFile() || !program.isExecutable()) {
            critical(QStringLiteral("Не найден файл ") + QDir::toNativeSeparators(m_updater));
            m_failed = true;
        }
    }
    // Tested even when the updater is missing, so both faults are shown in one pass.
    if (m_renew.isEmpty() || !QFileInfo(m_renew).isDir()) {
        critical(QStringLiteral("Не найден каталог ") + m_renew);
        m_failed = true;
    } else if (JepFormFiles::FindNoCase(m_renew, kRenewMark).isEmpty()) {
        critical(QStringLiteral("Не найден файл ") + kRenewMark);
        m_failed = true;
    }
}

// DIR.JEP is brought up to date in RPT first and then copied into the renewal folder, so both hold
// the same SYSTEM path. EnsureConstFile shows its own failures, so its calls need no fileStep.
// After Ignore on the copy, DESDLL.JEP is still written.
void Renewal::updateConstants()
{
    const QString dirJep = pathIn(m_reports.GetJEPPath(QStringLiteral("RPT")), QStringLiteral("DIR.JEP"));
    if (!JepFormFiles::EnsureConstFile(dirJep, QStringLiteral("SystemDir"), m_system))
        m_failed = true;
    else
        fileStep(kFilePlace, [&] { return JepFormFiles::CopyReplacing(dirJep, pathIn(m_renew, QStringLiteral("DIR.JEP"))); });
    if (m_ended)
        return;
    if (!JepFormFiles::EnsureConstFile(pathIn(m_renew, QStringLiteral("DESDLL.JEP")), QStringLiteral("DesDll"),
                                       m_reports.DoGetDes32Path()))
        m_failed = true;
}

void Renewal::writeRenewIni()
{
    const QString ini = pathIn(m_renew, kRenewIni);
    // The second value is written only after the first succeeds, and Retry writes both again.
    // fileStep clears the pending error before the step, so the step sets one itself before
    // returning false.
    fileStep(kFilePlace, [&] {
        const bool written = mdlINI::WriteIniString(QStringLiteral("Root"), withoutSlash(m_renew), QStringLiteral("Dir"), ini)
            && mdlINI::WriteIniString(QStringLiteral("System"), withoutSlash(m_system), QStringLiteral("Dir"), ini);
        if (!written)
            FileFailure::setPending(FileFailure::Access, QStringLiteral("Не удалось записать файл ") + ini);
        return written;
    });
}

} // namespace

void JEPReportClass::RenewReports()
{
    // Without a sound print folder the paths that Renewal builds would lead nowhere, so it is not
    // started.
    if (!JEP_OK()) {
        MsgBox(QStringLiteral("Ошибка при обновлении отчетов JEP. "
                              "Неверен путь к каталогу JEP или нарушена структура его подкаталогов."),
               MessageSeam::Critical);
        return;
    }
    Renewal(*this).run();
}

QString JEPReportClass::designerLibraryName() { return QStringLiteral("DES32.DLL"); }

// Returns "" when the print folder setting is blank, rather than a path relative to the current
// folder.
QString JEPReportClass::DoGetDes32Path() const
{
    if (gJepDirectory.trimmed().isEmpty())
        return QString();
    return zavUtilities::EnsureTrailingBackslash(gJepDirectory) + QStringLiteral("OUT32/") + designerLibraryName();
}
