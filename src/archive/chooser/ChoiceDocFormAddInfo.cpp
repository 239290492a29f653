// The additional-information panel beside the journal grid (detail rows of the
// current row: a waybill's wagons, stations and goods; a transfer statement's
// wagons) and the status of the current letter.

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/disk/mdlReadWriteConverters.h"

#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBColumn.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Decodes the literals explicitly as UTF-8, because the captions and registry value names below
// hold Cyrillic text.
QString s(const char *text) { return QString::fromUtf8(text); }

// Builds a detail query for one column, leaving out Null and blank values. The text goes on with
// AND right after [CRITERIA], so it is valid SQL only once AddInfoSql has put a WHERE with at
// least one condition there. For SMGS_VAGONS and VAGON it reads "SELECT DISTINCTROW VAGON FROM
// SMGS_VAGONS [CRITERIA] AND (VAGON IS NOT NULL) AND VAGON<>'' ORDER BY ID".
QString notEmptyDetail(const char *table, const char *field)
{
    return s("SELECT DISTINCTROW ") + s(field) + s(" FROM ") + s(table) + s(" [CRITERIA] AND (") + s(field)
        + s(" IS NOT NULL) AND ") + s(field) + s("<>'' ORDER BY ID");
}

} // namespace

QList<ChoiceDocForm::AddInfoItem> ChoiceDocForm::AddInfoItemsOfPurpose(int purpose)
{
    // The order within a link matters: first the field of the journal row, then the field of the
    // detail table. Here the letter's SMGS_ID is matched with DOC_ID of the SMGS tables.
    const QList<QPair<QString, QString>> waybill {{s("SMGS_ID"), s("DOC_ID")}};
    switch (purpose) {
    case PurposeFromLetter:
        return {{s("Вагоны по СМГС"), notEmptyDetail("SMGS_VAGONS", "VAGON"), waybill},
                {s("Пограничные станции"), notEmptyDetail("SMGS_STATIONS", "G07NAME"), waybill},
                {s("Товары по СМГС"), notEmptyDetail("SMGS_CARGO", "G11"), waybill}};
    case PurposeFromTrain:
        return {{s("Вагоны"), s("SELECT DISTINCTROW VAGON FROM TRAINS_VAG [CRITERIA] ORDER BY ID ASC"),
                 {{s("DOC_ID"), s("DOC_ID")}}}};
    default:
        return {};
    }
}

QString ChoiceDocForm::AddInfoSql(const AddInfoItem &item, const Recordset &row)
{
    static const QRegularExpression placeholder(QStringLiteral("\\[CRITERIA\\]"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString sql = item.sql;
    // A text without the placeholder goes out unchanged, and its links are then ignored.
    if (!sql.contains(placeholder))
        return sql;
    QString where;
    for (const auto &[journalField, detailField] : item.links) {
        if (detailField.isEmpty())
            continue;
        const int index = row.fieldIndex(journalField);
        // A link field that the journal lacks is handled as a Null text value, so it does not stop
        // the query from being built.
        const int type = index >= 0 ? row.fieldInfo(index).type : DbTypes::Text;
        const QVariant value = zavUtilitiesDB::GetFieldValue2(index >= 0 ? row.value(index) : QVariant(), type);
        zavUtilitiesDB::AddFieldCondition(where, s("AND"), detailField, type, value);
    }
    // No link gives no condition: the detail rows of no journal row.
    if (where.isEmpty())
        where = zavUtilitiesDB::MakeFalseCondition();
    // The spaces around the condition keep it apart from the SQL on both sides; the queries of
    // notEmptyDetail go on with AND there. The replacement works on a local copy, so the item
    // keeps its placeholder for the next row.
    return sql.replace(placeholder, s(" WHERE ") + where + s(" "));
}

QString ChoiceDocForm::LetterStatusText(const QVariant &code)
{
    // Null must be caught before the conversion: toInt() would turn it into 0, and a letter
    // without a status would read as "Не обработано".
    if (!code.isValid() || code.isNull())
        return QString();
    switch (code.toInt()) {
    case 0: return s("Не обработано");
    case 1: return s("Послан запрос");
    case 2: return s("Обработано");
    case -1: return s("Статус не определен");
    default: return QString();
    }
}

// Needs the splitter, the train label with its parent's layout, and both letter filter boxes to
// exist already. The panel stays hidden until FillAddInfoList finds items for the purpose.
void ChoiceDocForm::buildAddInfoPanel()
{
    m_addInfoPanel = new QWidget(m_gridArea);
    m_addInfoPanel->setObjectName(s("picAddInfo"));
    auto *layout = new QVBoxLayout(m_addInfoPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_cboAddInfo = new QComboBox(m_addInfoPanel);
    m_cboAddInfo->setObjectName(s("cboAddInfo"));
    m_addInfoGrid = new TDBGrid(m_addInfoPanel);
    m_addInfoGrid->setObjectName(s("tdbgAddInfo"));
    m_addInfoGrid->setAllowUpdate(false);
    m_addInfoGrid->setAllowAddNew(false);
    layout->addWidget(m_cboAddInfo);
    layout->addWidget(m_addInfoGrid, 1);
    m_gridArea->addWidget(m_addInfoPanel);
    m_addInfoPanel->hide();
    connect(m_cboAddInfo, &QComboBox::currentIndexChanged, this, [this] { InitAddData(); });
    connect(m_gridArea, &QSplitter::splitterMoved, this, [this] { fitAddInfoColumns(); });

    m_lblLetterStatus = new QLabel(m_lblTrain->parentWidget());
    m_lblLetterStatus->setObjectName(s("lblLetterStatus"));
    m_lblLetterStatus->setToolTip(s("Статус письма"));
    m_lblTrain->parentWidget()->layout()->addWidget(m_lblLetterStatus);
    for (QCheckBox *box : {m_chkTrainFilter, m_chkUnprocessedLetters})
        connect(box, &QCheckBox::toggled, this, [this] {
            // toggled also fires when code sets a box, so changes made while m_loading is set are
            // not written to the registry.
            if (!m_loading)
                storeLetterFilters();
        });
}

// A click on a letter filter keeps its state for the next time.
void ChoiceDocForm::storeLetterFilters()
{
    const QString key = mdlRegistry::GetProgramKeyPath(s("MAIN\\LETTER"));
    Registry().PutBoolean(HKEY_CURRENT_USER, key, s("Фильтр по натурному листу"), m_chkTrainFilter->isChecked());
    Registry().PutBoolean(HKEY_CURRENT_USER, key, s("Показывать только необработанные письма"),
                          m_chkUnprocessedLetters->isChecked());
}

void ChoiceDocForm::FillAddInfoList()
{
    m_addInfoItems = AddInfoItemsOfPurpose(PurposeOfSelection);
    {
        // Clearing and filling the list changes its current index, which would run InitAddData
        // against a half-filled list. The block ends with this scope.
        const QSignalBlocker block(m_cboAddInfo);
        m_cboAddInfo->clear();
        // The stored number is the item's position plus one. An empty list yields 0 from
        // currentData(), which InitAddData takes as no item.
        for (int i = 0; i < m_addInfoItems.size(); ++i)
            m_cboAddInfo->addItem(m_addInfoItems.at(i).name, i + 1);
    }
    m_addInfoPanel->setVisible(!m_addInfoItems.isEmpty());
    if (m_addInfoItems.isEmpty())
        return;
    m_cboAddInfo->setCurrentIndex(0);
    // Called directly because the first added entry has already become current while signals were
    // blocked, so setCurrentIndex(0) changes nothing and emits nothing.
    InitAddData();
}

// Reopens the detail rows for the current journal row and the chosen item. On success the grid
// widget itself is replaced, so a pointer got earlier from addInfoGrid() must not be kept across
// this call.
void ChoiceDocForm::InitAddData()
{
    if (!m_addInfoGrid)
        return;
    const int item = m_cboAddInfo->currentData().toInt();
    Recordset *journal = m_data.recordset.get();
    const bool show = !m_addInfoItems.isEmpty() && m_loaded && journal && journal->hasCurrent() && item >= 1
        && item <= m_addInfoItems.size();
    // The grid is detached first, so that it does not refer to the recordset destroyed on the next
    // line.
    m_addInfoGrid->setDataSource(nullptr);
    m_addInfoData.recordset.reset();
    m_addInfoGrid->setVisible(show);
    if (!show || !m_db)
        return;
    const QString sql = AddInfoSql(m_addInfoItems.at(item - 1), *journal);
    m_addInfoData.database = m_db.get();
    if (!zavUtilitiesDB::OpenRecordsetSafe(*m_db, m_addInfoData.recordset, sql, s("InitAddData"), false,
                                           Recordset::Snapshot)) {
        m_addInfoGrid->hide();
        return;
    }
    // The panel's columns are the item's: the grid is bound anew with them.
    auto *grid = new TDBGrid(m_addInfoPanel);
    grid->setObjectName(s("tdbgAddInfo"));
    grid->setAllowUpdate(false);
    grid->setAllowAddNew(false);
    for (const QString &field : m_addInfoData.recordset->fieldNames())
        grid->addColumn(field, field);
    m_addInfoPanel->layout()->replaceWidget(m_addInfoGrid, grid);
    delete m_addInfoGrid;
    m_addInfoGrid = grid;
    m_addInfoGrid->setDataSource(&m_addInfoData);
    m_addInfoGrid->show();
    // Comes after show(), since the fitting skips a hidden grid.
    fitAddInfoColumns();
}

// Equal widths: the panel's width less a margin for the scroll bar, divided by the columns.
void ChoiceDocForm::fitAddInfoColumns()
{
    // The column count is tested here because it is the divisor below.
    if (!m_addInfoGrid || !m_addInfoGrid->isVisibleTo(this) || m_addInfoGrid->ColumnCount() == 0)
        return;
    // If the margin comes to 17 pixels, a grid 317 pixels wide with 2 columns gives each 150.
    // Integer division drops any remainder.
    const int width = (m_addInfoGrid->width() - Twips::toPixels(250)) / m_addInfoGrid->ColumnCount();
    // When the splitter leaves no more than the margin, the columns keep their former widths.
    if (width <= 0)
        return;
    for (int c = 0; c < m_addInfoGrid->ColumnCount(); ++c)
        m_addInfoGrid->Columns(c).setWidth(width);
}

void ChoiceDocForm::RefreshLetterStatus()
{
    if (!m_lblLetterStatus)
        return;
    const Recordset *rs = m_data.recordset.get();
    if (PurposeOfSelection != PurposeFromLetter || !rs || !rs->isOpen() || rs->isEmpty() || !rs->hasCurrent()) {
        m_lblLetterStatus->clear();
        return;
    }
    const QString text = LetterStatusText(rs->value(s("Status")));
    if (!text.isEmpty())
        m_lblLetterStatus->setText(text);
}

void ChoiceDocForm::FindByWagonNumber()
{
    if (!m_db || PurposeOfSelection != PurposeFromTrain)
        return;
    m_searchData.database = m_db.get();
    if (!zavUtilitiesDB::OpenRecordsetSafe(*m_db, m_searchData.recordset,
                                           s("SELECT * FROM TRAINS_VAG ORDER BY DOC_ID DESC, ID ASC"),
                                           s("FindByWagonNumber"), false, Recordset::Snapshot))
        return;
    // OnFindDataReposition ignores every call made while this flag is down, so it must be up
    // before the dialog starts moving through the wagons.
    m_wagonSearch = true;
    mdlGrid::ShowFindFilterDialog(this, s("VAGON"), QString(), s("Номер вагона"), &m_searchData, false);
    m_wagonSearch = false;
    // Released only after the dialog call, which works on m_searchData by pointer.
    m_searchData.recordset.reset();
}

void ChoiceDocForm::FindByTrainData()
{
    if (PurposeOfSelection != PurposeFromLetter)
        return;
    Database *transp = QENDeclarations::GetTranspDatabase();
    // Without a separate transport database, the check runs on the one the journal was opened
    // from.
    if (!transp)
        transp = m_db.get();
    if (!transp || !mdlReadWrite::ConverterExists(*transp, s("Инвойсы по натурному листу"))) {
        PendingError::clear();
        MsgBox(s("Невозможно выполнить данную операцию, поскольку структура базы данных VRK.MDB устарела. "
                 "Выполните ее обновление."),
               MessageSeam::Information);
        return;
    }
    Q_EMIT trainListWanted();
    // The box is read after the signal has returned, so a change made while the train list was
    // open counts.
    if (m_chkTrainFilter->isChecked())
        InitData(false);
}

void ChoiceDocForm::OnFindDataReposition()
{
    Recordset *wagons = m_searchData.recordset.get();
    Recordset *journal = m_data.recordset.get();
    if (!m_wagonSearch || !wagons || !wagons->hasCurrent() || !journal || journal->isEmpty())
        return;
    // The statement of the wagon: the search rows link to the journal by DOC_ID.
    const int index = wagons->fieldIndex(s("DOC_ID"));
    if (index < 0)
        return;
    QString where;
    // The condition is built with the field's own type, so the value is compared as that type and
    // not simply as text.
    zavUtilitiesDB::AddFieldCondition(where, s("AND"), s("DOC_ID"), wagons->fieldInfo(index).type,
                                      wagons->value(index));
    if (where.isEmpty() || !journal->findFirst(where) || journal->noMatch()) {
        PendingError::clear(); // a failing step of the search is passed over
        return;
    }
    // findFirst moved only the recordset; the grid has to be brought to the same row.
    m_grid->followRecordset();
    refreshIndicators();
    // Taken after the journal has moved, unlike the two pointers at the top: InitAddData destroys
    // and reopens this recordset, so an earlier pointer could be stale.
    Recordset *panel = m_addInfoData.recordset.get();
    const QVariant wagon = wagons->value(s("VAGON"));
    // Without a VAGON column in the panel, the search ends with the journal standing on the right
    // statement.
    if (oDocId != 33 || !panel || !panel->hasField(s("VAGON")) || !wagon.isValid())
        return;
    QString found;
    zavUtilitiesDB::AddFieldCondition(found, s("AND"), s("VAGON"), DbTypes::Text, wagon);
    if (panel->findFirst(found) && !panel->noMatch()) {
        m_addInfoGrid->followRecordset();
        // Earlier marks are dropped so that only the wagon just found is marked. If its number
        // occurs twice in the statement, the first row is taken.
        m_addInfoGrid->clearSelBookmarks();
        m_addInfoGrid->SelBookmarksAdd(panel->bookmark());
    }
    PendingError::clear();
}
