/*
 * Shows a modal dialog with a journal of documents in a grid and hands back the rows the user
 * picks. PurposeOfSelection and nTypeArcDoc decide which database is opened, which SQL is run and
 * which field is the key, so they must be set before the window is first shown. The first
 * showEvent runs Load, which calls InitData to open the recordset in m_data and to dress the grid;
 * refreshes and journal switches run InitData again. AcceptChoice fills Choice, SelectedND and
 * m_bookmarks and keeps a clone of the recordset, from which SelectedValues still reads after the
 * dialog has closed.
 */
#include "archive/chooser/ChoiceDocForm.h"

#include "archive/chooser/ChoiceDocFormSelection.h"
#include "reference/classifiers/ClfCardControl.h"
#include "archive/disk/mdlReadWriteDiskSets.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsUnboundColumnFetch.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "shell/settings/LetterSettings.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesLastDocument.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

bool gSyncExternalArc = false;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

using WaitCursor = GridWaitCursor;

} // namespace

ChoiceDocForm::ChoiceDocForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(s("ChoiceDocForm"));
    setModal(true);
    buildWindow();
}

ChoiceDocForm::~ChoiceDocForm()
{
    // The recordsets go first, while the database they were opened on still exists: members are
    // destroyed only after this body. The two helpers are held by plain pointers and so are
    // deleted by hand.
    m_keptRecordset.reset();
    m_data.recordset.reset();
    delete m_gridHelper;
    delete m_unbound;
}

// These purposes list rows of TRANSP.db instead of an archive, and their rows are keyed by DOC_ID
// instead of ND.
bool ChoiceDocForm::IsListPurpose(int purpose)
{
    return purpose == PurposeFromLetter || purpose == PurposeFromSmgs || purpose == PurposeFromCmr ||
           purpose == PurposeFromAirWaybill || purpose == PurposeFromTrain;
}

QWidget *ChoiceDocForm::toolStrip(int index) const
{
    return index >= 0 && index < m_strips.size() ? m_strips[index] : nullptr;
}

// The position counts from zero and is shown from one: 4, 120, 2 gives "Запись 5 : Всего 120 :
// Отмечено 2". The marked part is left out when nothing is marked.
QString ChoiceDocForm::RecordCounterText(int position, int count, int marked)
{
    if (count <= 0)
        return s("Нет записей");
    QString text = s("Запись %1 : Всего %2").arg(position + 1).arg(count);
    if (marked > 0)
        text += s(" : Отмечено %1").arg(marked);
    return text;
}

// --- loading ---

void ChoiceDocForm::Load()
{
    // A window can be shown more than once; only the first time loads.
    if (m_loadRan)
        return;
    m_loadRan = true;
    WaitCursor wait;
    // While this is set, the handlers of the journal options and of the templates box return at
    // once, so that setting up the controls does not start a second load.
    m_loading = true;
    m_bookmarks.clear();
    FileTitle.clear();
    FileExtention.clear();
    // Comes first because it sets oDocId, under which the grid layout and the window placement are
    // stored.
    SetJournalKind(nTypeArcDoc);
    InitTools();
    InitData(false);
    InitServiceMenu(); // the external archive's notice asks the journal's archive, open now
    restoreWindowPlacement();
    m_loading = false;
    refreshIndicators();
}

void ChoiceDocForm::SetJournalKind(int kind)
{
    // A TIR destination is always chosen from the one journal, whatever kind was asked for;
    // otherwise -1 stands for the kind of the main form's document.
    if (PurposeOfSelection == PurposeTirDestination)
        kind = gcTir6;
    else if (kind == -1)
        kind = Utilities::MainFormDocId();
    nTypeArcDoc = kind;
    // nTypeArcDoc selects the tables, oDocId the look: columns, saved layout and placement go by
    // the latter.
    oDocId = DisplayKind(PurposeOfSelection, kind);
    checkJournalOption(kind);
}

void ChoiceDocForm::checkJournalOption(int kind)
{
    for (QRadioButton *option : std::as_const(m_journalOptions)) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked by itself.
        // With the exclusiveness off for a moment, a kind that has no button leaves all of them
        // unchecked.
        option->setAutoExclusive(false);
        option->setChecked(option == m_journalOptions.value(kind));
        option->setAutoExclusive(true);
    }
}

QString ChoiceDocForm::journalDatabasePath() const
{
    switch (PurposeOfSelection) {
    case PurposeFromVrkDecl:
    case PurposeFromVrkTransit:
    case PurposeFromVrkTir: return Utilities::VrkDatabasePath();
    case PurposeReadExternal: return Utilities::ExternalArchivePath();
    default:
        // Everything not named above and not a list falls to the working archive. That includes
        // reading from disk, for which InitData does not open this path.
        if (IsListPurpose(PurposeOfSelection))
            return zavUtilities::EnsureTrailingBackslash(AppDatabases::transpFolder()) + s("TRANSP.db");
        return Utilities::WorkingArchivePath();
    }
}

bool ChoiceDocForm::externalNumberSwitch(const QString &databasePath) const
{
    Database external;
    const QString file = Database::resolveFile(databasePath);
    if (!external.open(file, Database::Options {true, false, false})) {
        PendingError::clear();
        return true; // a failed test counts as present
    }
    const QString header = Utilities::DocumentTableName(nTypeArcDoc, false);
    // The column looked for is "External" plus the kind's key field, such as ExternalND for ND. An
    // external archive without it has to be queried without that column.
    const QString column = s("External") + Utilities::KeyFieldName(nTypeArcDoc);
    for (const DbTypes::FieldInfo &field : external.columns(header))
        if (field.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// With KeepSource the last SQL and the chosen file are used again; without it they are worked out
// anew from the purpose and the kind. Returns whether a journal is open. Previous rows, marks and
// kept clone are gone in either case.
bool ChoiceDocForm::InitData(bool KeepSource)
{
    WaitCursor wait;
    m_grid->hide();
    // Both recordsets are released before openJournal may replace the database they belong to.
    m_keptRecordset.reset();
    m_data.recordset.reset();
    // The new recordset has to be counted again.
    m_countKnown = false;
    makeGrid();
    if (!KeepSource) {
        FileTitle.clear();
        FileExtention.clear();
        DataBaseName.clear();
        m_sql.clear();
    }
    const QString path = journalDatabasePath();
    // Kept SQL may still be empty, for instance after a load that never built one, and is then
    // built as well.
    if (!KeepSource || m_sql.isEmpty()) {
        m_statusJoin = false;
        if (PurposeOfSelection == PurposeReadDisk) {
            // listed from the chosen file below
        } else if (PurposeOfSelection == PurposeFromLetter) {
            m_sql = LetterListSql(m_chkTrainFilter->isChecked(), m_chkUnprocessedLetters->isChecked(),
                                  AppDatabases::workPlace());
        } else if (const QString list = ListSqlOfPurpose(PurposeOfSelection); !list.isEmpty()) {
            m_sql = list;
        } else {
            JournalQuery query;
            query.kind = nTypeArcDoc;
            query.purpose = PurposeOfSelection;
            // The archive is probed for the extra column only for this purpose, since the probe
            // opens the file an additional time.
            query.withExternal = PurposeOfSelection == PurposeReadExternal && externalNumberSwitch(path);
            query.onlyTemplates = PurposeOfSelection == PurposeSample && gOnlyTemplates;
            query.allowMail = gAllowMail;
            query.shipName = nTypeArcDoc == gcPril8 && !Utilities::IsVersionAtLeast450();
            m_sql = BuildJournalSql(query, &m_statusJoin);
        }
    }
    if (PurposeOfSelection == PurposeReadDisk)
        m_loaded = listDiskFile(KeepSource);
    else
        m_loaded = !m_sql.isEmpty() && openJournal(path, m_sql);
    if (m_loaded) {
        DataBaseName = PurposeOfSelection == PurposeReadDisk ? m_diskFolder : path;
        // The order matters: InitView restores widths and order onto columns that must already be
        // there, and the start row is looked up after the sort because it is a row number in the
        // order then shown.
        addFieldColumns();
        m_grid->setDataSource(&m_data);
        InitView();
        mdlGrid::SortGrid(true, nullptr, m_data, *m_grid, QString::number(oDocId), true);
        positionAfterLoad();
        InitCard();
    } else {
        // An empty DataBaseName marks the failed load; SwitchJournal goes by it.
        DataBaseName.clear();
        FileTitle.clear();
    }
    m_grid->show();
    FillAddInfoList();
    refreshIndicators();
    return m_loaded;
}

// Opens the database and the rows into m_data. An external archive is opened directly, so that a
// failure gives the advice to update its structure; the others go through the shared helpers. On
// failure no recordset is left behind.
bool ChoiceDocForm::openJournal(const QString &databasePath, const QString &sql)
{
    const bool external = PurposeOfSelection == PurposeReadExternal;
    const QString file = Database::resolveFile(databasePath);
    bool opened = false;
    if (external) {
        m_db = std::make_unique<Database>();
        opened = m_db->open(file, Database::Options {});
        if (opened) {
            m_data.recordset = Recordset::open(*m_db, sql, Recordset::Dynaset);
            opened = m_data.recordset && m_data.recordset->isOpen();
        }
        if (!opened) {
            PendingError::clear();
            MsgBox(s("Ошибка при попытке открытия внешнего архива.\r\nОбновите его структуру"),
                   MessageSeam::Exclamation);
        }
    } else {
        opened = zavUtilitiesDB::OpenDatabaseSafe(m_db, file, false, false, s("InitData")) &&
                 zavUtilitiesDB::OpenRecordsetSafe(*m_db, m_data.recordset, sql, s("InitData"));
    }
    if (!opened) {
        m_data.recordset.reset();
        return false;
    }
    // A plain pointer into m_db, so m_data may be used only as long as that database is kept.
    m_data.database = m_db.get();
    m_data.recordSource = sql;
    return true;
}

// When the journal shows the same kind as the main form, the start is the document open there,
// else the last one used of that kind.
QString ChoiceDocForm::GetStartND() const
{
    if (nTypeArcDoc == Utilities::MainFormDocId())
        return Utilities::CurrentND().toString();
    return Utilities::GetLastNd(nTypeArcDoc);
}

void ChoiceDocForm::positionAfterLoad()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || rs->isEmpty())
        return;
    rs->moveFirst();
    QString field;
    QString key;
    switch (PurposeOfSelection) {
    case PurposeOpen:
    case PurposeWriteDisk:
    case PurposeSample:
    case PurposeWriteExternal:
    case PurposeChooseReceivers:
        field = s("ND"), key = GetStartND();
        break;
    case PurposeReadExternal:
        field = MayPrefixedFieldName(s("ExternalND"), rs->fieldNames()), key = GetStartND();
        break;
    case PurposeFromLetter:
        field = s("FILENAME");
        // The registry keeps the file name of the letter converted last, so the list opens where
        // the work was left.
        key = Registry()
                  .GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(s("MAIN\\LETTER")),
                                    s("Последнее преобразованное в ВТТ письмо"), QString())
                  .trimmed();
        showLetterTrain();
        break;
    case PurposeFromTrain:
        // The first number already in SelectedND is found again and, further below, marked, so an
        // earlier choice of train shows as selected.
        if (!SelectedND.isEmpty())
            field = s("DOC_ID"), key = SelectedND.first();
        break;
    default:
        break;
    }
    // Purposes without a start row leave the key empty, and the first row stays current.
    const int position = key.isEmpty() ? -1 : positionOfKey(*rs, field, key);
    if (position >= 0) {
        rs->setAbsolutePosition(position);
        if (PurposeOfSelection == PurposeFromTrain)
            m_grid->SelBookmarksAdd(rs->bookmark());
    }
    m_grid->followRecordset();
}

// The number of the first row whose field equals the key, ignoring case; -1 when the field is
// missing or no row matches. The current row does not move, as the values are read by position.
int ChoiceDocForm::positionOfKey(const Recordset &rs, const QString &field, const QString &key)
{
    // A scan of the rows read: the journal is a join, which no index of the
    // database serves once it is read.
    const int index = rs.fieldIndex(field);
    if (index < 0)
        return -1;
    for (int position = 0;; ++position) {
        const QVariant value = rs.valueAt(position, index); // unset past the last row
        if (!value.isValid())
            return -1;
        if (value.toString().compare(key, Qt::CaseInsensitive) == 0)
            return position;
    }
}

void ChoiceDocForm::InitView()
{
    InitUnboundColumns();
    SetVisible(0);
    // The default order is set before a saved layout is restored, so that the user's own order
    // wins.
    putStatusColumnsLast();
    if (mdlGrid::HasSavedGridLayout(*m_grid, QString::number(oDocId))) // else the default order stays
        mdlGrid::RestoreGridLayout(*m_grid, QString::number(oDocId));
    mdlGrid::SetColumnsWrapText(*m_grid);
}

void ChoiceDocForm::InitCard()
{
    m_card->setParentGrid(m_grid);
    m_card->setParentData(&m_data);
    m_card->InitVertSplitter(true, true, {m_grid});
    m_card->InitLayout(true, QString::number(oDocId), true);
}

void ChoiceDocForm::SetVisible(int docId)
{
    // A negative docId leaves the columns as they are, except in the train list, which is always
    // set up anew.
    if (docId >= 0 || PurposeOfSelection == PurposeFromTrain)
        SetupGridColumns();
    refreshIndicators();
}

void ChoiceDocForm::OnFilterChange()
{
    SetVisible(oDocId);
}

void ChoiceDocForm::CancelFilter()
{
    // Running the kept SQL again gives the unfiltered rows.
    InitData(true);
}

void ChoiceDocForm::ChoiceDataRefresh(bool NoPreservingND)
{
    WaitCursor wait;
    QString nd;
    Recordset *rs = m_data.recordset.get();
    // The number must be read now, because InitData drops this recordset.
    if (!NoPreservingND && rs && rs->hasCurrent() && rs->hasField(s("ND")))
        nd = rs->value(s("ND")).toString();
    InitData(false);
    // The old pointer is dead after the reload and has to be fetched again.
    rs = m_data.recordset.get();
    if (nd.isEmpty() || !rs || rs->isEmpty())
        return;
    const int position = positionOfKey(*rs, s("ND"), nd);
    // When the document is no longer listed, the row chosen by InitData stays current.
    if (position >= 0)
        rs->setAbsolutePosition(position);
    m_grid->followRecordset();
    refreshIndicators();
}

// --- indicators ---

void ChoiceDocForm::refreshIndicators()
{
    refreshRecordCounter();
    refreshStatusButton();
    RefreshLetterStatus();
    InitAddData();
    m_card->Refresh();
}

void ChoiceDocForm::refreshRecordCounter()
{
    const Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || rs->isEmpty()) {
        m_lblRecCount->setText(RecordCounterText(0, 0, 0));
        return;
    }
    // The first call on a partly read journal shows only the row number and puts the full count
    // off. m_countPending keeps further calls from starting another timer, and m_countKnown lets
    // the delayed call pass this branch.
    if (!rs->isFullyRead() && !m_countKnown && !m_countPending) {
        // Counting a long journal takes a while: the first page shows first, the count right after.
        m_countPending = true;
        m_lblRecCount->setText(s("Запись %1").arg(std::max(0, rs->absolutePosition()) + 1));
        // A timer of 0 ms fires once the event loop runs again, after the first rows could be
        // painted. Given this as its context, Qt drops the call if the dialog is destroyed before.
        QTimer::singleShot(0, this, [this] {
            m_countPending = false;
            m_countKnown = true;
            refreshRecordCounter();
        });
        return;
    }
    if (m_countPending)
        return;
    m_lblRecCount->setText(RecordCounterText(std::max(0, rs->absolutePosition()), rs->recordCount(),
                                             m_grid->SelBookmarksCount()));
}

void ChoiceDocForm::refreshStatusButton()
{
    Recordset *rs = m_data.recordset.get();
    const bool rows = rs && rs->isOpen() && !rs->isEmpty();
    m_cmdStatus->setEnabled(rows);
    // Lists without the IsTemplate field, and rows where it is null, leave the button's caption
    // alone.
    if (!rows || !rs->hasCurrent() || !rs->hasField(s("IsTemplate")))
        return;
    const QVariant flag = rs->value(s("IsTemplate"));
    if (!flag.isNull())
        m_cmdStatus->setText(flag.toBool() ? s("Шаблон") : s("Декларация"));
}

// --- choosing ---

QString ChoiceDocForm::rowKeyField() const
{
    if (IsListPurpose(PurposeOfSelection))
        return s("DOC_ID");
    if (PurposeOfSelection == PurposeReadDisk)
        return DiskKeyField(oDocId);
    return s("ND");
}

// Needs an open recordset with a current row, which AcceptChoice checks beforehand. An empty
// result means that there is no usable key; for a disk file the reason has then been shown to the
// user.
QString ChoiceDocForm::currentKeyValue() const
{
    Recordset *rs = m_data.recordset.get();
    if (IsListPurpose(PurposeOfSelection)) {
        // A list gives the field behind its first grid column, not the field named by rowKeyField.
        const QString first = m_grid->ColumnCount() > 0 ? m_grid->recordModel()->dataField(0) : QString();
        return first.isEmpty() ? QString() : rs->value(first).toString();
    }
    const QString key = rowKeyField();
    if (PurposeOfSelection == PurposeReadDisk) {
        if (key.isEmpty()) {
            MsgBox(s("Не распознан тип файла"), MessageSeam::Exclamation);
            return {};
        }
        if (!rs->hasField(key)) {
            MsgBox(s("Нет ключевого поля ") + key, MessageSeam::Exclamation);
            return {};
        }
        const QString value = rs->value(key).toString();
        if (value.isEmpty())
            MsgBox(s("Не заполнено ключевое значение поля ") + key, MessageSeam::Exclamation);
        return value;
    }
    return rs->value(key).toString();
}

void ChoiceDocForm::AcceptChoice()
{
    // An edit still open in the grid is written first, so that the check of the blank numbers and
    // the collected rows see the new value.
    if (m_grid->EditActive() || m_grid->DataChanged())
        m_grid->Update();
    if (!CheckSelectionAllowed())
        return;
    {
        WaitCursor wait;
        Recordset *rs = m_data.recordset.get();
        if (rs && rs->isOpen() && !rs->isEmpty() && rs->hasCurrent()) {
            const QString key = currentKeyValue();
            // Reports what went wrong while the key was read before the result is used.
            ErrorHandle::ShowPendingError();
            if (!key.isEmpty()) {
                Choice = key;
                CollectSelectedND();
            }
        }
    }
    done(QDialog::Accepted);
}

bool ChoiceDocForm::CheckSelectionAllowed()
{
    // The rule holds only with the setting on, when writing to disk, and for a transit declaration
    // in the main form; every other choice passes.
    if (!gNoWriteWithoutBlankNo || PurposeOfSelection != PurposeWriteDisk ||
        !IsTransitDeclarationKind(Utilities::MainFormDocId()))
        return true;
    if (CheckBlankNumbers())
        return true;
    MsgBox(s("Требуется заполнить номер бланка декларации перед записью."), MessageSeam::Exclamation);
    return false;
}

// Looks at the marked rows or, with none marked, at the current one. At the first row without a
// number the cell is opened for typing and false is returned, which keeps the dialog open. A
// journal without the N_BLANK field or without rows passes.
bool ChoiceDocForm::CheckBlankNumbers()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || !rs->hasField(s("N_BLANK")) || rs->isEmpty())
        return true;
    const int field = rs->fieldIndex(s("N_BLANK"));
    QList<int> rows = m_grid->SelBookmarks();
    const bool marked = !rows.isEmpty();
    if (!marked && rs->hasCurrent())
        rows << rs->bookmark();
    for (int bookmark : std::as_const(rows)) {
        const int position = rs->positionOf(bookmark);
        // A mark whose row is no longer found is skipped, and a number of spaces only counts as
        // missing.
        if (position < 0 || !rs->valueAt(position, field).toString().trimmed().isEmpty())
            continue;
        // An unmarked row is the current one already and needs no move.
        if (marked) {
            rs->setBookmark(bookmark);
            m_grid->followRecordset();
        }
        for (int column = 0; column < m_grid->ColumnCount(); ++column)
            if (m_grid->recordModel()->dataField(column).compare(s("N_BLANK"), Qt::CaseInsensitive) == 0)
                m_grid->setCol(column);
        m_grid->setFocus();
        m_grid->edit(m_grid->currentIndex());
        return false;
    }
    return true;
}

// Marks win over the current row. Repeated keys are listed once in SelectedND while each mark
// keeps its bookmark: marks on 7, 7 and 9 give two numbers but three bookmarks, so the two lists
// must not be paired by index.
void ChoiceDocForm::CollectSelectedND()
{
    SelectedND.clear();
    m_bookmarks.clear();
    Recordset *rs = m_data.recordset.get();
    if (!rs)
        return;
    const QString key = rowKeyField();
    const int field = rs->fieldIndex(key);
    const QList<int> marks = m_grid->SelBookmarks();
    if (!marks.isEmpty()) {
        for (int bookmark : marks) {
            m_bookmarks << bookmark;
            const int position = rs->positionOf(bookmark);
            const QString text = field >= 0 && position >= 0 ? rs->valueAt(position, field).toString() : QString();
            if (!text.isEmpty() && !SelectedND.contains(text))
                SelectedND << text;
        }
    } else if (!Choice.isEmpty()) {
        SelectedND << Choice;
        m_bookmarks << rs->bookmark();
    }
    // The clone belongs to the bookmarks just collected; SelectedValues looks them up in it,
    // independent of where the grid's recordset moves.
    m_keptRecordset = rs->clone();
    ChoiceDocFormSelection::setLastSelectedNds(SelectedND);
}

// One map per bookmark, in the order of the marks; no names means all fields. A row that is not
// found still adds an empty map, so the result keeps step with m_bookmarks. Unknown fields are
// left out, and the keys take the recordset's own spelling.
QList<QVariantMap> ChoiceDocForm::SelectedValues(const QStringList &FieldNames) const
{
    QList<QVariantMap> rows;
    if (!m_keptRecordset)
        return rows;
    const QStringList names = FieldNames.isEmpty() ? m_keptRecordset->fieldNames() : FieldNames;
    for (int bookmark : m_bookmarks) {
        const int position = m_keptRecordset->positionOf(bookmark);
        QVariantMap row;
        for (const QString &name : names) {
            const int index = m_keptRecordset->fieldIndex(name);
            if (index >= 0 && position >= 0)
                row.insert(m_keptRecordset->fieldInfo(index).name, m_keptRecordset->valueAt(position, index));
        }
        rows << row;
    }
    return rows;
}

void ChoiceDocForm::CancelChoice()
{
    SelectedND.clear();
    Choice.clear();
    done(QDialog::Rejected);
}

void ChoiceDocForm::SelectAllRows()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen())
        return;
    // The marking walks through a clone, so the current row of the dialog stays where it is.
    std::unique_ptr<Recordset> clone = rs->clone();
    mdlGrid::SelAllGridRows(*m_grid, *clone);
    refreshRecordCounter();
}

void ChoiceDocForm::ToggleTemplateStatus()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || rs->isEmpty() || !rs->hasCurrent() || !m_db)
        return;
    const QString table = Utilities::DocumentTableName(nTypeArcDoc, false);
    if (!table.isEmpty() && rs->hasField(s("ND")))
        if (!m_db->execute(s("UPDATE ") + table + s(" SET IsTemplate = NOT(IsTemplate) WHERE ND = ?"),
                           {rs->value(s("ND"))}))
            PendingError::clear();
    ChoiceDataRefresh();
}

void ChoiceDocForm::onOnlyTemplatesToggled(bool checked)
{
    // Keeps the box's setup during loading from saving the options and loading again.
    if (m_loading || !m_loadRan)
        return;
    gOnlyTemplates = checked;
    Utilities::SaveOptions();
    ChoiceDataRefresh();
}

void ChoiceDocForm::SwitchJournal(int kind)
{
    if (m_loading)
        return;
    nTypeArcDoc = kind;
    checkJournalOption(kind);
    InitData(false);
    // The service menu depends on an open journal archive, so it is left alone after a failed
    // load.
    if (!DataBaseName.isEmpty())
        InitServiceMenu();
    ErrorHandle::ShowPendingError(s("DecodeDocSelector"));
}

void ChoiceDocForm::ShowModal()
{
    DialogSeam::Answerers<ChoiceDocForm>::run(*this);
}

// --- window events ---

void ChoiceDocForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Load();
    if (!m_loaded) {
        // The dialog is being shown at this moment; closing it waits until this event is over.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    raise();
    activateWindow();
}

void ChoiceDocForm::keyPressEvent(QKeyEvent *event)
{
    // The first Escape only gives up the edit and the unsaved row; with nothing being edited it
    // reaches QDialog, which closes the window.
    if (event->key() == Qt::Key_Escape && m_grid && (m_grid->EditActive() || m_grid->DataChanged())) {
        m_grid->setEditActive(false);
        m_grid->recordModel()->discardRow();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's accept and reject both end here, so the placement is saved however the dialog closes.
void ChoiceDocForm::done(int result)
{
    {
        RegistryStore::Batch batch; // the placement and the layout in one write of the settings
        saveWindowPlacement();
        // After a failed load the grid has no proper columns, and saving them would overwrite the
        // user's layout.
        if (m_loaded)
            mdlGrid::SaveGridLayout(*m_grid, QString::number(oDocId));
    }
    QDialog::done(result);
}

QString ChoiceDocForm::placementKey() const
{
    // Each display kind remembers a placement of its own.
    return mdlFormUtilities::GridSettingsRegistryPath(s("ChoiceDocForm"), QString::number(oDocId));
}

void ChoiceDocForm::saveWindowPlacement()
{
    // Before Load has run, oDocId is not settled and the key would name the wrong place.
    if (m_loadRan)
        mdlFormUtilities::SaveFormPlacement(this, placementKey());
}

void ChoiceDocForm::restoreWindowPlacement()
{
    mdlFormUtilities::RestoreFormPlacement(this, placementKey());
}
