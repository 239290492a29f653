/*
 * Carries out the commands of the wagon window: picking which wagons are listed, changing them,
 * and creating, opening or writing out their declarations. List commands set the current statement
 * id or the wagon filter first and then call InitData to read the list again. Most edits pass
 * through runUpdate, which gets its target wagons from rowsClause, runs one bound UPDATE and
 * reloads; the waybill edit takes the same steps itself because it also changes the archive. The
 * commands share one recordset, so ids and texts needed after a reload or unload are copied out
 * beforehand.
 */
#include "transport/trains/TrainDocVagonsForm.h"

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/frmAskParams.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/firms/NewFirmForm.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "transport/conversions/mdlReadWriteTrain.h"
#include "transport/trains/RailTlgForm.h"
#include "transport/trains/TrainDeclarationWriter.h"
#include "transport/trains/VagonStatusForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSet>

namespace {

// Shown when the current wagon has no declaration to open, and when none of the marked wagons has
// one to write.
const QString kNoDeclaration = QStringLiteral("Для вагона не заполнен номер транзитной декларации.");

} // namespace

// --- choosing the list ---

void TrainDocVagonsForm::mnuChooseTrain_Click()
{
    // The choice field works both ways: it goes in with the current statement id, or empty when
    // there is none, and is read back after the call.
    ChoiceDocFormRuns::DocumentChoice request;
    request.kind = documentHost() ? documentHost()->DocId() : -1;
    request.purpose = 33;
    request.isGtd = false;
    request.choice = ConfigClass::TrainDocId() > 0 ? QString::number(ConfigClass::TrainDocId()) : QString();
    ChoiceDocFormRuns::ChooseDocument(request);
    bool number = false;
    const qint32 id = request.choice.trimmed().toInt(&number);
    // An empty, non-numeric, zero or negative choice leaves the present list and filter untouched.
    if (!number || id <= 0)
        return;
    // The wagon filter is dropped because it lists wagons of all statements, which would override
    // the statement just chosen.
    ConfigClass::TrainDocId(id);
    m_wagonFilter.clear();
    m_loadFailed = !InitData(false);
}

// Offers the current wagon's number as the starting text. Cancel keeps the old filter, while an
// accepted entry of spaces only is trimmed to an empty filter.
void TrainDocVagonsForm::mnuVagonFilter_Click()
{
    Recordset *rs = m_data.recordset.get();
    QString value = currentText(QStringLiteral("VAGON"));
    // The input size follows the width of the VAGON field; without an open recordset there is no
    // field to ask and 0 is passed.
    const int size = rs && rs->isOpen() ? rs->fieldInfo(rs->fieldIndex(QStringLiteral("VAGON"))).size : 0;
    if (!InputBox(value, QStringLiteral("Фильтр по номеру вагона"), QString(), QStringLiteral("Номер вагона"), size))
        return;
    m_wagonFilter = value.trimmed();
    InitData(false);
}

void TrainDocVagonsForm::mnuOpenTrainFromFilter_Click()
{
    // Both values are read before InitData, because the reload replaces the rows they come from.
    // The id then serves to find the same wagon in its own statement.
    const qint32 id = currentId();
    const qint32 docId = currentText(QStringLiteral("DOC_ID")).toInt();
    if (id == 0)
        return;
    ConfigClass::TrainDocId(docId);
    m_wagonFilter.clear();
    if (InitData(false))
        goToWagon(id);
}

// Drops the column filters together with the wagon number. The statement id in ConfigClass is not
// touched here.
void TrainDocVagonsForm::mnuCancelFilter_Click()
{
    m_wagonFilter.clear();
    m_filters.clear();
    InitData(false);
}

void TrainDocVagonsForm::cmdSelectAll_Click()
{
    mdlGrid::MarkAllRows(*m_grid, m_data);
}

// --- changes of wagons ---

QList<qint32> TrainDocVagonsForm::markedIds()
{
    QList<qint32> ids;
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen())
        return ids;
    const int index = rs->fieldIndex(QStringLiteral("ID"));
    for (const int bookmark : m_grid->SelBookmarks()) {
        // The grid keeps bookmarks, not row numbers. One that has no position in the present
        // recordset is skipped, so the result can be shorter than the selection.
        const int position = rs->positionOf(bookmark);
        if (position >= 0)
            ids << rs->valueAt(position, index).toInt();
    }
    return ids;
}

// Picks the wagons a change applies to. The question is asked only from two marks up; with fewer,
// the current row is taken, so one mark on wagon 5 with the cursor on wagon 7 changes 7. False
// means Cancel or no current wagon, and the caller must then change nothing.
bool TrainDocVagonsForm::rowsClause(QString &clause, QVariantList &ids)
{
    ids.clear();
    const QList<qint32> marked = markedIds();
    bool all = false;
    if (marked.size() >= 2) {
        const QVariant answer = GetOptionFromOptionsDialog(
            false, 2, QStringLiteral("Во всех отмеченных записях\tТолько в текущей записи"),
            QStringLiteral("Изменение сведений"), QString(), -1);
        // Answers are option indexes: 0 takes all marked wagons, 1 the current one, and a negative
        // value is Cancel.
        if (answer.toInt() < 0)
            return false;
        all = answer.toInt() == 0;
    }
    if (all) {
        for (const qint32 id : marked)
            ids << id;
    } else if (currentId() > 0) {
        ids << currentId();
    }
    if (ids.isEmpty())
        return false;
    // The clause is built from the count alone and the ids travel as bound values, so a caller
    // must pass them after the values of any placeholders standing before the clause.
    clause = QStringLiteral("ID IN ") + zavUtilitiesDB::BoundValueList(int(ids.size()));
    return true;
}

// The values must follow the order of the placeholders in the SET text, since the ids are appended
// behind them. A status change of three wagons binds five values: status, details and three ids.
// The SET text itself goes straight into the statement, so it may hold only column names fixed in
// code.
bool TrainDocVagonsForm::runUpdate(const QString &set, const QVariantList &setValues, const QString &context)
{
    QString clause;
    QVariantList ids;
    if (!rowsClause(clause, ids))
        return false;
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp)
        return false;
    const bool done = transp->execute(QStringLiteral("UPDATE TRAINS_VAG SET ") + set + QStringLiteral(", ModifiedDate = Now() WHERE ")
                                          + clause,
                                      setValues + ids);
    if (!done) {
        ErrorHandle::ShowPendingError(context);
        return false;
    }
    // The column is remembered across the reload so that the user can go on editing in the same
    // one.
    const int column = m_grid->Col();
    InitData(true);
    m_grid->setCol(column);
    m_grid->setFocus();
    return true;
}

void TrainDocVagonsForm::cmdChangeStatus_Click()
{
    if (!m_data.recordset || !m_data.recordset->hasCurrent())
        return;
    VagonStatusForm status(this);
    status.iStatus = qint16(currentText(QStringLiteral("VAGON_STATUS")).toInt());
    // The details are taken from the label, not from the recordset, so the label has to match the
    // current row.
    status.sDetails = m_statusDetails->text();
    status.ShowModal();
    if (status.OK)
        runUpdate(QStringLiteral("VAGON_STATUS = ?, VAGON_STATUS_DETAILS = ?"), {status.iStatus, status.sDetails},
                  QStringLiteral("ChangeStatus"));
    m_grid->setFocus();
}

void TrainDocVagonsForm::EditCurrentColumn()
{
    if (!m_data.recordset || !m_data.recordset->hasCurrent() || m_grid->Col() < 0)
        return;
    // Upper case makes the comparisons independent of how the grid spells the field. Columns not
    // named below have no editor, and F4 on them only returns the focus.
    const QString field = m_grid->Columns(m_grid->Col()).DataField().toUpper();
    if (field == QLatin1String("EXPEDITORNAME"))
        editExpeditor();
    else if (field == QLatin1String("TLG_NAME"))
        editTelegram();
    else if (field == QLatin1String("SRCCOUNTRYNAME") || field == QLatin1String("DSTCOUNTRYNAME"))
        editCountry(field);
    else if (field == QLatin1String("G442"))
        editWaybill();
    m_grid->setFocus();
}

void TrainDocVagonsForm::editExpeditor()
{
    NewFirmForm firms(this);
    firms.MainMode = 0;
    firms.ModeOptions = 32;
    firms.FirmID = currentText(QStringLiteral("EXPEDITORID")).toInt();
    firms.ShowModal();
    // The firm is stored only if the window is still in the mode it was opened in, not merely
    // closed with OK.
    if (firms.OK && firms.MainMode == 0)
        runUpdate(QStringLiteral("EXPEDITORID = ?"), {firms.FirmID}, QStringLiteral("Classif"));
}

void TrainDocVagonsForm::editTelegram()
{
    RailTlgForm telegrams(this);
    telegrams.TlgId = currentText(QStringLiteral("TLG_ID")).toInt();
    telegrams.ExpeditorId = currentText(QStringLiteral("EXPEDITORID")).toInt();
    telegrams.ShowModal();
    // Telegram and expeditor are written together, as the dialog is given both and both are read
    // back from it.
    if (telegrams.OK)
        runUpdate(QStringLiteral("TLG_ID = ?, EXPEDITORID = ?"), {telegrams.TlgId, telegrams.ExpeditorId},
                  QStringLiteral("Classif"));
}

void TrainDocVagonsForm::editCountry(const QString &field)
{
    if (!gReferenceDb)
        return;
    QStringList chosen {QString(), QString()};
    const int answer = mdlClassificatorCommon::SelectClassifValues(
        QStringLiteral("Страны"), gReferenceDb.get(), QStringLiteral("SELECT KOD, KRNAIM FROM [oksmt now] ORDER BY KRNAIM"),
        QStringLiteral("KOD;KRNAIM"), QStringLiteral("KRNAIM"), 2, chosen);
    if (answer != 1)
        return;
    // The first ten characters of the name column give the code column: SRCCOUNTRYNAME yields
    // SRCCOUNTRY, and DSTCOUNTRYNAME yields DSTCOUNTRY.
    const QString code = field.left(10);
    runUpdate(code + QStringLiteral(" = ?, ") + field + QStringLiteral(" = ?"), {chosen.at(0), chosen.at(1)},
              QStringLiteral("Classif"));
}

void TrainDocVagonsForm::editWaybill()
{
    Recordset *rs = m_data.recordset.get();
    const QString before = currentText(QStringLiteral("G442"));
    QString value = before;
    const int size = rs->fieldInfo(rs->fieldIndex(QStringLiteral("G442"))).size;
    // Cancel or an unchanged value ends here, before the user is asked which wagons to change.
    if (!InputBox(value, QStringLiteral("Ввод"), QString(), m_grid->Columns(m_grid->Col()).Caption(), size) || value == before)
        return;
    QString clause;
    QVariantList ids;
    if (!rowsClause(clause, ids))
        return;
    // The goods of every declaration of the wagons changed take the new waybill too.
    Database *transp = QENDeclarations::GetTranspDatabase();
    // DISTINCT makes a declaration shared by several wagons come up once.
    const auto declarations = Recordset::open(*transp,
                                              QStringLiteral("SELECT DISTINCT DKD_ID FROM TRAINS_VAG WHERE ") + clause
                                                  + QStringLiteral(" AND DKD_ID IS NOT NULL AND DKD_ID <> ''"),
                                              Recordset::Snapshot, ids);
    for (; declarations && !declarations->isEOF(); declarations->moveNext()) {
        const QString nd = declarations->value(0).toString();
        // A failure is reported with the declaration's number and the loop goes on, so the other
        // declarations and the wagons are still updated.
        if (gArchiveDb && !gArchiveDb->execute(QStringLiteral("UPDATE QENDOP SET G442 = ? WHERE ND = ?"), {value, nd}))
            ErrorHandle::ShowPendingError(QStringLiteral("при изменении в декларации ") + nd + QStringLiteral(" G442"));
    }
    // Clears what the archive loop may have left pending, so that an error shown below belongs to
    // the wagon update.
    PendingError::clear();
    if (!transp->execute(QStringLiteral("UPDATE TRAINS_VAG SET G442 = ?, ModifiedDate = Now() WHERE ") + clause,
                         QVariantList {value} + ids)) {
        ErrorHandle::ShowPendingError(QStringLiteral("Classif"));
        return;
    }
    const int column = m_grid->Col();
    InitData(true);
    m_grid->setCol(column);
}

// --- declarations ---

void TrainDocVagonsForm::cmdCreateDoc_Click()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || !rs->hasCurrent())
        return;
    const QList<qint32> marked = markedIds();
    // One declaration per wagon needs both the ticked box and at least two marks; otherwise all
    // the ids go into a single conversion.
    const bool several = m_perWagon->isChecked() && marked.size() > 1;
    QList<qint32> ids = marked.isEmpty() ? QList<qint32> {currentId()} : marked;
    bool anyDeclared = false;
    const int dkd = rs->fieldIndex(QStringLiteral("DKD_ID"));
    const int idIndex = rs->fieldIndex(QStringLiteral("ID"));
    bool sampleListed = false;
    // One pass over the whole list answers two questions: whether a chosen wagon already has a
    // declaration, and whether the sample declaration belongs to a listed wagon.
    for (int position = 0; position < rs->recordCount(); ++position) {
        const QString nd = rs->valueAt(position, dkd).toString().trimmed();
        sampleListed = sampleListed || (!m_sampleNd.isEmpty() && nd == m_sampleNd);
        if (!nd.isEmpty() && ids.contains(rs->valueAt(position, idIndex).toInt()))
            anyDeclared = true;
    }
    if (anyDeclared) {
        const QString question = marked.isEmpty()
            ? QStringLiteral("Для вагона уже имеется номер транзитной декларации. Создать другую декларацию вместо этой?")
            : QStringLiteral("Среди отмеченных вагонов есть уже имеющие номер транзитной декларации.\r\n")
                + (several ? QStringLiteral("Создавать другие декларации вместо этих?")
                           : QStringLiteral("Создавать другую декларацию вместо этих?"));
        if (MsgBox(question, MessageSeam::OkCancel | MessageSeam::Question | MessageSeam::DefaultButton2) != MessageSeam::OK)
            return;
    }
    const QString sample = m_perSample->isChecked() ? m_sampleNd : QString();
    // A sample not found in the list is taken to come from another train and needs its own
    // confirmation.
    if (!sample.isEmpty() && !sampleListed
        && MsgBox(QStringLiteral("Создать по образцу вагона из другого поезда?"),
                  MessageSeam::OkCancel | MessageSeam::Exclamation | MessageSeam::DefaultButton2)
            != MessageSeam::OK)
        return;
    if (!several) {
        // The window goes first, so that the new declaration opens in front.
        unload();
        hide();
        accept();
    }
    // Uses only ids and sample, both copied earlier, because the list may already be unloaded at
    // this point.
    mdlReadWrite::ConvertTRainDocToQen(ids, QString(), sample, several);
    PendingError::clear();
    // Only in this case is the window still open, and the reload brings in the changed wagon rows.
    if (several)
        InitData(true);
}

void TrainDocVagonsForm::cmdOpenDoc_Click()
{
    const QString nd = currentText(QStringLiteral("DKD_ID"));
    if (nd.isEmpty()) {
        MsgBox(kNoDeclaration, MessageSeam::Information);
        return;
    }
    hide();
    // Lets the hiding take effect on screen before the declaration is looked up and opened.
    QApplication::processEvents();
    const int journal = mdlButtons::GetDeclarationJournal(nd, true);
    DocumentHost *host = documentHost();
    if (journal != -1 && host) {
        host->OpenDocumentInJournal(journal, nd);
        // Success is judged by the declaration the host now holds, since the opening call's result
        // is not used. Only then is the list unloaded.
        if (host->ND() == nd) {
            unload();
            accept();
            return;
        }
    }
    // Reached when no journal or host was found or the host holds another document; the list is
    // still loaded, so the window simply returns.
    show();
}

void TrainDocVagonsForm::cmdWriteDoc_Click()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || !rs->hasCurrent())
        return;
    // With nothing marked, the current row gets a mark so that the loop below serves both cases;
    // the mark stays in the grid.
    if (m_grid->SelBookmarksCount() == 0)
        m_grid->SelBookmarksAdd(rs->bookmark());
    QStringList nds;
    bool missing = false;
    const int dkd = rs->fieldIndex(QStringLiteral("DKD_ID"));
    for (const int bookmark : m_grid->SelBookmarks()) {
        const QString nd = rs->valueAt(rs->positionOf(bookmark), dkd).toString().trimmed();
        if (nd.isEmpty())
            missing = true;
        else if (!nds.contains(nd))
            nds << nd;
    }
    // No number at all and some numbers missing give different messages, and both stop the
    // command. Marks with numbers A, none and A collect one number but still end at the second
    // message.
    if (nds.isEmpty()) {
        MsgBox(kNoDeclaration, MessageSeam::Information);
        return;
    }
    if (missing) {
        MsgBox(QStringLiteral("Не все отмеченные вагоны имеют номер транзитной декларации."), MessageSeam::Information);
        return;
    }
    TrainDeclarationWriter *writer = trainDeclarationWriter();
    DocumentHost *host = documentHost();
    if (!writer || !host)
        return;
    QList<QStringList> groups;
    QList<int> journals;
    // The two lists run in parallel: the journal at index i holds the declarations of group i.
    writer->GroupNdsByJournal(nds, groups, journals);
    const int before = host->DocId();
    bool first = true;
    for (int i = 0; i < groups.size(); ++i) {
        if (journals.at(i) == -1) {
            MsgBox(QStringLiteral("Не найдена транзитная декларация в архиве: ") + groups.at(i).join(QStringLiteral(", ")),
                   MessageSeam::Exclamation);
            continue;
        }
        // The host is switched to the group's journal before writing; its former journal is put
        // back after the loop, also when a write ends it early.
        host->setDocId(journals.at(i));
        // The flags tell whether an earlier group was written and whether more groups follow.
        // Three groups that are all found give false and true, then true and true, then true and
        // false. A group skipped above does not count as written.
        if (!writer->WriteToDisk(groups.at(i), !first, i + 1 < groups.size()))
            break;
        first = false;
    }
    if (host->DocId() != before)
        host->setDocId(before);
}
