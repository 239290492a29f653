// The main window's XML files: one document written to a file of the
// program's own scheme, such files read back into their journals, and a batch
// of customs XML files loaded into the current journal.
#include "window/QENMDIForm.h"

#include "archive/disk/mdlReadWriteXmlHooks.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "exchange/converter/clsZavConvBatchLoad.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "rules/parties/mdlEditAuto.h"
#include "shell/databases/ProgramDatabases.h"

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "exchange/converter/mdlZavConvXsd.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/XmlCore.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "shell/settings/UtilitiesSettings.h"
#include "window/mdlButtons.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Names the place of the error for ShowPendingError; both load commands pass it.
const QString kLoadPlace = QStringLiteral("при управлении загрузкой");

// The transfer's word is not enough: the file must be there, hold something and parse.
bool writtenFileHolds(const QString &file)
{
    // The tests run from cheap to costly, and && stops at the first failure, so the parser is not
    // started on a missing or empty file.
    const QFileInfo info(file);
    return info.isFile() && info.size() > 0 && XmlCore::parseFile(file) != nullptr;
}

const QString kDtCaption = QStringLiteral("Номер ДТ");

// The text that names another document of journal 11 with the registration number; "" when none.
QString twinOfDtNumber(const QString &nd, const QString &number)
{
    // An empty number counts as having no twin and skips the archive check. Callers pass an empty
    // nd before the document exists and its own nd once it has been loaded. The message is
    // returned only when the check says the number is not unique.
    QString message;
    if (number.isEmpty()
        || mdlGoods::CheckUniqueInArchive(*gArchiveDb, gcPril8, nd, QStringLiteral("G07"), number, kDtCaption, &message))
        return QString();
    return message;
}

// Box 7 of a loaded document's header row.
QString headerG07(int journal, const QString &nd)
{
    // Table and key names cannot be bound as SQL parameters, so they are joined into the text from
    // the journal number, while nd is bound. A failed open, a missing row and a blank field all
    // give "", which twinOfDtNumber takes as no number.
    auto rs = Recordset::open(*gArchiveDb,
                              QStringLiteral("SELECT G07 FROM ") + Utilities::DocumentTableName(journal, false)
                                  + QStringLiteral(" WHERE ") + Utilities::KeyFieldName(journal) + QStringLiteral("=?"),
                              Recordset::Snapshot, {nd});
    return rs && rs->recordCount() > 0 ? rs->valueAt(0, 0).toString().trimmed() : QString();
}

// The files chosen for a load: the disk-exchange folder follows the last one.
QStringList chooseLoadFiles(QENMDIForm &window)
{
    // An empty list means nothing was chosen, and gDiskPath then keeps its value. Otherwise the
    // change also moves the folder where mnuFileSaveQn_Click starts browsing.
    QStringList files;
    window.ChooseXmlFiles(files);
    if (!files.isEmpty())
        gDiskPath = zavUtilities::DirectoryOfPath(files.last());
    return files;
}

} // namespace

void QENMDIForm::mnuFileSaveQn_Click()
{
    // The unload further down gets a document number, not the form, so edits in an open document
    // have to be saved first.
    Utilities::SaveOpenDocument();
    PendingError::clear();
    int kind = m_docId;
    QString nd;
    // A document form in front settles the choice by itself. Otherwise the user picks from a list
    // that starts at the current document and may return another kind; a negative kind keeps
    // m_docId. The kind matters because it selects the scheme.
    if (frontDocumentForm()) {
        nd = ND();
    } else {
        ChoiceDocFormRuns::DocumentChoice request;
        request.kind = m_docId;
        request.choice = ND();
        request.purpose = 1;
        ChoiceDocFormRuns::ChooseDocument(request);
        nd = request.choice;
        if (request.kind >= 0)
            kind = request.kind;
    }
    if (nd.isEmpty())
        return;
    // The remembered folder may have gone, for example with a removed disk; browsing then starts
    // without one.
    const QString start = QFileInfo(gDiskPath).isDir() ? gDiskPath : QString();
    const QString folder = zavUtilities::BrowseForFolder(start, QString(), true);
    if (folder.isEmpty())
        return;
    gDiskPath = folder;
    // The scheme id is followed by date and time, so a save at 14:07:09 ends in "--14-07-09.xml".
    // Hyphens stand in for colons, which Windows does not allow in file names. Two saves of one
    // kind into one folder within the same second would get the same name.
    const QString file = QDir(folder).filePath(mdlZavConvXsd::GetSchemeIdByJournal(kind)
                                               + QDateTime::currentDateTime().toString(QStringLiteral("-yy-MM-dd--hh-mm-ss"))
                                               + QStringLiteral(".xml"));
    const bool done = mdlZavConvGeneral::UnloadFile(nd, mdlZavConvXsd::GetSchemeIdByJournal(kind), file);
    PendingError::clear();
    if (done && writtenFileHolds(file))
        MsgBox(QStringLiteral("Файл записан успешно.\r\n\r\n") + QDir::toNativeSeparators(file), MessageSeam::Information);
    else
        MsgBox(QStringLiteral("Не удалось записать в файл.\r\n\r\n") + QDir::toNativeSeparators(file),
               MessageSeam::Exclamation);
}

// Each file decides its own journal here, unlike the customs load, which starts from the current
// one. A file that fails is reported and skipped, and the rest still load.
void QENMDIForm::mnuFileFromQn_Click()
{
    const QStringList files = chooseLoadFiles(*this);
    if (files.isEmpty())
        return;
    int loaded = 0;
    QString lastNd;
    int lastJournal = -1;
    for (const QString &file : std::as_const(files)) {
        // Declared inside the loop so that a journal found for one file cannot carry over to the
        // next.
        int journal = -1;
        const QString nd = mdlZavConvGeneral::LoadFileToJournal(file, journal);
        PendingError::clear();
        if (nd.isEmpty()) {
            MsgBox(QStringLiteral("Не выполнена загрузка файла ") + QDir::toNativeSeparators(file) + QLatin1Char('.'),
                   MessageSeam::Critical);
            continue;
        }
        ++loaded;
        lastNd = nd;
        lastJournal = journal;
    }
    if (loaded == 0) {
        MsgBox(QStringLiteral("Загрузка не выполнена."), MessageSeam::Exclamation);
        ErrorHandle::ShowPendingError(kLoadPlace);
        return;
    }
    QString summary;
    // Goes by the number of files chosen, not loaded. With three chosen and one loaded the text
    // says "1 из 3"; with all three loaded it says just "3".
    if (files.size() == 1) {
        summary = QStringLiteral("Архивный номер: ") + lastNd;
    } else {
        summary = QStringLiteral("Количество: ") + QString::number(loaded);
        if (loaded < files.size())
            summary += QStringLiteral(" из ") + QString::number(files.size());
        summary += QStringLiteral("\r\nАрхивный номер последнего: ") + lastNd;
    }
    summary += QStringLiteral("\r\nв журнале ") + mdlGoods::DocumentKindTitle(lastJournal) + QLatin1Char('.');
    const int answer = MsgBox(QStringLiteral("Загрузка завершена.\r\n\r\n") + summary
                                  + QStringLiteral("\r\n\r\nОткрыть этот документ?"),
                              MessageSeam::YesNo | MessageSeam::Question);
    if (answer == MessageSeam::Yes) {
        // The journal is switched first because OpenLastDoc is given only the number, and the last
        // file may belong to another journal than the current one.
        mdlButtons::SwitchJournal(lastJournal);
        OpenLastDoc(lastNd);
    }
    ErrorHandle::ShowPendingError(kLoadPlace);
}

// One customs XML file into the current journal with its number, twin check, samples and firms;
// false when the batch is to end.
bool QENMDIForm::loadCustomsXmlFile(clsZavConvBatchLoad &loader, const QString &file, bool moreFollow,
                                    XmlBatch &batch)
{
    // Empty when the file name yields no number; the twin check then has to wait until the
    // document is loaded.
    const QString number = mdlReadWrite::GetDtNumberFromFileName(file);
    if (!number.isEmpty() && m_docId == gcPril8) {
        const QString twin = twinOfDtNumber(QString(), number);
        if (!twin.isEmpty()) {
            // "No" is the default button and skips this file alone, while "Cancel" ends the batch.
            // A result of true therefore means "go on", not "loaded".
            const int answer = MsgBox(twin + QStringLiteral("\r\n\r\nЗагрузить эту ДТ?"),
                                      MessageSeam::YesNoCancel | MessageSeam::Question | MessageSeam::DefaultButton2);
            if (answer == MessageSeam::Cancel)
                return false;
            if (answer == MessageSeam::No)
                return true;
        }
    }
    QString nd;
    // Goes in as the current journal and may come back changed by LoadFile, so the steps after the
    // load use this variable and not m_docId.
    int journal = m_docId;
    const bool loaded = loader.LoadFile(file, mdlZavConvXsd::GetSchemeIdByJournal(m_docId), nd, journal);
    PendingError::clear();
    if (!loaded || nd.isEmpty()) {
        const QString text = QStringLiteral("Не выполнена загрузка файла ") + QDir::toNativeSeparators(file) + QLatin1Char('.');
        // Whether to go on is asked only while files remain; after the last one a plain message is
        // enough.
        if (!moreFollow) {
            MsgBox(text, MessageSeam::Exclamation);
            return true;
        }
        return MsgBox(text + QStringLiteral("\r\nЗагружать следующие?"), MessageSeam::YesNo | MessageSeam::Exclamation)
            == MessageSeam::Yes;
    }
    if (journal == gcPril8) {
        // A number from the file name is written into the document. Without one, box 7 of the
        // loaded header is checked instead, and a twin can only be reported, since the document is
        // already in the archive.
        if (!number.isEmpty()) {
            mdlReadWrite::SaveDtNumberFromXml(number, nd, journal);
        } else if (const QString twin = twinOfDtNumber(nd, headerG07(journal, nd)); !twin.isEmpty()) {
            MsgBox(twin, MessageSeam::Information);
        }
    }
    mdlReadWrite::ApplySampleValues(journal, nd, true);
    // Asked once per batch, at the first file that loads, and the answer is kept for the rest. If
    // the first of five files fails, the question comes with the second.
    if (batch.loaded == 0)
        batch.addFirms = MsgBox(QStringLiteral("Пополнять архивы предприятий и физ. лиц?"),
                                MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes;
    if (batch.addFirms)
        mdlEditAuto::SaveFirmsAttribOfImported(journal, nd);
    PendingError::clear();
    // Reached only by files that loaded, so the last number, journal and file in the batch
    // describe the last success, not the last attempt.
    ++batch.loaded;
    batch.lastNd = nd;
    batch.lastJournal = journal;
    batch.lastFile = file;
    return true;
}

void QENMDIForm::mnuFileDiskReadXml_Click()
{
    const QStringList files = chooseLoadFiles(*this);
    if (files.isEmpty())
        return;
    clsZavConvBatchLoad loader;
    loader.setParentWinHandle(this);
    XmlBatch batch;
    // For three files moreFollow is true, true, false. Stopping early keeps what has been loaded,
    // and the summary below still covers it.
    for (int i = 0; i < files.size(); ++i)
        if (!loadCustomsXmlFile(loader, files[i], i + 1 < files.size(), batch))
            break;
    if (batch.loaded > 0) {
        const QString title = mdlGoods::DocumentKindTitle(batch.lastJournal);
        QString summary;
        // Goes by the number loaded, so three chosen files with one success get the wording for a
        // single document.
        if (batch.loaded == 1)
            summary = QStringLiteral("Архивный номер: ") + batch.lastNd + QStringLiteral(".\r\nЖурнал: ") + title
                + QLatin1Char('.');
        else
            summary = QStringLiteral("Количество: ") + QString::number(batch.loaded)
                + QStringLiteral(".\r\nАрхивный номер последнего: ") + batch.lastNd + QStringLiteral(".\r\nЖурнал: ")
                + title + QStringLiteral(".\r\nПоследний файл: ") + QDir::toNativeSeparators(batch.lastFile)
                + QLatin1Char('.');
        if (MsgBox(QStringLiteral("Загрузка завершена.\r\n") + summary + QStringLiteral("\r\n\r\nОткрыть этот документ?"),
                   MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes)
            OpenDocumentInJournal(batch.lastJournal, batch.lastNd);
    }
    ErrorHandle::ShowPendingError(kLoadPlace);
}
