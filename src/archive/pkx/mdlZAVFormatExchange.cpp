/*
 * Moves documents between the archive database and package files through the PKX engine, in both
 * directions. ToZAVFormat settles the documents, the folder and a free file name, then
 * RunPkxExportTask lists the numbers in PKX_REPORT and has the engine pack them with the tables of
 * the kind. FromZAVFormat notes which documents already carry an external number, lets the engine
 * load the package and works out from PKX_REPORT the numbers the documents received. A label ties
 * report rows to one run; for a package it is the file name. The order snapshot, load, list, clear
 * matters: a later snapshot would count new documents as old.
 */
#include "archive/pkx/mdlZAVFormatExchange.h"

#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/session/DocumentHost.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/ui/frmListMessages.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/mdlSpecUtils.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/links/clsPKX.h"
#include "shell/links/clsPKXTask.h"
#include "shell/settings/DirectorySettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QRegularExpression>

namespace mdlZAVFormatExchange {
namespace {

const QString crlf = QStringLiteral("\r\n");
// Upper limit of repeated looks at the report; with the default wait of 1.0 second an empty report
// costs about 20 seconds.
const int kReportTries = 20;

// Seconds between two looks at the report. The reference to a function-local static lets
// setReportWait change the value that BuildLoadedDocumentList reads.
double &reportWait()
{
    static double seconds = 1.0;
    return seconds;
}

QString sqlText(const QString &text) { return zavUtilitiesDB::QuoteSqlText(text); }

QString pkxKey() { return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\PKX_QEN")); }
QString dirKey() { return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR")); }

// The folder last picked in either direction, as export and import share this value; an empty
// string when none is stored.
QString formatPath()
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, dirKey(), QStringLiteral("ZAV_FORMAT_PATH"), QString());
}

void storeFormatPath(const QString &folder)
{
    Registry().PutString(HKEY_CURRENT_USER, dirKey(), QStringLiteral("ZAV_FORMAT_PATH"), folder);
}

// Callers join folder and file name by plain concatenation, so the folder must end in a separator;
// either slash counts as one.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// Bound to a scope so that early returns restore the cursor too. The scopes below close before the
// result message is shown.
struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString archiveFolder() { return withSlash(gArchiveDir); }

// Tables copied for a kind, each name in apostrophes.
QString tablesOfKind(int DocId)
{
    // Kind 100, which ToZAVFormat puts in place of -1, shares the list of kinds 0 to 3. Kind 10
    // gives 'jTIR6','jGDS6'; a kind without a branch gives an empty string.
    QStringList t;
    if ((DocId >= 0 && DocId <= 3) || DocId == 100)
        t = {"QENPRIM", "QENDOP", "QENBACK", "GTDDKD", "QENDOPPACK", "QENCARRIERDRIVERS", "QENDOPPRESDOCS", "GTDBACK", "GTD40"};
    else if (DocId >= 5 && DocId <= 8)
        t = {"jTIR_XX", "jGDS_XX", "jTIR_XX_CSGNT", "jTIR_XX_DOCS"};
    else if (DocId == 9 || DocId == 14)
        t = {"jPRIL6", "jPGDS6"};
    else if (DocId == 10)
        t = {"jTIR6", "jGDS6"};
    else if (DocId == 11)
        t = {"jPRIL8", "jPGDS8"};
    else if (DocId == 15)
        t = {"I15_ADMIN_REF", "I15_CARGO", "I15_CARGO_SENS", "I15_CNTRY_LIM", "I15_CONT", "I15_CUSTOMS", "I15_DOC",
             "I15_GARANT", "I15_HEADER", "I15_PACK"};
    QStringList quotedNames;
    for (const QString &name : t)
        quotedNames << QLatin1Char('\'') + name + QLatin1Char('\'');
    return quotedNames.join(QLatin1Char(','));
}

// A number between double quotes for the engine's conditions; a quote inside is doubled.
QString jetQuoted(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString runLabelNow()
{
    // The clock is read once, so the date and the time of the label belong to the same moment even
    // around midnight.
    const QDateTime now = Clock::now();
    return now.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + now.toString(QStringLiteral("hh:mm"));
}

// The window that hosts the documents; the engine's progress belongs to it.
QWidget *mainWindow()
{
    // Null when there is no host or it has no document area; the engine calls are then given a
    // null parent.
    DocumentHost *host = documentHost();
    QWidget *area = host ? host->documentArea() : nullptr;
    return area ? area->window() : nullptr;
}

// A header table with the column of its own document number and the column holding the number the
// document had where it came from.
struct HeaderTable
{
    QString table;
    QString key;
    QString external;
};

const QList<HeaderTable> &headerTables()
{
    static const QList<HeaderTable> tables = {
        {"QENPRIM", "ND", "ExternalND"}, {"jTIR_XX", "ND", "ExternalND"}, {"jPRIL6", "ND", "ExternalND"},
        {"jTIR6", "ND", "ExternalND"},   {"jPRIL8", "ND", "ExternalND"}, {"I15_HEADER", "IE015ID", "ExternalIE015ID"},
    };
    return tables;
}

// Matches the table name without regard to case. A table outside the list is assumed to use ND and
// ExternalND, like all the listed ones except I15_HEADER.
HeaderTable headerOf(const QString &table)
{
    for (const HeaderTable &h : headerTables())
        if (h.table.compare(table, Qt::CaseInsensitive) == 0)
            return h;
    return {table, QStringLiteral("ND"), QStringLiteral("ExternalND")};
}

// Base 36 in capitals, padded with zeros to four places: 35 gives 000Z and 36 gives 0010. Longer
// numbers are not cut, so PackageFileName checks the length first.
QString lastDigits36(int counter)
{
    return QString::number(counter, 36).toUpper().rightJustified(4, QLatin1Char('0'));
}

// Texts over 1000 characters, such as a long list of loaded numbers, go to the message window
// instead of a message box.
void showResult(const QString &message)
{
    if (message.size() > 1000)
        ShowMessage(message, false, QString());
    else
        MsgBox(message, MessageSeam::Information);
}

} // namespace

void setReportWait(double seconds) { reportWait() = seconds; }

// Counter 1 gives ZAV00001 plus the extension. Four base-36 digits end at ZZZZ, which is 1679615;
// a counter below 1 or above that gives an empty name, and NextPackageName takes this as the end
// of its search.
QString PackageFileName(int counter)
{
    if (counter < 1 || QString::number(counter, 36).size() > 4)
        return QString();
    return QStringLiteral("ZAV0") + lastDigits36(counter) + QLatin1Char('.') + QLatin1String(mdlRegistry::kProgramExeName);
}

// Tries the counters from 1 upwards and stops at the first name not present in the folder, so a
// gap left by a deleted file is filled again. When the names run out, the user is told, name is
// left empty and the result is false.
bool NextPackageName(const QString &folder, QString &name)
{
    for (int counter = 1;; ++counter) {
        name = PackageFileName(counter);
        if (name.isEmpty()) {
            MsgBox(QStringLiteral("Ошибка при формировании имени файла: переполнение каталога"), MessageSeam::Critical);
            return false;
        }
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            return true;
    }
}

QString PackageFilter()
{
    const QString mask = QStringLiteral("ZAV*.") + QLatin1String(mdlRegistry::kProgramExeName);
    return QStringLiteral("Файлы в формате Zav (") + mask + QStringLiteral(")|") + mask;
}

// The result is the first flag of a value such as 1;0, and secondFlag receives the other. With 0;1
// the result is false while secondFlag is true. When the exchange is switched off or the value has
// another form, both are false.
bool GetPkxExchangeFlags(const QString &valueName, bool &secondFlag)
{
    secondFlag = false;
    if (!Registry().GetValueAsBoolean(HKEY_CURRENT_USER, pkxKey(), QStringLiteral("Включить"), false))
        return false;
    const QString value = Registry().GetValueAsString(HKEY_CURRENT_USER, pkxKey(), valueName, QString()).trimmed();
    static const QRegularExpression form(QStringLiteral("^\\d;\\d$"));
    if (!form.match(value).hasMatch())
        return false;
    // The pattern has fixed the length at three characters, so positions 0 and 2 are certain to
    // exist. Digits other than 1 count as false.
    secondFlag = value.at(2) == QLatin1Char('1');
    return value.at(0) == QLatin1Char('1');
}

// An empty label removes the rows of all runs, so a caller that means one run must pass its label.
// Both sides are compared in capitals.
bool ClearPKXReportTable(const QString &runLabel)
{
    QString sql = QStringLiteral("DELETE * FROM PKX_REPORT");
    if (!runLabel.isEmpty())
        sql += QStringLiteral(" WHERE UCASE(SESSION_ID)=") + sqlText(runLabel.toUpper());
    return mdlSpecUtils::ExecuteSql(sql, QStringLiteral("ClearPKXReportTable"), gArchiveDb.get());
}

// The importing side looks for docId in the external number column of the header table, so it must
// be the document's number in the sending archive.
bool InsertIntoPKXReportTable(const QString &runLabel, int kind, const QString &docId, const QString &docN)
{
    const QString sql = QStringLiteral("INSERT INTO PKX_REPORT (SESSION_ID,DOC_TYPE,DOC_ID,DOC_N) VALUES (") + sqlText(runLabel)
                        + QLatin1Char(',') + QString::number(kind) + QLatin1Char(',') + sqlText(docId) + QLatin1Char(',')
                        + sqlText(docN) + QLatin1Char(')');
    return mdlSpecUtils::ExecuteSql(sql, QStringLiteral("InsertIntoPKXReportTable"), gArchiveDb.get());
}

// Nds must not be empty, since the numbers become an IN list; ToZAVFormat makes sure of that. With
// bReport, the rows have to be in PKX_REPORT before the task runs, because that table is copied
// along with the documents.
bool RunPkxExportTask(int DocId, const QStringList &Nds, bool bReport, bool bThroughPackage,
                      const QString &sPackagePath, const QString &sPackageFileName, const QString &sPath,
                      bool bPKXRunMinimized, bool bPKXRunAsync, QString &sPKXErrorDsc)
{
    QString label;
    if (bReport) {
        // The package name serves as label because FromZAVFormat looks the report up by the name
        // of the file it reads. Without a package the label is the current date and time.
        label = bThroughPackage && !sPackageFileName.isEmpty() ? sPackageFileName : runLabelNow();
        // Rows left under the same label by an earlier run would otherwise travel with this one
        // and be taken for its documents.
        ClearPKXReportTable(label);
    }
    QStringList joined;
    for (const QString &nd : Nds) {
        joined << jetQuoted(nd);
        if (bReport)
            InsertIntoPKXReportTable(label, DocId, nd, nd);
    }
    auto task = std::make_unique<clsPKXTask>();
    task->SourceTaskFile = QStringLiteral("task.mdb");
    task->SetSrcBaseInfo(archiveFolder(), QStringLiteral("QEN.MDB"), 0);
    task->SetDstBaseInfo(sPath, QStringLiteral("QEN.MDB"), 0);
    task->ThroughPackage = bThroughPackage;
    task->SourceId = 2;
    task->ConverterId = 2;
    // Numbers 12 and 13 give the condition ND IN ("12","13").
    task->AddCriteria(QString(), QStringLiteral("ND IN (") + joined.join(QLatin1Char(',')) + QLatin1Char(')'));
    // Restricts the report table to the rows of this run, so that rows of other labels stay out of
    // the copy.
    if (bReport)
        task->AddCriteria(QStringLiteral("\"PKX_REPORT\""), QStringLiteral("SESSION_ID=") + jetQuoted(label));
    // Without a report PKX_REPORT is named among the exclusions; with one it has to be left out of
    // them, as it is added to the included tables below.
    task->SourceTablesToExclude = bReport ? QStringLiteral("\"BUF_POST_LETTER\"")
                                          : QStringLiteral("\"BUF_POST_LETTER\",\"PKX_REPORT\"");
    QString tables = tablesOfKind(DocId);
    if (bReport)
        tables += QStringLiteral(",'PKX_REPORT'");
    task->SourceTablesToInclude = tables;
    const bool result = PKX().PrepareAndExecuteTask(task, sPackagePath, sPackageFileName, true, 1, bPKXRunMinimized,
                                                    bPKXRunAsync, mainWindow(), 20, sPKXErrorDsc);
    // The rows served this run alone and are removed whether the task succeeded or not.
    if (bReport)
        ClearPKXReportTable(label);
    return result;
}

// Collects, per header table, the numbers of the documents whose external number is filled at this
// moment. Table names and numbers are kept in capitals, and BuildLoadedDocumentList must look them
// up the same way. Without an open archive the snapshot is empty.
ExternalSnapshot SnapshotExternalNumbers()
{
    ExternalSnapshot snapshot;
    if (!gArchiveDb)
        return snapshot;
    for (const HeaderTable &h : headerTables()) {
        // An archive may lack some of the header tables; such a table gets no entry, which later
        // reads as an empty set.
        if (!gArchiveDb->tableExists(h.table))
            continue;
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NOT NULL").arg(h.key, h.table, h.external),
                                  Recordset::Snapshot);
        QSet<QString> &numbers = snapshot[h.table.toUpper()];
        for (; rs && !rs->isEOF(); rs->moveNext())
            numbers.insert(rs->value(0).toString().toUpper());
    }
    PendingError::clear();
    return snapshot;
}

// Turns the report rows of a run into lines of kind title and new number. Each row's DOC_ID is
// sought among the external numbers of the header table, and documents known to the snapshot are
// passed over. kind and lastNumber describe the last row in DOC_ID order; both are reset when that
// row has no match, and the caller then has nothing to open.
QString BuildLoadedDocumentList(const QString &runLabel, const QString &separator, int &kind, QString &lastNumber,
                                const ExternalSnapshot &before)
{
    kind = -1;
    lastNumber.clear();
    if (!gArchiveDb)
        return QString();
    const QString select = QStringLiteral("SELECT * FROM PKX_REPORT WHERE (DOC_TYPE<>50) AND FORMAT(DOC_ID)<>'' AND "
                                          "UCASE(SESSION_ID)=")
                           + sqlText(runLabel.toUpper()) + QStringLiteral(" ORDER BY DOC_ID");
    auto rs = Recordset::open(*gArchiveDb, select, Recordset::Snapshot);
    // The engine commits before it returns; the look is repeated only for a report written later.
    for (int attempt = 0; rs && rs->isEmpty() && attempt < kReportTries; ++attempt) {
        Utilities::ShowStatus(QStringLiteral("Обработка результатов конвертации: запрос ") + QString::number(attempt)
                              + QStringLiteral(" из ") + QString::number(kReportTries));
        zavUtilities::Pause(float(reportWait()));
        rs = Recordset::open(*gArchiveDb, select, Recordset::Snapshot);
        Utilities::ShowStatus(QString());
    }
    if (!rs || rs->isEmpty()) {
        PendingError::clear();
        return QString();
    }
    // The first row decides the header table for the whole report, so the rows are expected to
    // belong to kinds kept in one table.
    const int firstKind = rs->value(QStringLiteral("DOC_TYPE")).toInt();
    const QString table = Utilities::DocumentTableName(firstKind, false);
    const HeaderTable header = headerOf(table.isEmpty() ? QStringLiteral("QENPRIM") : table);
    // A table absent from the snapshot gives an empty set, and then every match counts as new.
    const QSet<QString> older = before.value(header.table.toUpper());
    QStringList lines;
    QStringList found;
    for (; !rs->isEOF(); rs->moveNext()) {
        const int rowKind = rs->value(QStringLiteral("DOC_TYPE")).toInt();
        auto match = Recordset::open(*gArchiveDb,
                                     QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4 ORDER BY Counter DESC")
                                         .arg(header.key, header.table, header.external,
                                              sqlText(rs->value(QStringLiteral("DOC_ID")).toString())),
                                     Recordset::Snapshot);
        QString number;
        // Matches come newest first by Counter, and the loop ends at the first one not in the
        // snapshot. If 9 and 7 both carry the external number and 7 was there before the load, the
        // result is 9.
        for (; match && !match->isEOF() && number.isEmpty(); match->moveNext())
            if (!older.contains(match->value(0).toString().toUpper()))
                number = match->value(0).toString();
        if (number.isEmpty()) {
            kind = -1;
            lastNumber.clear();
            continue;
        }
        kind = rowKind;
        lastNumber = number;
        lines << mdlGoods::DocumentKindTitle(rowKind) + QLatin1Char(' ') + number;
        found << sqlText(number);
    }
    // Once the new numbers are known the external ones are emptied. The next snapshot then does
    // not hold these documents, and a later load of the same source number does not match them.
    if (!found.isEmpty())
        mdlSpecUtils::ExecuteSql(QStringLiteral("UPDATE ") + header.table + QStringLiteral(" SET ") + header.external
                                     + QStringLiteral("=NULL WHERE ") + header.key + QStringLiteral(" IN (")
                                     + found.join(QLatin1Char(',')) + QLatin1Char(')'),
                                 QStringLiteral("ClearExtND"), gArchiveDb.get());
    PendingError::clear();
    return lines.join(separator);
}

// Returns false without touching OutFile or OutError when the user cancels, selects nothing or no
// file name is free. After the engine has run, success fills OutFile and empties OutError, while
// failure fills OutError and leaves OutFile as it was. bQuiet silences the closing message; the
// choice dialogs and their messages still appear.
bool ToZAVFormat(int &DocId, QStringList Nds, const QString &Folder, bool bQuiet, QString &OutFile, QString &OutError)
{
    // Saving comes first because the engine copies from the archive database, where unsaved edits
    // of the open document would be missing.
    mdlButtons::SaveCurrentDocument();
    PendingError::clear();
    // The caller's variable is changed too, as DocId is a reference.
    if (DocId == -1)
        DocId = 100;
    if (Nds.isEmpty()) {
        ChoiceDocFormRuns::DocumentSelection selection;
        selection.kind = DocId;
        ChoiceDocFormRuns::ChooseDocumentSelection(selection);
        // Neither a choice nor numbers means the dialog was left, which ends quietly; a choice
        // without numbers gets the message below.
        if (selection.choice.isEmpty() && selection.selectedNd.isEmpty())
            return false;
        Nds = selection.selectedNd;
        if (Nds.isEmpty()) {
            MsgBox(QStringLiteral("Не выбраны документы."), MessageSeam::Critical);
            return false;
        }
    }
    QString folder = Folder;
    // A given folder that does not exist is treated like no folder: the user is asked, and the
    // answer is remembered for next time.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        const QString start = QFileInfo(formatPath()).isDir() ? formatPath() : QString();
        folder = FileDialogSeam::pickFolder(QStringLiteral("Выберите папку для выгрузки файла"), start);
        if (folder.isEmpty())
            return false;
        folder = withSlash(folder);
        storeFormatPath(folder);
    }
    folder = withSlash(folder);
    QString name;
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        if (!NextPackageName(folder, name))
            return false;
        // The engine's word is not enough: the package must also be present in the folder. The run
        // is synchronous, so the file can be checked at once.
        ok = RunPkxExportTask(DocId, Nds, true, true, folder, name, QString(), false, false, error)
             && QFileInfo::exists(folder + name);
    }
    QString message;
    if (ok) {
        OutFile = folder + name;
        OutError.clear();
        message = QStringLiteral("Запись успешно завершена. Сформирован файл ") + QDir::toNativeSeparators(OutFile);
    } else {
        message = QStringLiteral("При записи произошла ошибка.") + crlf + error;
        OutError = message;
    }
    if (!bQuiet)
        MsgBox(message, ok ? MessageSeam::Information : MessageSeam::Critical);
    return ok;
}

// A file given by the caller skips the dialog and leaves the remembered folder alone. Either way
// the file must exist; path then receives the absolute path and name the bare file name, which is
// also the report label. Cancelling the dialog returns false without a message.
bool ChoosePackageFile(QString &path, QString &name, const QString &givenFile)
{
    QString file = givenFile;
    if (file.isEmpty()) {
        const QString start = QFileInfo(formatPath()).isDir() ? formatPath() : QString();
        const QStringList chosen = FileDialogSeam::pickOpenFiles(QStringLiteral("Прочитать данные из файла"), start,
                                                                 FileDialogSeam::qtFilter(PackageFilter()), false);
        if (chosen.isEmpty())
            return false;
        file = chosen.first();
        if (file.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Ошибка при выборе файла"), MessageSeam::Critical);
            return false;
        }
        storeFormatPath(withSlash(QFileInfo(file).absolutePath()));
    }
    if (!QFileInfo(file).isFile()) {
        MsgBox(QStringLiteral("Не найден файл ") + QDir::toNativeSeparators(file), MessageSeam::Critical);
        return false;
    }
    path = QFileInfo(file).absoluteFilePath();
    name = QFileInfo(file).fileName();
    return true;
}

// Loads a package into the archive, shows the numbers its documents received and offers to open
// the last one. A load whose report yields no numbers still counts as success and gets the shorter
// message.
bool FromZAVFormat(const QString &FileName)
{
    QString path;
    QString name;
    if (!ChoosePackageFile(path, name, FileName))
        return false;
    QString error;
    QString message;
    int kind = -1;
    QString last;
    bool ok = false;
    {
        WaitCursor wait;
        // Has to precede ReadPackages: afterwards the loaded documents carry external numbers as
        // well and could not be told from older ones.
        const ExternalSnapshot before = SnapshotExternalNumbers();
        ok = PKX().ReadPackages(QFileInfo(path).absolutePath(), name, archiveFolder(), false, 1, false, false, mainWindow(),
                                20, error);
        if (ok) {
            const QString lines = BuildLoadedDocumentList(name, crlf, kind, last, before);
            message = lines.isEmpty() ? QStringLiteral("Документы записаны в архив.")
                                      : QStringLiteral("Документы записаны в архив под номерами:") + crlf + lines;
        } else {
            message = error.isEmpty() ? QStringLiteral("При чтении документов произошла ошибка") : error;
        }
        // Done after success and failure alike, so that a second reading of a file with this name
        // does not meet the old rows.
        ClearPKXReportTable(name);
    }
    showResult(message);
    // last is empty when the final report row found no document, and then the question is not
    // asked.
    if (ok && !last.isEmpty()
        && MsgBox(QStringLiteral("Открыть последний из загруженных?"), MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes) {
        if (DocumentHost *host = documentHost())
            host->OpenDocumentInJournal(kind, last);
    }
    return ok;
}

} // namespace mdlZAVFormatExchange
