/*
 * Lets the user choose which grid columns take part in the filter and search of one document kind,
 * and edit each one's parameters. Load reads the stored records into m_records and spreads them
 * over two lists, whose items carry the record's index. Edits go from the controls into m_records
 * whenever another field is shown or items are moved, and reach the store only in cmdOK_Click.
 * m_shown names the record in the panel, m_changed tells that the user edited it, and m_showing
 * marks changes made by the form itself.
 */
#include "archive/chooser/FormConfigFilter.h"

#include "archive/chooser/FilterConfiguration.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormKeyPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace FilterConfiguration;

const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

// Records hold flags as the texts "1" and "0"; when reading, showField ticks a box only for
// exactly "1".
QString flag(const QCheckBox *box)
{
    return box->isChecked() ? kOn : kOff;
}

// Falls back on the field name when no column is bound to the field, so a list entry still has a
// text.
QString captionOf(TDBGrid *grid, const QString &field)
{
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (grid->Columns(i).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return grid->Columns(i).Caption().trimmed();
    return field;
}

} // namespace

FormConfigFilter::FormConfigFilter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConfigFilter"));
    setModal(true);
    setWindowTitle(QStringLiteral("Настройка фильтра\\поиска"));
    buildLayout();
    FormKeyPreview::install(this);
}

FormConfigFilter::~FormConfigFilter() = default;

void FormConfigFilter::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<FormConfigFilter>::install(std::move(answerer));
}

void FormConfigFilter::buildLayout()
{
    auto *layout = new QGridLayout(this);
    lstAll = new QListWidget(this);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    lstAll->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstSelected = new QListWidget(this);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    lstSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdToSelected = new QPushButton(QStringLiteral(">"), this);
    cmdToSelected->setObjectName(QStringLiteral("cmdToSelected"));
    cmdToAll = new QPushButton(QStringLiteral("<"), this);
    cmdToAll->setObjectName(QStringLiteral("cmdToAll"));
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(cmdToSelected);
    arrows->addWidget(cmdToAll);
    arrows->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("Все поля"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Выбранные поля"), this), 0, 2);
    layout->addWidget(lstAll, 1, 0);
    layout->addLayout(arrows, 1, 1);
    layout->addWidget(lstSelected, 1, 2);

    fraParams = new QGroupBox(QStringLiteral("Параметры"), this);
    fraParams->setObjectName(QStringLiteral("fraParams"));
    auto *params = new QFormLayout(fraParams);
    chkActive = new QCheckBox(QStringLiteral("Активность"), fraParams);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    txtDefault = new QLineEdit(fraParams);
    txtDefault->setObjectName(QStringLiteral("txtDefault"));
    cmbClassif = new QComboBox(fraParams);
    cmbClassif->setObjectName(QStringLiteral("cmbClassif"));
    chkRange = new QCheckBox(QStringLiteral("В промежутке"), fraParams);
    chkRange->setObjectName(QStringLiteral("chkRange"));
    chkInFilter = new QCheckBox(QStringLiteral("Присутствует в фильтре"), fraParams);
    chkInFilter->setObjectName(QStringLiteral("chkInFilter"));
    chkInSearch = new QCheckBox(QStringLiteral("Присутствует в поиске"), fraParams);
    chkInSearch->setObjectName(QStringLiteral("chkInSearch"));
    params->addRow(chkActive);
    params->addRow(QStringLiteral("Значение по умолчанию"), txtDefault);
    params->addRow(QStringLiteral("Классификатор"), cmbClassif);
    params->addRow(chkRange);
    params->addRow(chkInFilter);
    params->addRow(chkInSearch);
    layout->addWidget(fraParams, 2, 0, 1, 3);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("ОK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdDefault = new QPushButton(QStringLiteral("Стандартные настройки"), this);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    buttons->addWidget(cmdDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 3, 0, 1, 3);

    // Setting the boxes from showField also fires toggled. Those signals are ignored while
    // m_showing is set, so that merely looking at a field does not count as an edit.
    for (QCheckBox *box : {chkActive, chkRange, chkInFilter, chkInSearch})
        connect(box, &QCheckBox::toggled, this, [this] { m_changed = m_changed || !m_showing; });
    connect(txtDefault, &QLineEdit::textChanged, this, [this] { m_changed = m_changed || !m_showing; });
    // Only the selected list drives the parameter panel; clicking in lstAll leaves it as it is.
    connect(lstSelected, &QListWidget::currentRowChanged, this, [this](int row) { SelectField(row); });
    connect(cmdToSelected, &QPushButton::clicked, this, [this] { MoveItems(lstAll, lstSelected); });
    connect(cmdToAll, &QPushButton::clicked, this, [this] { MoveItems(lstSelected, lstAll); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
}

bool FormConfigFilter::isPresentList(const QString &sName) const
{
    if (!tdbgConfig)
        return false;
    for (int i = 0; i < tdbgConfig->ColumnCount(); ++i)
        if (tdbgConfig->Columns(i).DataField().compare(sName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// False as soon as one record names a field the grid has no column for. m_records is filled
// completely even then.
bool FormConfigFilter::readRecords()
{
    m_records = ReadRecords(DocId);
    for (const QString &record : std::as_const(m_records))
        if (!isPresentList(ItemOf(record, FieldName)))
            return false;
    return true;
}

bool FormConfigFilter::Load()
{
    m_loaded = false;
    if (!tdbgConfig)
        return false;
    zavUtilities::BusyCursorGuard busy;
    // Nothing is stored for this kind yet, so the defaults are written first and then read back
    // like any other settings.
    if (ReadRecords(DocId).isEmpty())
        WriteDefault(DocId, *tdbgConfig, rsConfig);
    if (!readRecords()) {
        const int answer = MsgBox(
            QStringLiteral("Обнаружены ошибки в настройках фильтра\\поиска. Попытаться исправить ?"),
            MessageSeam::YesNo | MessageSeam::Question);
        // Refusing the repair keeps the stored records as they are and the dialog does not open.
        // Agreeing replaces them with the defaults.
        if (answer != MessageSeam::Yes)
            return false;
        WriteDefault(DocId, *tdbgConfig, rsConfig);
        readRecords();
    }
    lstAll->clear();
    lstSelected->clear();
    for (int n = 0; n < m_records.size(); ++n) {
        const QString &record = m_records.at(n);
        auto *item = new QListWidgetItem(captionOf(tdbgConfig, ItemOf(record, FieldName)));
        // The index ties the item to its record for good: it stays right when the item changes
        // lists or rows, as long as m_records is not reordered.
        item->setData(Qt::UserRole, n);
        (ItemOf(record, Selected) != kOff ? lstSelected : lstAll)->addItem(item);
    }
    // Both are reset before a row is selected, because the selection calls SelectField, which
    // would otherwise store the panel into a record first.
    m_shown = -1;
    m_changed = false;
    if (lstSelected->count() > 0)
        lstSelected->setCurrentRow(0);
    m_loaded = true;
    return true;
}

void FormConfigFilter::ShowModal()
{
    if (!Load())
        return;
    DialogSeam::Answerers<FormConfigFilter>::run(*this);
}

// An invalid row, such as the -1 of a list without a current item, gives -1, which showField
// understands as no field.
int FormConfigFilter::recordOf(QListWidget *list, int row) const
{
    QListWidgetItem *item = list->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Fills the panel from a record. For -1 it works on an empty record and disables the panel.
void FormConfigFilter::showField(int record)
{
    m_showing = true;
    m_shown = record;
    const QString r = record >= 0 ? m_records.at(record) : QString();
    chkActive->setChecked(ItemOf(r, Active) == kOn);
    chkRange->setChecked(ItemOf(r, Range) == kOn);
    txtDefault->setText(ItemOf(r, DefaultValue));
    chkInFilter->setChecked(ItemOf(r, InFilter) == kOn);
    chkInSearch->setChecked(ItemOf(r, InSearch) == kOn);
    fraParams->setEnabled(record >= 0);
    m_changed = false;
    m_showing = false;
}

// Copies the panel into the record it was filled from. It must run before m_shown changes, or the
// values would land in another field's record.
void FormConfigFilter::storeShownField()
{
    if (m_shown < 0 || !m_changed)
        return;
    QString &r = m_records[m_shown];
    r = WithItem(r, Active, flag(chkActive));
    r = WithItem(r, Range, flag(chkRange));
    // Semicolons are taken out before the value enters the record: "a;b" is stored as "ab".
    r = WithItem(r, DefaultValue, txtDefault->text().remove(QLatin1Char(';')));
    r = WithItem(r, InFilter, flag(chkInFilter));
    r = WithItem(r, InSearch, flag(chkInSearch));
    m_changed = false;
}

void FormConfigFilter::SelectField(int row)
{
    storeShownField();
    showField(recordOf(lstSelected, row));
}

// The panel is stored first, since taking the current item out of lstSelected can already trigger
// SelectField for another row.
void FormConfigFilter::MoveItems(QListWidget *from, QListWidget *to)
{
    storeShownField();
    const QList<QListWidgetItem *> chosen = from->selectedItems();
    for (QListWidgetItem *item : chosen)
        to->addItem(from->takeItem(from->row(item)));
    // Brings the panel in line with whatever is current now; when lstSelected has become empty, it
    // is disabled.
    showField(recordOf(lstSelected, lstSelected->currentRow()));
}

void FormConfigFilter::cmdOK_Click()
{
    storeShownField();
    // The list an item stands in decides its Selected flag, whatever the record said before.
    // Stored records are numbered from 1, so m_records index 0 is written as record 1.
    const auto writeList = [this](QListWidget *list, const QString &selected) {
        for (int i = 0; i < list->count(); ++i) {
            const int n = recordOf(list, i);
            m_records[n] = WithItem(m_records.at(n), Selected, selected);
            WriteRecord(DocId, n + 1, m_records.at(n));
        }
    };
    writeList(lstAll, kOff);
    writeList(lstSelected, kOn);
    accept();
    MsgBox(QStringLiteral("Настройки записаны."), MessageSeam::Information);
}

// Writes the defaults at once and closes. Edits held in m_records are dropped, and cancelling
// cannot bring the former settings back.
void FormConfigFilter::cmdDefault_Click()
{
    const int count = WriteDefault(DocId, *tdbgConfig, rsConfig);
    MsgBox(QStringLiteral("Фильтр восстановлен. Содержит ") + QString::number(count) + QStringLiteral(" полей."),
           MessageSeam::Information);
    reject();
}

// Without a grid nothing opens, because Load returns false. The grid and recordset are only
// borrowed and must outlive the call.
void FormConfigFilter::ShowFilterConfiguration(int docKind, TDBGrid *grid, Recordset *rs)
{
    FormConfigFilter form(grid ? grid->window() : nullptr);
    form.DocId = docKind;
    form.tdbgConfig = grid;
    form.rsConfig = rs;
    form.ShowModal();
}
