/*
 * Fetches a declaration from a separately installed program through files in the exchange folder.
 * ExportFromMxr tidies the folder, starts the program, waits first for its READY line and then for
 * its end, and brings the exported files to the configured names. NewDocFromMXR builds on that: it
 * takes the number from the head file, lets ReadDocsFromDisk import the document and makes it the
 * current one. Both waits keep handling window events, so the user interface goes on working
 * meanwhile.
 */
#include "transport/links/mdlMxr.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/CommonIni.h"
#include "foundation/text/DateUtilities.h"
#include "platform/dbf/DbfFile.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/VrkExchangeFileNames.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace mdlMxr {

namespace {

const QString kProgramFile = QStringLiteral("MXR.EXE");

QString installFolder()
{
    // Empty when the setting is absent, which IsMxrInstalled takes as not installed.
    return zavUtilities::ReadCommonIni(QStringLiteral("InstallPath"), QString(), QStringLiteral("MXR")).trimmed();
}

QString exchangeFolder()
{
    return QDir::fromNativeSeparators(Utilities::SystemDataDirectory());
}

struct SetFile
{
    QString name;
    QString ext;
    QString fileName() const { return name + QLatin1Char('.') + ext; }
    // Replaces the first three characters of the configured name with "vrk": "abcHEAD" with
    // extension "DBF" is expected as "vrkHEAD.DBF". A new configured name must therefore keep its
    // distinguishing part from the fourth character on.
    QString exportedName() const { return QStringLiteral("vrk") + name.mid(3) + QLatin1Char('.') + ext; }
};

// Built anew on each call from the global names, so a change to them takes effect at the next
// call.
QList<SetFile> setFiles()
{
    return {{gVrkHeadFile, gVrkHeadExt}, {gVrkGoodsFile, gVrkGoodsExt}, {gVrkBox44File, gVrkBox44Ext},
            {gVrkDkdFile, gVrkDkdExt}, {gVrkInfoFile, gVrkInfoExt}};
}

// A name the list may give: a plain file name, never a path or a way out of the folder.
bool plainName(const QString &name)
{
    // Names come from a database table and end up in a delete, so anything with a separator, two
    // dots in a row or an absolute path is refused.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QStringLiteral("..")) && !QDir::isAbsolutePath(name);
}

// The files the exchange may leave behind (the translation list's names, as .DBF) are deleted.
void deleteLeftovers(const QString &folder)
{
    if (!gSystemDb || !gSystemDb->tableExists(QStringLiteral("ARM_TI_Translation")))
        return;
    auto rs = Recordset::open(*gSystemDb, QStringLiteral("SELECT DISTINCT FILENAME FROM ARM_TI_Translation"), Recordset::Snapshot);
    const QString inside = QDir(folder).absolutePath();
    for (; rs && !rs->isEOF(); rs->moveNext()) {
        const QString name = rs->value(0).toString().trimmed();
        if (!plainName(name))
            continue;
        const QFileInfo file(QDir(folder).filePath(name + QStringLiteral(".DBF")));
        // isFile keeps folders out, and comparing the parent folder confirms once more that the
        // file lies directly in the exchange folder.
        if (file.isFile() && file.absolutePath() == inside)
            QFile::remove(file.absoluteFilePath());
    }
    PendingError::clear(); // failures of this step pass without a word
}

// Waits, letting the windows work, until the program says READY, ends or the time is up.
bool waitForReady(QProcess &process, int timeoutMs)
{
    // Output is collected, because one read may bring just part of a line: "REA" followed by "DY"
    // is recognised on the second pass. Trimming also removes the carriage return of a Windows
    // line end.
    QElapsedTimer elapsed;
    elapsed.start();
    QByteArray said;
    while (elapsed.elapsed() < timeoutMs) {
        process.waitForReadyRead(20);
        said += process.readAllStandardOutput();
        for (const QByteArray &line : said.split('\n'))
            if (line.trimmed() == "READY")
                return true;
        // Checked after the output has been read, so a program that prints READY and ends at once
        // is still recognised.
        if (process.state() == QProcess::NotRunning)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

// Does nothing for a program that has already ended. Otherwise it waits up to five seconds after
// the kill, so that the renaming that follows doesn't normally meet files still held open.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(5000);
}

// Waits, with the waiting window up, until the program ends; false when the user stopped it.
bool waitForExit(QProcess &process)
{
    // The form is shown, not executed, because the loop below has to watch the process and the
    // form at the same time. The window closes by itself when the function returns.
    MxrWaitForm form(QApplication::activeWindow());
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    if (const MxrWaitForm::Answerer answerer = DialogSeam::Answerers<MxrWaitForm>::installedAnswerer())
        answerer(form);
    while (process.state() != QProcess::NotRunning && !form.Cancelled()) {
        process.waitForFinished(20);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Cancelling is tested first and wins even if the program ended during the same pass.
    if (form.Cancelled()) {
        stop(process);
        return false;
    }
    return true;
}

} // namespace

MxrWaitForm::MxrWaitForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MxrWaitForm"));
    setWindowTitle(QStringLiteral("Борхан"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Выберите и выгрузите декларацию в программе Борхан."), this));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    connect(cmdCancel, &QPushButton::clicked, this, &MxrWaitForm::reject);
}

// The button, the Esc key and closing the window all arrive here, so the flag polled by
// waitForExit covers each way of giving up.
void MxrWaitForm::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

bool IsMxrInstalled()
{
    const QString folder = installFolder();
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kProgramFile)).isFile();
}

// Works file by file, and a failure is shown without keeping the remaining files from their turn.
// A missing exported file is no error, but the configured file of that name is gone by then.
void CorrectFilenames_Dummy(const QString &folder)
{
    const QDir dir(folder);
    const QString place = QStringLiteral("CorrectFilenames_Dummy(\"") + folder + QStringLiteral("\")");
    for (const SetFile &f : setFiles()) {
        const QString configured = dir.filePath(f.fileName());
        const QString exported = dir.filePath(f.exportedName());
        // a file of an earlier export never joins the files of this one
        if (QFileInfo::exists(configured) && !QFile::remove(configured)) {
            PendingError::set(75, QStringLiteral("Не удалось удалить файл ") + configured);
            ErrorHandle::ShowError(place);
            // Cleared after it has been shown, so the next file in the loop starts without this
            // error.
            PendingError::clear();
            continue;
        }
        if (QFileInfo::exists(exported) && !QFile::rename(exported, configured)) {
            PendingError::set(75, QStringLiteral("Не удалось переименовать файл ") + exported);
            ErrorHandle::ShowError(place);
            PendingError::clear();
        }
    }
}

// True means that the program ended normally without being cancelled; neither its exit code nor
// the presence of the files is examined, so callers check for the file themselves.
bool ExportFromMxr(int readyTimeoutMs)
{
    if (!IsMxrInstalled())
        return false;
    const QString folder = exchangeFolder();
    const QDir dir(folder);
    const QString header = dir.filePath(SetFile {gVrkHeadFile, gVrkHeadExt}.fileName());
    const QString goods = dir.filePath(SetFile {gVrkGoodsFile, gVrkGoodsExt}.fileName());
    deleteLeftovers(folder);
    // Called before the start as well, to move files left from an earlier run away from the "vrk"
    // names; the call after the run then deletes those and takes over the new ones.
    CorrectFilenames_Dummy(folder);
    QProcess process;
    process.setProgram(QDir(installFolder()).filePath(kProgramFile));
    process.setArguments({QStringLiteral("EXPORT"), header, goods});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    bool exported = false;
    // Two separate limits apply: five seconds for the start, then readyTimeoutMs for READY. Past
    // that point waitForExit has no time limit and ends with the program or the user.
    if (!process.waitForStarted(5000) || !waitForReady(process, readyTimeoutMs)) {
        stop(process);
        MsgBox(QStringLiteral("Ошибка при подключении к Борхан"), MessageSeam::Critical);
    } else {
        exported = waitForExit(process) && process.exitStatus() == QProcess::NormalExit;
    }
    // Reached after failure and cancelling too, so the folder is brought into order on each path
    // once the program was tried.
    CorrectFilenames_Dummy(folder);
    return exported;
}

bool NewDocFromMXR(const QString &newDate, const QString &customsCode, int readyTimeoutMs)
{
    if (!ExportFromMxr(readyTimeoutMs))
        return false;
    const SetFile head {gVrkHeadFile, gVrkHeadExt};
    const QString folder = exchangeFolder();
    const QString path = QDir(folder).filePath(head.fileName());
    DbfFile file;
    if (!QFileInfo(path).isFile() || !file.load(path))
        return false;
    int row = 0;
    // Records marked as deleted stay in a DBF file, so the first live one is looked for; only that
    // one is imported. If all are deleted or the file is empty, row ends at recordCount and the
    // message follows.
    while (row < file.recordCount() && file.isDeleted(row))
        ++row;
    if (row >= file.recordCount()) {
        MsgBox(QStringLiteral("В файле ") + head.fileName() + QStringLiteral(" не найдены декларации"), MessageSeam::Exclamation);
        return false;
    }
    auto text = [&](const char *column) { return file.value(row, file.columnIndex(QLatin1String(column))); };
    // Joins the three parts with slashes, the middle one as day, month and four-digit year without
    // separators: day 5 of month 3 begins it with "0503".
    const QString number = text("G071").toString().trimmed() + QLatin1Char('/')
                           + text("G072").toDate().toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('/')
                           + text("G073").toString().trimmed();
    // Emptied before the import, so a value found afterwards can only come from this reading;
    // success requires both the true result and a number.
    mdlReadWrite::gDiskReadND.clear();
    const bool read = mdlReadWrite::ReadDocsFromDisk({number}, folder, head.fileName(), head.ext, customsCode);
    const QString nd = mdlReadWrite::gDiskReadND;
    if (!read || nd.isEmpty())
        return false;
    const QDate date = DateUtilities::DateFromText(newDate);
    const QString table = Utilities::DocumentTableName(CurrentDocument::DocId(), false);
    // Follows the import because the row must exist under nd before it can be updated. A text that
    // gives no valid date stores null in G542.
    zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET G542 = ? WHERE ND = ?"),
                                   QStringLiteral("NewDocFromMXR"), {date.isValid() ? QVariant(date) : QVariant(), nd});
    // Set last, so the earlier returns leave the current document's number unchanged by this
    // function.
    CurrentDocument::SetND(nd);
    return true;
}

} // namespace mdlMxr
