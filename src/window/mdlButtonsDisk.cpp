#include "window/mdlButtons.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "archive/chooser/ChoiceDocFormSelection.h"
#include "archive/chooser/mdlButtonsSummary.h"
#include "archive/disk/mdlReadWriteWrite.h"
#include "archive/external/mdlExternalArc.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlCU2011.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlVerifying.h"
#include "documents/session/DocumentHost.h"
#include "forms/commands/BoxChecks.h"
#include "shell/databases/ProgramDatabases.h"
#include "exchange/converter/DocWriteXml.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

namespace mdlButtons {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString writeCaption = QStringLiteral("Записать на диск");

// What the write dialog chose, kept for the run of the program.
struct WriteSettings
{
    QString folder;
    clsCustProgVer *versions = nullptr;
    QString chosenVersion; // the versions' active version the dialog chose
};

WriteSettings &remembered()
{
    static WriteSettings settings;
    return settings;
}

// The documents the XML writer works through: the open document, or the numbers the journal
// chooser handed over last; the chooser keeps them.
QStringList documentsToWrite()
{
    return ChoiceDocFormSelection::lastSelectedNds();
}

void setDocumentsToWrite(const QStringList &numbers)
{
    ChoiceDocFormSelection::setLastSelectedNds(numbers);
}

bool chooseSelection(ChoiceDocFormRuns::DocumentSelection &selection)
{
    ChoiceDocFormRuns::ChooseDocumentSelection(selection);
    return !selection.choice.isEmpty();
}

// The chooser for a purpose; the journal the user ended in replaces kind when a choice was made.
ChoiceDocFormRuns::DocumentSelection chooseFor(int purpose, int &kind, bool isGtd, const QStringList &fieldNames)
{
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.kind = kind;
    selection.purpose = purpose;
    selection.isGtd = isGtd;
    selection.fieldNames = fieldNames;
    if (chooseSelection(selection))
        kind = selection.kind;
    PendingError::clear();
    return selection;
}

QString waybillName(const Recordset &row)
{
    QStringList parts;
    const QString number = row.value(QStringLiteral("DocNum")).toString().trimmed();
    const QString day = DateUtilities::FieldDateText(row.value(QStringLiteral("DocDate")), true);
    for (const QString &part : {number, day})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QLatin1Char('_'));
}

// Without the write dialog only the folder is asked, and the set is written as DBF.
bool pickFolderOnly(CustDbfParamsDialog::CustDbfParams &params)
{
    params.FilesDir = zavUtilities::BrowseForFolder(params.FilesDir, writeCaption, true);
    return !params.FilesDir.isEmpty();
}

// The dialog's answer, or nullopt when it was cancelled (the remembered folder is then cleared).
std::optional<CustDbfParamsDialog::CustDbfParams> askWriteParams()
{
    auto &s = diskWriteSteps();
    CustDbfParamsDialog::CustDbfParams params;
    params.FilesDir = gCommonDisk ? gCommonDiskDir : gDiskPath;
    const bool confirmed = s.ShowCustDbfParams ? s.ShowCustDbfParams(writeCaption, params) : pickFolderOnly(params);
    if (!confirmed) {
        remembered() = WriteSettings {};
        return std::nullopt;
    }
    remembered().folder = params.FilesDir;
    remembered().versions = params.SelectedFormatVersions;
    remembered().chosenVersion = params.SelectedFormatVersions ? params.SelectedFormatVersions->ActiveVersion() : QString();
    return params;
}

bool writeDbf(const QStringList &nds, const QString &folder, bool moreFollow)
{
    auto &s = diskWriteSteps();
    return s.WriteDocsToDisk && s.WriteDocsToDisk(nds, folder, moreFollow);
}

bool writeXml(const CustDbfParamsDialog::CustDbfParams &params, const QString &folder)
{
    const int kind = CurrentKind();
    if (kind == -1) {
        MsgBox(QStringLiteral("Невозможно выполнить: не открыт журнал."), MessageSeam::Exclamation);
        return false;
    }
    if (!IsTransitDeclarationKind(kind) && !IsTirCarnetKind(kind)) {
        MsgBox(QStringLiteral("Не предусмотрена выгрузка в XML для этого журнала."), MessageSeam::Exclamation);
        return false;
    }
    DocWriteXml writer;
    const QString scheme = params.XslSchemesSelection.value(0);
    if (!writer.NewWriting(QString(), QString(), scheme, false))
        return false;
    const QStringList nds = documentsToWrite();
    if (gFileNameWithConsignment)
        writer.setOptionalNames(CollectWaybillFileNames(nds));
    // The run is told and its files checked even when some document could not be written.
    const bool all = writer.WriteCollection(nds, folder, params.ModeAskResultFileTitle);
    const bool checked = writer.ShowResult(int(nds.size()), folder);
    return all && checked;
}

// The external archive and the package export after a successful write.
void afterWrite(const QStringList &nds)
{
    QStringList written = nds;
    const bool external = mdlExternalArc::WriteToExternalArc(written);
    PendingError::clear();
    bool second = false;
    if (external && mdlZAVFormatExchange::GetPkxExchangeFlags(QStringLiteral("Создание копии БД"), second))
        return;
    second = false;
    if (mdlZAVFormatExchange::GetPkxExchangeFlags(QStringLiteral("Создание копии БД_WTD"), second)) {
        QString errorText;
        mdlZAVFormatExchange::RunPkxExportTask(CurrentKind(), written, false, second, QString(), QString(), QString(),
                                               true, true, errorText);
    }
    PendingError::clear();
}

// The dialog's choice of versions holds for one write only.
void restoreSavedVersions()
{
    clsCustProgVer *versions = remembered().versions;
    if (versions && !versions->ActiveVersionIsSaved())
        versions->Load();
    PendingError::clear();
}

} // namespace

DiskWriteSteps::DiskWriteSteps()
    : ShowCustDbfParams([](const QString &caption, CustDbfParamsDialog::CustDbfParams &params) {
        return CustDbfParamsDialog::ShowCustDbfParams(caption, params);
    })
    , WriteDocsToDisk([](const QStringList &nds, const QString &folder, bool moreFollow) {
        return mdlReadWrite::WriteDocsToDisk(nds, folder, moreFollow);
    })
{
}

DiskWriteSteps &diskWriteSteps()
{
    static DiskWriteSteps steps;
    return steps;
}

bool ChooseDocuments(int PurposeOfSelection, int &nTypeArcDoc, bool IsGTD, QList<QVariantMap> &OutValues,
                     const QStringList &FieldNames)
{
    const auto selection = chooseFor(PurposeOfSelection, nTypeArcDoc, IsGTD, FieldNames);
    OutValues = selection.selectedValues;
    return !selection.choice.isEmpty();
}

bool ChooseDocumentNds(int PurposeOfSelection, int &nTypeArcDoc, bool IsGTD, QStringList &Nds)
{
    const auto selection = chooseFor(PurposeOfSelection, nTypeArcDoc, IsGTD, {});
    Nds = selection.selectedNd;
    return !selection.choice.isEmpty();
}

bool WriteDocuments_Before(QStringList &SelectedNd)
{
    const QString place = QStringLiteral("WriteDocuments_Before");
    SelectedNd.clear();
    if (zavUtilities::IsMdiChildOpen()) {
        QWidget *form = mdlGoods::DocumentFormOfKind(CurrentKind());
        bool checked = mdlVerifying::VerifyBeforeWrite(form);
        ErrorHandle::ShowPendingError(place);
        checked = checked && mdlEditAuto::CheckUniqueNumberBoxes(form, CurrentKind());
        if (!checked)
            return false;
        SaveCurrentDocument();
        ErrorHandle::ShowPendingError(place);
        const QString nd = CurrentNd();
        if (nd.isEmpty())
            return false;
        SelectedNd << nd;
        setDocumentsToWrite(SelectedNd);
        return true;
    }
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.purpose = 1;
    selection.isGtd = false;
    chooseSelection(selection);
    ErrorHandle::ShowPendingError(place);
    if (!selection.choice.isEmpty())
        SelectedNd = selection.selectedNd;
    if (SelectedNd.isEmpty())
        return false;
    setDocumentsToWrite(SelectedNd);
    return true;
}

bool WriteToDisk(const QStringList &Nds, bool ReuseSettings, bool MoreFollow, bool *Cancelled)
{
    if (Cancelled)
        *Cancelled = false;
    if (Nds.isEmpty())
        return true;
    CustDbfParamsDialog::CustDbfParams params;
    WriteSettings &kept = remembered();
    if (ReuseSettings && !kept.folder.isEmpty()) {
        params.FilesDir = kept.folder;
        if (kept.versions && !kept.chosenVersion.isEmpty())
            kept.versions->setActiveVersion(kept.chosenVersion);
    } else {
        const auto answer = askWriteParams();
        PendingError::clear();
        if (!answer) {
            if (Cancelled)
                *Cancelled = true;
            return false;
        }
        params = *answer;
    }
    bool result = false;
    QString folder = params.FilesDir;
    QString errorText;
    if (!mdlDirAndFileUtilities::DirectoryExists(folder, errorText)) {
        MsgBox(QStringLiteral("Выбранная папка недоступна. Выберите другую папку для записи."), MessageSeam::Exclamation);
    } else {
        gDiskPath = folder;
        result = params.XmlSelected ? writeXml(params, folder) : writeDbf(Nds, folder, MoreFollow);
        PendingError::clear();
        if (result)
            afterWrite(Nds);
    }
    restoreSavedVersions();
    return result;
}

QString RememberedWriteFolder()
{
    return remembered().folder;
}

QMap<QString, QString> CollectWaybillFileNames(const QStringList &Nds)
{
    QMap<QString, QString> names;
    const int kind = CurrentKind();
    if (IsTransitDeclarationKind(kind) || kind == 100) {
        const QString order = mdlCU2011::PresDocsOrderBy();
        const QString sql = QStringLiteral("select ND, DocNum, DocDate  from QenDopPresDocs "
                                           " where ND=? and G32=1 and (VAL(LEFT(FORMAT(DocCode), 1))=2)"
                                           " order by ND, ")
                            + order;
        const QString place = QStringLiteral("при выборке накладных для именования файлов");
        for (const QString &nd : Nds) {
            auto rs = OpenArchiveRows(sql, {nd}, place);
            if (!rs)
                break;
            if (rs->hasCurrent())
                names.insert(nd, waybillName(*rs));
        }
    } else if (IsTirCarnetKind(kind)) {
        const QString sql = QStringLiteral("select top 1 N_TD  from jTIR_XX_CSGNT "
                                           " where ND=? and N_TD Is Not Null and N_TD<>'' order by Counter");
        const QString place = QStringLiteral("при сборе номеров накладных для именования файлов");
        for (const QString &nd : Nds) {
            auto rs = OpenArchiveRows(sql, {nd}, place);
            if (!rs)
                break;
            const QString name = rs->hasCurrent() ? rs->value(0).toString() : QString();
            if (!name.isEmpty())
                names.insert(nd, name);
        }
    }
    ErrorHandle::ShowPendingError(QStringLiteral("при сборе номеров накладных для именования файлов"));
    return names;
}

namespace {

// "Не найдена в архиве транзитная декларация: " and the numbers, cut after 400 characters.
QString notFoundText(const QStringList &nds)
{
    QString list = nds.join(QStringLiteral(", "));
    if (list.size() > 400)
        list = list.left(400) + QStringLiteral("...") + QStringLiteral(" (всего %1)").arg(nds.size());
    return QStringLiteral("Не найдена в архиве транзитная декларация: ") + list;
}

} // namespace

void WriteDeclarationsByJournal(const QStringList &Nds, QStringList &Written)
{
    Written.clear();
    QList<QStringList> groups;
    QList<int> journals;
    GroupNdsByJournal(Nds, groups, journals);
    bool stop = false;
    for (qsizetype i = 0; i < journals.size(); ++i) {
        if (journals.at(i) != -1)
            continue;
        if (groups.size() == 1) {
            MsgBox(notFoundText(groups.at(i)), MessageSeam::Exclamation);
            return;
        }
        stop = MsgBox(notFoundText(groups.at(i)) + QStringLiteral("\n\nПрекратить?"),
                      MessageSeam::YesNo | MessageSeam::Exclamation)
               == MessageSeam::Yes;
    }
    if (stop)
        return;
    const int before = documentHost() ? documentHost()->DocId() : -1;
    bool first = true;
    for (qsizetype i = 0; i < journals.size(); ++i) {
        if (journals.at(i) == -1)
            continue;
        SwitchJournal(journals.at(i));
        bool more = false;
        for (qsizetype j = i + 1; j < journals.size(); ++j)
            more = more || journals.at(j) != -1;
        if (WriteToDisk(groups.at(i), !first, more))
            Written << groups.at(i);
        first = false;
    }
    if (documentHost() && documentHost()->DocId() != before)
        SwitchJournal(before);
}

void GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals)
{
    Groups.clear();
    Journals.clear();
    const QString sql = QStringLiteral("select TypeQen from QENPRIM where ND=?");
    for (const QString &nd : Nds) {
        int kind = -1;
        std::unique_ptr<Recordset> rs;
        if (gArchiveDb) {
            rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, {nd});
            if (rs && rs->isOpen())
                kind = mdlGoods::TransitKindFromCode(rs->hasCurrent() ? rs->value(0).toString() : QString(), -1);
        }
        PendingError::clear();
        qsizetype index = Journals.indexOf(kind);
        if (index < 0) {
            Journals << kind;
            Groups << QStringList();
            index = Journals.size() - 1;
        }
        Groups[index] << nd;
    }
}


} // namespace mdlButtons
