/*
 * Keeps the print host: checks the print folder, loads the engine, runs print jobs through it and
 * looks after the saved views of documents. Setting the folder calls Reset, which unloads the
 * engine, checks the folders, loads the engine again and clears the workplace's old temporary
 * views. PrintReport then needs m_ok from that check, and keeps its job in m_job for the helpers
 * that name files after it. Views pass between the temporary folder TMP_LYD and a folder per
 * document under ARC_LYD, before and after the engine runs.
 */
#include "printing/host/JEPReportClass.h"

#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/text/CodePage.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageOutput.h"
#include "platform/printprocessor/PrintRequests.h"
#include "platform/printprocessor/PrinterChoice.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "printing/pages/PagesForm.h"
#include "printing/requests/JepRequests.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <utility>

std::unique_ptr<JEPReportClass> gReports;

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kUpdaterName = QStringLiteral("zilmor-jepupdate");
const QString kCopyFailure = QStringLiteral("Ошибка при переносе файлов печати в индивидуальный каталог пользователя.");

bool folderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// The form files (*.LYD, any case) of folder whose names begin with prefix
// (compared without regard to case); every file when anyFile is set.
QStringList formFiles(const QString &folder, const QString &prefix, bool anyFile = false)
{
    // A missing folder gives an empty list, so callers may loop over the result without testing
    // the folder first.
    QStringList found;
    if (!folderExists(folder))
        return found;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (anyFile
            || (name.endsWith(QLatin1String(".LYD"), Qt::CaseInsensitive) && name.startsWith(prefix, Qt::CaseInsensitive)))
            found << name;
    }
    return found;
}

// Names are appended straight to folder, which must end with a slash. A file that cannot be
// removed is passed over.
void removeFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names)
        QFile::remove(folder + name);
}

// Copies the files over those of the same name in target; failures are passed over.
void copyFiles(const QString &source, const QStringList &names, const QString &target)
{
    for (const QString &name : names) {
        // QFile::copy refuses to overwrite, so the old file has to go first.
        QFile::remove(target + name);
        QFile::copy(source + name, target + name);
    }
}

// Hidden and system entries count as well, because a folder holding one is not empty for rmdir
// either.
bool folderIsEmpty(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The folder DIR.JEP names as the engine's SYSTEM folder ("" when it names none).
QString namedSystemFolder(const QString &dirJepText)
{
    // Blanks and letter case are free, but the numbers must be 0 and 1. From "const( 'systemdir',
    // 0, 1, '/p/SYSTEM' )" the group captures "/p/SYSTEM".
    static const QRegularExpression constant(
        QStringLiteral("Const\\s*\\(\\s*'SystemDir'\\s*,\\s*0\\s*,\\s*1\\s*,\\s*'([^']*)'\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = constant.match(dirJepText);
    // The trailing separator is added so that the result can be compared with the SYSTEM path from
    // GetJEPPath, which ends with one.
    return m.hasMatch() ? zavUtilities::EnsureTrailingBackslash(QDir::fromNativeSeparators(m.captured(1))) : QString();
}

} // namespace

JEPReportClass::JEPReportClass() = default;

// Unloads explicitly, so that the engine is released and gone before the requests it points to.
JEPReportClass::~JEPReportClass()
{
    unloadHost();
}

// Folders are compared after normalising, so the same folder given with and without its trailing
// separator does not reload the engine. A real change resets the host, with the folder check's
// general messages off.
void JEPReportClass::setExtJEPDirectory(const QString &folder)
{
    const QString normalised = zavUtilities::EnsureTrailingBackslash(folder);
    if (normalised == m_jepDirectory)
        return;
    m_jepDirectory = normalised;
    Reset(true);
}

// Builds a path without checking that it exists; letter case of strDir is ignored, and an unknown
// name or an unset print folder gives "". Only LYD and RENEW take the workplace: in multi-user
// mode with ProcMultyUserMode set and workplace "01", "lyd" gives "RES/LYD01/" under the print
// folder, and otherwise "RES/LYD/".
QString JEPReportClass::GetJEPPath(const QString &strDir, bool ProcMultyUserMode) const
{
    if (m_jepDirectory.isEmpty())
        return QString();
    const QString dir = strDir.toUpper();
    const QString wp = m_multiUser && ProcMultyUserMode ? gWorkPlace : QString();
    if (dir == QLatin1String("OUT16") || dir == QLatin1String("OUT32"))
        return m_jepDirectory + dir + QLatin1Char('/');
    if (dir == QLatin1String("SYSTEM"))
        return m_jepDirectory + QStringLiteral("RES/FJEPL/SYSTEM/");
    if (dir == QLatin1String("RPT"))
        return m_jepDirectory + QStringLiteral("RES/FJEPL/RPT/");
    if (dir == QLatin1String("LYD") || dir == QLatin1String("RENEW"))
        return m_jepDirectory + QStringLiteral("RES/") + dir + wp + QLatin1Char('/');
    return QString();
}

// --- the folder check ---

void JEPReportClass::checkFolders(bool NoMsg)
{
    // Everything the check decides is set afresh, so nothing from an earlier print folder
    // survives. The temporary and archive paths stay empty until makeTemporaryFolders fills them,
    // which Reset does only when the check succeeds.
    m_ok = true;
    m_tmpLyd.clear();
    m_arcLyd.clear();
    m_jepDll = QStringLiteral("JEP32.DLL");
    m_updater = kUpdaterName;
    m_pathToDll = GetJEPPath(QStringLiteral("OUT32"));
    if (m_jepDirectory.isEmpty()) {
        m_ok = false; // no print folder given: printing stays off without a word
        return;
    }
    // NoMsg silences the message alone; printing is switched off either way.
    const auto missing = [&](const QString &text, int style) {
        if (!NoMsg)
            MsgBox(text, style);
        m_ok = false;
    };
    // The engine file is looked for only when its folder exists, so one missing folder does not
    // bring two messages.
    if (!folderExists(m_pathToDll))
        missing(QStringLiteral("Не найден каталог ") + m_pathToDll, MessageSeam::Exclamation);
    else if (!QFileInfo(m_pathToDll + m_jepDll).isFile())
        missing(QStringLiteral("Неверен путь к ") + m_jepDll, MessageSeam::Exclamation);
    const QString rpt = GetJEPPath(QStringLiteral("RPT"));
    const QString lyd = GetJEPPath(QStringLiteral("LYD"));
    for (const QString &folder : {rpt, lyd}) {
        if (!folderExists(folder))
            missing(QStringLiteral("Не найден каталог ") + folder, MessageSeam::Critical);
    }
    // no workplace folder is made inside a print folder that has no form folder at all
    if (m_multiUser && folderExists(lyd))
        copyWorkplaceForms();
    const QString system = GetJEPPath(QStringLiteral("SYSTEM"));
    // DIR.JEP is written only when both the folder it names and the folder it lies in exist.
    if (!folderExists(system))
        missing(QStringLiteral("Не найден каталог ") + system, MessageSeam::Critical);
    else if (folderExists(rpt))
        updateDirJep();
}

// The workplace's own form folder gets the distribution's forms it lacks;
// the forms it has (perhaps changed by the user) stay as they are.
void JEPReportClass::copyWorkplaceForms()
{
    // Failures in this method show a message and end the copying but leave m_ok alone, so they do
    // not by themselves switch printing off.
    const QString target = GetJEPPath(QStringLiteral("LYD"), true);
    if (!folderExists(target))
        QDir().mkpath(target);
    const QString distr = Utilities::DistributionDirectory();
    if (distr.isEmpty()) {
        MsgBox(kCopyFailure + kCRLF + QStringLiteral("Не найден служебный каталог DISTR."), MessageSeam::Exclamation);
        return;
    }
    const QString source = distr + QStringLiteral("JEP/RES/LYD/");
    // The target is tested again because the result of mkpath above is not looked at.
    for (const QString &folder : {source, target}) {
        if (!folderExists(folder)) {
            MsgBox(kCopyFailure + kCRLF + QStringLiteral("Не найден каталог ") + folder + QLatin1Char('.'),
                   MessageSeam::Exclamation);
            return;
        }
    }
    // Names are gathered in upper case, so "form1.lyd" in the target counts as the distribution's
    // "FORM1.LYD" and is not copied beside it on a case-sensitive file system.
    QSet<QString> present;
    for (const QString &name : QDir(target).entryList(QDir::Files))
        present.insert(name.toUpper());
    for (const QString &name : formFiles(source, QString())) {
        if (present.contains(name.toUpper()))
            continue;
        // Copying stops at the first failure. Forms copied so far stay, and the next check goes on
        // with those still lacking.
        if (!QFile::copy(source + name, target + name)) {
            FileFailure::setPending(FileFailure::Access, QStringLiteral("Не удалось скопировать файл ") + source + name);
            ErrorHandle::ShowErrorMessage(QStringLiteral("при переносе файлов печати в индивидуальный каталог пользователя."));
            PendingError::clear();
            return;
        }
    }
}

// DIR.JEP tells the engine where its SYSTEM folder is; it is written anew
// unless it already names this print folder's SYSTEM folder.
void JEPReportClass::updateDirJep()
{
    const QString system = GetJEPPath(QStringLiteral("SYSTEM"));
    const QString rpt = GetJEPPath(QStringLiteral("RPT"));
    QString path = zavUtilities::FindFileNoCase(rpt, QStringLiteral("DIR.JEP"));
    if (!path.isEmpty()) {
        QFile current(path);
        // A file that cannot be opened is treated like one naming another folder and is written
        // anew. Letter case in the path makes no difference.
        if (current.open(QIODevice::ReadOnly)
            && namedSystemFolder(CodePage::fromCp1251(current.readAll())).compare(system, Qt::CaseInsensitive) == 0)
            return;
        // Closed before the removal, because Windows does not delete a file that is held open this
        // way.
        current.close();
        QFile::remove(path);
    } else {
        path = rpt + QStringLiteral("DIR.JEP");
    }
    const QString text = QStringLiteral("Block(") + kCRLF + QStringLiteral("      Const('SystemDir',0,1,'") + system
        + QStringLiteral("')") + kCRLF + QStringLiteral("     )") + kCRLF;
    QFile f(path);
    // flush is part of the test, since a write may only reach the buffer and a full disk would
    // show up here.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(CodePage::toCp1251(text)) < 0 || !f.flush()) {
        FileFailure::setPending(FileFailure::Access, QStringLiteral("Не удалось записать файл ") + path);
        ErrorHandle::ShowError();
        PendingError::clear();
    }
}

// Both folders lie under the common LYD folder even in multi-user mode, which is why view names
// begin with the workplace. TMP_LYD is made at once; for ARC_LYD only the path is set, and
// ArchiveFolder makes the folder when a view is to be kept.
void JEPReportClass::makeTemporaryFolders()
{
    const QString lyd = GetJEPPath(QStringLiteral("LYD"));
    m_tmpLyd = lyd + QStringLiteral("TMP_LYD/");
    m_arcLyd = lyd + QStringLiteral("ARC_LYD/");
    if (!folderExists(m_tmpLyd))
        QDir().mkpath(m_tmpLyd);
}

// --- the host ---

void JEPReportClass::LoadJEP()
{
    // An engine already loaded is kept; to load another, unloadHost must run first, as Reset does.
    if (m_engine)
        return;
    if (!m_ok)
        return; // the host stays without an engine: printing is refused
    // The engine stays in a local until it has started and been wired up, so m_engine is never
    // left pointing to one that failed to start.
    auto engine = std::make_unique<DispJep>();
    if (!engine->Start(m_pathToDll + m_jepDll)) {
        MsgBox(QStringLiteral("Ошибка ") + QString::number(engine->failureNumber()) + QStringLiteral(" при инициализации JEP (")
                   + engine->failureText() + QLatin1Char(')'),
               MessageSeam::Critical);
        // Clearing m_ok makes PrintReport refuse jobs until a later Reset succeeds.
        m_ok = false;
        return;
    }
    // The engine's own updater name replaces the default that checkFolders has set.
    if (!engine->updaterName().isEmpty())
        m_updater = engine->updaterName();
    m_requests = MakeJepRequests(*this);
    // The engine gets a bare pointer; m_requests stays the owner and must outlive the engine's use
    // of it.
    engine->setRequests(m_requests.get());
    engine->setOutput(m_output);
    m_engine = std::move(engine);
    giveRunners();
}

// The runners are kept in this object, so they survive a reload: LoadJEP hands them to a new
// engine, and the setters hand them to the one running. An unset runner is not passed on.
void JEPReportClass::giveRunners()
{
    if (!m_engine)
        return;
    if (m_previewRunner)
        m_engine->setPreviewRunner(m_previewRunner);
    if (m_adjustRunner)
        m_engine->setAdjustRunner(m_adjustRunner);
}

void JEPReportClass::setPreviewRunner(DispJep::PreviewRunner runner)
{
    m_previewRunner = std::move(runner);
    giveRunners();
}

void JEPReportClass::setAdjustRunner(DispJep::AdjustRunner runner)
{
    m_adjustRunner = std::move(runner);
    giveRunners();
}

// Builds the name from the chosen file's base name, the form's title and the document's number,
// leaving out empty parts and text the name already contains. With base "Bill", title "Bill" and
// number "12/3" the number becomes "12_3", the title is dropped as a repeat, and the parts join to
// "Bill 12_3" before ".pdf" is added.
QString JEPReportClass::pdfFilePath(const PrintJob &job) const
{
    const QString chosen = mdlPrintCommon::GetPdfFile();
    QString folder = chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                      : QFileInfo(chosen).absolutePath();
    // The home folder stands in when there is no folder or it cannot be made.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    // the chosen name, the form and the document's number: no two forms or documents share a file
    const QString base = chosen.isEmpty() ? QString() : QFileInfo(chosen).completeBaseName().trimmed();
    QString number = documentKey(job).trimmed();
    // Without a readable key in the job's data, the current document's number is used.
    if (number.isEmpty())
        number = mdlButtons::CurrentNd().trimmed();
    number.replace(QLatin1Char('/'), QLatin1Char('_'));
    QStringList parts;
    const auto named = [&parts](QString part) {
        return parts.join(QLatin1Char(' ')).contains(part.replace(QLatin1Char('/'), QLatin1Char('_')));
    };
    for (const QString &part : {base, job.Title.trimmed(), number})
        if (!part.isEmpty() && !named(part))
            parts << part;
    QString name = parts.join(QLatin1Char(' '));
    name = mdlDirAndFileUtilities::SafeFileName(name.replace(QLatin1Char('/'), QLatin1Char('_'))).trimmed();
    // A name with nothing left, or one that means a folder, gives way to a fixed word so that the
    // path still names a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Печать");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

QStringList JEPReportClass::takeWrittenFiles()
{
    // The list is emptied as it is handed over, so a second call returns just the files written
    // since.
    return std::exchange(m_writtenFiles, QStringList());
}

// The order matters: the engine is released and destroyed first, because it holds a bare pointer
// to m_requests. Calling it with nothing loaded does no harm.
void JEPReportClass::unloadHost()
{
    if (m_engine)
        m_engine->Release();
    m_engine.reset();
    m_requests.reset();
}

// Each step leans on the one before: the check sets m_ok and the engine's path, the folders are
// named only if it passed, and LoadJEP loads nothing when it failed. In that case the temporary
// path is empty and KillTmpLYD returns at once.
void JEPReportClass::Reset(bool NoMsg)
{
    unloadHost();
    checkFolders(NoMsg);
    if (m_ok)
        makeTemporaryFolders();
    LoadJEP();
    KillTmpLYD(cFilesOfWP, -1);
}

// The output is not owned and must outlive its use here. It is remembered for engines loaded
// later, and while it is set runEngine ignores the chosen printer; null brings the printer back.
void JEPReportClass::setPageOutput(PageOutput *output)
{
    m_output = output;
    if (m_engine)
        m_engine->setOutput(output);
}

// Takes ownership. Requests given here last until the next unload, after which LoadJEP makes its
// usual ones.
void JEPReportClass::setRequests(std::unique_ptr<PrintRequests> requests)
{
    m_requests = std::move(requests);
    if (m_engine)
        m_engine->setRequests(m_requests.get());
}

// --- the run ---

namespace {

// The report object's running job while a run goes on.
class RunningJob
{
public:
    // Holds a reference to the pointer itself, so the destructor clears it on each way out of the
    // run. Copying is barred because a copy's destructor would clear the pointer while the run
    // goes on.
    RunningJob(PrintJob *&slot, PrintJob &job) : m_slot(slot) { m_slot = &job; }
    ~RunningJob() { m_slot = nullptr; }
    RunningJob(const RunningJob &) = delete;
    RunningJob &operator=(const RunningJob &) = delete;

private:
    PrintJob *&m_slot;
};

// "PDF-файл": the document's file. One already there is replaced only when the user
// agrees; a file written is added to written.
class DocumentPdfFile : public PageOutput
{
public:
    DocumentPdfFile(const QString &path, QStringList &written)
        : m_path(path), m_written(written), m_printer(PrinterChoice::pdfPrinterName(), path)
    {
    }

    QPagedPaintDevice *begin(const QSizeF &firstSheetMm, QString *error) override
    {
        const QString shown = QDir::toNativeSeparators(m_path);
        if (QFileInfo::exists(m_path)
            && MsgBox(QStringLiteral("Файл ") + quoted(shown) + QStringLiteral(" уже существует. Заменить его?"),
                      MessageSeam::YesNo + MessageSeam::Question + MessageSeam::DefaultButton2)
                != MessageSeam::Yes) {
            // An empty error text with a null device is how a refusal is told from a fault. The
            // question's default button is the second one, No, so a hasty Enter does not replace
            // the file.
            error->clear(); // declined: nothing is written, and that is no fault
            return nullptr;
        }
        return m_printer.begin(firstSheetMm, error);
    }
    double resolution() const override { return m_printer.resolution(); }
    bool end(QString *error) override
    {
        // The path is recorded only after the printer has ended well, so a file that failed midway
        // is not listed as written.
        if (!m_printer.end(error))
            return false;
        m_written << m_path;
        return true;
    }

private:
    QString m_path;
    QStringList &m_written;
    PrinterOutput m_printer;
};

} // namespace

const PrintJob &JEPReportClass::job() const
{
    // Outside a run an empty job stands in, so helpers that read the job need no null test.
    static const PrintJob none;
    return m_job ? *m_job : none;
}

// Refused means that the engine was not run: the host is unusable, or the report or form file is
// missing. Once past those tests the result is Printed or Failed, and a missing engine counts as
// Failed.
PrintOutcome JEPReportClass::PrintReport(PrintJob &job)
{
    if (!m_ok) {
        MsgBox(QStringLiteral("Неверно указан путь к каталогу JEP или нарушена структура его подкаталогов."),
               MessageSeam::Exclamation);
        return PrintOutcome::Refused;
    }
    // Set before the views are handled, since their file names are built from the job's report
    // number.
    const RunningJob running(m_job, job);
    const QString place = QStringLiteral("при подготовке к печати документа '") + job.Title + QLatin1Char('\'');
    const QString rpt = GetJEPPath(QStringLiteral("RPT"));
    bool cancelled = false;
    const QString reportPath = zavUtilities::FindFileNoCase(rpt, job.ReportFile);
    if (reportPath.isEmpty()) {
        MsgBox(QStringLiteral("Не найден файл ") + job.ReportFile, MessageSeam::Critical);
        // The return is put off so that a missing form file is reported in the same attempt.
        cancelled = true;
    } else if (!mdlINI::WriteIniString(QStringLiteral("Root"), rpt, QStringLiteral("Dir"), reportPath)) {
        // An error the INI write left pending is more exact, so it is not overwritten. The failure
        // is shown but does not cancel the run.
        if (!PendingError::isSet())
            FileFailure::setPending(FileFailure::Access, QStringLiteral("Не удалось записать файл ") + reportPath);
        ErrorHandle::ShowErrorMessage(place);
        PendingError::clear();
    }
    if (zavUtilities::FindFileNoCase(GetJEPPath(QStringLiteral("LYD"), true), job.FormFile).isEmpty()) {
        MsgBox(QStringLiteral("Не найден файл ") + job.FormFile, MessageSeam::Critical);
        cancelled = true;
    }
    if (cancelled)
        return PrintOutcome::Refused;
    // A saved view must be in TMP_LYD before the engine starts, so the offer comes first.
    if (job.KeepsViews)
        OfferSavedView();
    const bool printed = m_engine && runEngine(reportPath);
    if (job.KeepsViews) {
        // The views are offered for keeping before the temporary ones are removed, because keeping
        // copies them from TMP_LYD.
        OfferKeepView();
        KillTmpLYD(cFilesOfCurrentDoc, -1);
    } else if (job.RemoveViews) {
        KillTmpLYD(cFilesOfCurrentDoc, -1);
    }
    return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
}

// The sheets go where a test sent them, else to the printer chosen in "Печать"
// ("PDF-файл" writes the document's PDF file).
bool JEPReportClass::runEngine(const QString &reportPath)
{
    if (m_output)
        return m_engine->PrintReport(reportPath);
    const QString printer = mdlPrintCommon::CurrentPrinterName();
    std::unique_ptr<PageOutput> output;
    if (printer == PrinterChoice::pdfPrinterName())
        output = std::make_unique<DocumentPdfFile>(pdfFilePath(job()), m_writtenFiles);
    else
        output = std::make_unique<PrinterOutput>(mdlPrintCommon::IsPrinterInstalled(false) ? printer : QString());
    m_engine->setOutput(output.get());
    const bool printed = m_engine->PrintReport(reportPath);
    // The output dies at the end of this method, so the engine must let go of it first or it would
    // keep a dangling pointer.
    m_engine->setOutput(nullptr);
    return printed;
}

// --- views of a run ---

QString JEPReportClass::viewPrefix() const
{
    // Workplace "01" and report 3 give "013_".
    return gWorkPlace + QString::number(job().ReportId) + QLatin1Char('_');
}

// Removes temporary views by the start of their names; a missing or unset folder is passed over.
// AlterRptId counts only for cFilesOfCurrentDoc: 0 or more names a report, and a negative number
// means the running job's. A Mode outside the three named ones removes the folder's files whatever
// their names.
void JEPReportClass::KillTmpLYD(int Mode, int AlterRptId)
{
    if (!folderExists(m_tmpLyd))
        return;
    QStringList names;
    switch (Mode) {
    case cAllFiles:
        names = formFiles(m_tmpLyd, QString());
        break;
    case cFilesOfWP:
        names = formFiles(m_tmpLyd, gWorkPlace);
        break;
    case cFilesOfCurrentDoc:
        // "_" after the report's number: report 3 keeps its hands off the views of 30 to 38
        names = formFiles(m_tmpLyd, gWorkPlace + QString::number(AlterRptId >= 0 ? AlterRptId : job().ReportId)
                                        + QLatin1Char('_'));
        break;
    default:
        names = formFiles(m_tmpLyd, QString(), true);
        break;
    }
    removeFiles(m_tmpLyd, names);
}

QString JEPReportClass::TmpLydPath(int k) const
{
    if (m_tmpLyd.isEmpty())
        return QString();
    // k is written in upper-case hexadecimal: for workplace "01", report 3 and k = 26 the file is
    // "013_1A.LYD". The shared prefix lets KillTmpLYD and the keeping of views find the files
    // again.
    return m_tmpLyd + viewPrefix() + QString::number(k, 16).toUpper() + QStringLiteral(".LYD");
}

// The value of the key field in recordset 1: its current record, or the first
// record of a clone when it has none; "" when it cannot be read.
QString JEPReportClass::documentKey(const PrintJob &job) const
{
    const QString &field = job.KeyField;
    Recordset *rs = job.rows(1);
    if (!rs || !rs->isOpen() || !rs->hasField(field))
        return QString();
    QVariant key;
    if (zavUtilitiesDB::IsRecordsetUsable(rs)) {
        key = rs->value(field);
    } else if (std::unique_ptr<Recordset> clone = rs->clone()) {
        if (clone->moveFirst() && !clone->isEOF())
            key = clone->value(field);
        clone->close();
    }
    // Failing to read the key is no error for the callers, which handle an empty key, so nothing
    // is left pending.
    PendingError::clear();
    return key.isNull() ? QString() : key.toString();
}

// The document's folder of kept views, ARC_LYD/<key>/; never a folder outside ARC_LYD.
QString JEPReportClass::ArchiveFolder(bool create)
{
    // Returns "" when no key can be had, or when the folder is absent and create is false. With
    // create set the path comes back even if making the folder failed, so the caller has to test
    // it.
    if (job().count() < 1 || job().KeyField.isEmpty() || m_arcLyd.isEmpty())
        return QString();
    QString key = documentKey(job());
    // Slashes would split the key into nested folders: "12/3" becomes "12_3".
    key.replace(QLatin1Char('/'), QLatin1Char('_'));
    key = mdlDirAndFileUtilities::SafeFileName(key);
    // "." would mean ARC_LYD itself and ".." the folder above it, so neither may serve as a
    // document's folder.
    if (key.trimmed().isEmpty() || key == QLatin1String(".") || key == QLatin1String(".."))
        return QString();
    if (!folderExists(m_arcLyd)) {
        if (!create)
            return QString();
        QDir().mkpath(m_arcLyd);
    }
    const QString folder = m_arcLyd + key + QLatin1Char('/');
    if (!folderExists(folder)) {
        if (!create)
            return QString();
        QDir().mkdir(folder);
    }
    return folder;
}

void JEPReportClass::OfferSavedView()
{
    // Leftovers of an earlier run of this report go first, so they cannot mix with the saved view
    // or be taken for this run's.
    KillTmpLYD(cFilesOfCurrentDoc, -1);
    const QString folder = ArchiveFolder(false);
    if (folder.isEmpty())
        return;
    const QStringList kept = formFiles(folder, viewPrefix());
    if (kept.isEmpty())
        return;
    const int answer = MsgBox(QStringLiteral("Использовать для печати сохраненный ранее вид (форма ") + quoted(job().Title)
                                  + QStringLiteral(")?"),
                              MessageSeam::YesNo + MessageSeam::Question);
    if (answer == MessageSeam::Yes)
        copyFiles(folder, kept, m_tmpLyd);
    // The saved view leaves the archive whatever the answer: Yes has just copied it to TMP_LYD, No
    // gives it up. After the run OfferKeepView asks whether to store it again.
    removeFiles(folder, kept);
    // Views of other reports or workplaces may share the document's folder, so it goes only when
    // nothing is left in it.
    if (folderIsEmpty(folder))
        QDir().rmdir(folder);
}

void JEPReportClass::OfferKeepView()
{
    const int answer = MsgBox(QStringLiteral("Хранить с документом его печатный вид (форма ") + quoted(job().Title)
                                  + QStringLiteral(") для повторной печати?"),
                              MessageSeam::YesNo + MessageSeam::Question);
    if (answer != MessageSeam::Yes)
        return;
    const QString folder = ArchiveFolder(true);
    if (folder.isEmpty()) {
        MsgBox(QStringLiteral("Ошибка при вычислении каталога для сохранения. Документ не сохранен."), MessageSeam::Exclamation);
        return;
    }
    // ArchiveFolder does not report a failed mkdir, so the folder is tested before anything is
    // copied.
    if (!folderExists(folder)) {
        MsgBox(QStringLiteral("Ошибка при создании каталога ") + folder + QStringLiteral(". Документ не сохранен."),
               MessageSeam::Exclamation);
        return;
    }
    // The old set is cleared first because the new one may be smaller: with files 0 to 2 kept
    // before and only 0 now, 1 and 2 would otherwise remain and be offered as part of the view.
    removeFiles(folder, formFiles(folder, viewPrefix()));
    copyFiles(m_tmpLyd, formFiles(m_tmpLyd, viewPrefix()), folder);
}

// --- the page-range dialog ---

PagesForm &JEPReportClass::pagesForm()
{
    // Made on first use and kept, so later calls return the same dialog. The reference is good
    // until unloadPagesForm, after which the next call makes a new one.
    if (!m_pagesForm)
        m_pagesForm = std::make_unique<PagesForm>();
    return *m_pagesForm;
}

void JEPReportClass::unloadPagesForm() { m_pagesForm.reset(); }
