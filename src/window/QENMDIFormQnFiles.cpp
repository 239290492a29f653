// The main window's files of the program's own scheme: one document written
// to a file, files read back into their journals.
#include "window/QENMDIForm.h"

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

const QString kLoadPlace = QStringLiteral("при управлении загрузкой");

// The transfer's word is not enough: the file must be there, hold something and parse.
bool writtenFileHolds(const QString &file)
{
    const QFileInfo info(file);
    return info.isFile() && info.size() > 0 && XmlCore::parseFile(file) != nullptr;
}

} // namespace

void QENMDIForm::mnuFileSaveQn_Click()
{
    Utilities::SaveOpenDocument();
    PendingError::clear();
    int kind = m_docId;
    QString nd;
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
    const QString start = QFileInfo(gDiskPath).isDir() ? gDiskPath : QString();
    const QString folder = zavUtilities::BrowseForFolder(start, QString(), true);
    if (folder.isEmpty())
        return;
    gDiskPath = folder;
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

void QENMDIForm::mnuFileFromQn_Click()
{
    QStringList files;
    ChooseXmlFiles(files);
    if (files.isEmpty())
        return;
    gDiskPath = zavUtilities::DirectoryOfPath(files.last());
    int loaded = 0;
    QString lastNd;
    int lastJournal = -1;
    for (const QString &file : std::as_const(files)) {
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
        mdlButtons::SwitchJournal(lastJournal);
        OpenLastDoc(lastNd);
    }
    ErrorHandle::ShowPendingError(kLoadPlace);
}
