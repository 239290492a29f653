/*
 * Runs a dialog that turns typed field values into an SQL condition and either filters the rows of
 * the host window or steps through the matching ones. Load takes a clone of the host's recordset
 * and builds one row of controls per visible grid column, restoring the remembered values from the
 * registry. BuildCriteria joins the checked rows into one condition, which cmdOK_Click hands to
 * applyFilter or findRow depending on isFilter. Filtering opens a new recordset from the clone and
 * binds it to the host, while searching moves the host's own recordset. The host's fields (Data1,
 * tdbgFind, frmFind, isFilter) must be set before Load.
 */
#include "archive/chooser/FilterGridForm.h"
#include "foundation/ui/BoundBoxes.h"

#include "archive/chooser/FindFilterCriteria.h"
#include "archive/chooser/FindFilterHost.h"
#include "archive/chooser/frmFIlterChoice.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormKeyPreview.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlCalendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kMainKey = QStringLiteral("MAIN\\FILTERGRIDFORM");
const QString kHideValue = QStringLiteral("Скрыть исключенные поля");
const QString kAndValue = QStringLiteral("И_ИЛИ");
constexpr int kListHeightTwips = 2205;
// Grid columns of a row of controls. Their order matters: layoutRow computes the width of a plain
// text box as the difference of two of them.
enum RowColumn { ColCheck, ColFrom, ColValue, ColTill, ColTillValue, ColList };

QString mainKey()
{
    return mdlRegistry::GetProgramKeyPath(kMainKey);
}

// The error is cleared once shown, so that the next operation does not start with this one still
// pending.
void reportFailure(const QString &place)
{
    ErrorHandle::ShowErrorMessage(place);
    PendingError::clear();
}

QString oneLineUpper(QString text)
{
    // The pair goes first; replacing the single characters before it would leave two spaces for
    // one line break.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.toUpper();
}

} // namespace

FilterGridForm::FilterGridForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterGridForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("Поиск/Фильтр"));
    buildLayout();
    FormKeyPreview::install(this);
    // Installed after the shared key handlers, so the value list sees its Enter before they move the focus on.
    qApp->installEventFilter(this);
}

FilterGridForm::~FilterGridForm() = default;

void FilterGridForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<FilterGridForm>::install(std::move(answerer));
}

void FilterGridForm::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    scrRows = new QScrollArea(this);
    scrRows->setObjectName(QStringLiteral("scrRows"));
    scrRows->setWidgetResizable(true);
    scrRows->setFrameShape(QFrame::NoFrame);
    m_rowsPanel = new QWidget(scrRows);
    m_rowsLayout = new QGridLayout(m_rowsPanel);
    m_rowsLayout->setColumnStretch(ColValue, 1);
    m_rowsLayout->setVerticalSpacing(Twips::toPixels(375) / 4);
    scrRows->setWidget(m_rowsPanel);
    layout->addWidget(scrRows, 1);

    auto *checks = new QHBoxLayout;
    chkHideUnchecked = new QCheckBox(QStringLiteral("скрыть неотмеченные"), this);
    chkHideUnchecked->setObjectName(QStringLiteral("chkHideUnchecked"));
    cmdCheckAll = new QPushButton(QStringLiteral("Отметить все"), this);
    cmdCheckAll->setObjectName(QStringLiteral("cmdCheckAll"));
    cmdUncheckAll = new QPushButton(QStringLiteral("Снять отметки"), this);
    cmdUncheckAll->setObjectName(QStringLiteral("cmdUncheckAll"));
    checks->addWidget(chkHideUnchecked);
    checks->addStretch();
    checks->addWidget(cmdCheckAll);
    checks->addWidget(cmdUncheckAll);
    layout->addLayout(checks);

    auto *joiners = new QHBoxLayout;
    optAnd = new QRadioButton(QStringLiteral("все условия (И)"), this);
    optAnd->setObjectName(QStringLiteral("optAnd"));
    optOr = new QRadioButton(QStringLiteral("хотя бы одно (ИЛИ)"), this);
    optOr->setObjectName(QStringLiteral("optOr"));
    optAnd->setChecked(true);
    joiners->addWidget(optAnd);
    joiners->addWidget(optOr);
    joiners->addStretch();
    layout->addLayout(joiners);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("Фильтр"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancelFilter = new QPushButton(QStringLiteral("Снять фильтр"), this);
    cmdCancelFilter->setObjectName(QStringLiteral("cmdCancelFilter"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancelFilter);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    // The list belongs to no layout: it floats over the rows, and placeValueList sets its geometry
    // each time it opens for another row.
    lstValues = new QListWidget(this);
    lstValues->setObjectName(QStringLiteral("lstValues"));
    lstValues->hide();

    connect(cmdCheckAll, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(cmdUncheckAll, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    connect(chkHideUnchecked, &QCheckBox::toggled, this, [this] {
        // Load sets this box itself before the rows exist; without the check that would save and
        // rebuild halfway through loading.
        if (!m_loaded)
            return;
        // Saving comes first because the rebuilt rows take their texts and check marks from the
        // registry; in the other order unsaved typing would be lost.
        SaveSettings();
        BuildFieldRows();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancelFilter, &QPushButton::clicked, this, [this] { cmdCancelFilter_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(lstValues, &QListWidget::itemDoubleClicked, this, [this] { chooseListValue(); });
}

// The result is borrowed from Data1 and may be null. It is fetched anew at each use, since
// applyFilter makes the host bind another recordset.
Recordset *FilterGridForm::hostRecordset() const
{
    return Data1 && Data1->recordset && Data1->recordset->isOpen() ? Data1->recordset.get() : nullptr;
}

void FilterGridForm::takeSearchedRecordset()
{
    Recordset *rs = hostRecordset();
    rsFind = rs ? rs->clone() : nullptr;
}

// Each field has its own key, made of window, grid, context and field. For window FRMA, grid GRD,
// field ND and no context, the path passed on is GRID\FRMA\GRD\Default\ND\Filter_Params. A missing
// window or grid leaves its part empty.
QString FilterGridForm::FieldKey(const QString &field) const
{
    const QString form = frmFind ? frmFind->objectName().toUpper() : QString();
    const QString grid = tdbgFind ? tdbgFind->Name().toUpper() : QString();
    const QString context = RegistryContextId.isEmpty() ? QStringLiteral("Default") : RegistryContextId;
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("GRID\\") + form + QLatin1Char('\\') + grid + QLatin1Char('\\')
                                          + context + QLatin1Char('\\') + field + QStringLiteral("\\Filter_Params"));
}

void FilterGridForm::Load()
{
    // While this is false SaveSettings does nothing, so half-built rows cannot overwrite the
    // stored values.
    m_loaded = false;
    FilterValue.clear();
    FilterChanged = false;
    m_restart = false;
    // Must precede BuildFieldRows: AddField makes no row for a field that it cannot find in
    // rsFind.
    takeSearchedRecordset();
    chkHideUnchecked->setChecked(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, mainKey(), kHideValue, false));
    const bool useAnd = Registry().GetValueAsBoolean(HKEY_CURRENT_USER, mainKey(), kAndValue, true);
    optAnd->setChecked(useAnd);
    optOr->setChecked(!useAnd);
    cmdOK->setText(isFilter ? QStringLiteral("Фильтр") : QStringLiteral("Поиск"));
    BuildFieldRows();
    m_loaded = true;
}

void FilterGridForm::ShowModal()
{
    Load();
    DialogSeam::Answerers<FilterGridForm>::run(*this);
    // Saves once more after the run, whichever way the dialog was answered; writing the same
    // values again changes nothing.
    SaveSettings();
}

// Both accept() and reject() end here, so the values typed are remembered even when the dialog is
// dismissed.
void FilterGridForm::done(int result)
{
    SaveSettings();
    QDialog::done(result);
}

// Everything that refers to a row is reset before the widgets go: ActiveTextField may point to one
// of the boxes deleted here, and m_listRow is an index into the list emptied here. Rows that are
// not dates hold null for the range controls, and deleting null does nothing.
void FilterGridForm::clearRows()
{
    hideValueList();
    m_listRow = -1;
    ActiveTextField = nullptr;
    for (const Row &row : std::as_const(m_rows))
        for (QWidget *w : {static_cast<QWidget *>(row.chkField), static_cast<QWidget *>(row.lblFrom),
                           static_cast<QWidget *>(row.txtValue), static_cast<QWidget *>(row.chkTill),
                           static_cast<QWidget *>(row.txtTill), static_cast<QWidget *>(row.cmdList)})
            delete w;
    m_rows.clear();
}

void FilterGridForm::BuildFieldRows()
{
    clearRows();
    if (tdbgFind)
        for (int i = 0; i < tdbgFind->ColumnCount(); ++i) {
            const TDBColumn column = tdbgFind->Columns(i);
            if (column.Visible() && !column.DataField().isEmpty())
                AddField(column.DataField(), column.Caption());
        }
    scrRows->setVisible(!m_rows.isEmpty());
    const int wanted = m_rowsPanel->sizeHint().height() + 8;
    // The area asks for the height of its rows, but for no more than sixteen rows of 375 twips;
    // beyond that it scrolls.
    scrRows->setMinimumHeight(std::min(wanted, Twips::toPixels(375) * 16));
    adjustSize();
}

// Adds the controls of one grid column, or nothing when the rows searched lack the field or when
// it is unchecked and unchecked fields are hidden. A hidden field keeps its stored settings,
// because SaveSettings writes only the rows that exist.
void FilterGridForm::AddField(const QString &DataField, const QString &Caption)
{
    const int field = rsFind ? FindFilterCriteria::FieldIndexOf(*rsFind, DataField) : -1;
    if (field < 0)
        return; // only fields of the rows searched make conditions
    const QString key = FieldKey(FindFilterCriteria::PlainField(DataField));
    // A field without stored settings starts checked.
    const bool active = Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Active"), true);
    if (chkHideUnchecked->isChecked() && !active)
        return;
    Row row;
    row.field = FindFilterCriteria::PlainField(DataField);
    row.type = rsFind->fieldInfo(field).type;
    row.isDate = row.type == DbTypes::Date;
    // The index is the position in m_rows, not the grid column, since skipped columns take no
    // number. The list button's handler keeps it, which holds as long as rows are only appended or
    // all cleared together.
    const int index = int(m_rows.size());
    const QString suffix = QStringLiteral("_%1").arg(index);
    row.chkField = new QCheckBox(Caption.trimmed(), m_rowsPanel);
    row.chkField->setObjectName(QStringLiteral("chkField") + suffix);
    row.chkField->setChecked(active);
    row.txtValue = new QLineEdit(m_rowsPanel);
    row.txtValue->setObjectName(QStringLiteral("txtValue") + suffix);
    BoundBoxes::bind(row.txtValue, row.field);
    row.txtValue->setText(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("LastValue"), QString()));
    row.cmdList = new QPushButton(QStringLiteral("..."), m_rowsPanel);
    row.cmdList->setObjectName(QStringLiteral("cmdList") + suffix);
    row.cmdList->setAutoDefault(false);
    row.cmdList->setFixedWidth(Twips::toPixels(330));
    if (row.isDate) {
        row.txtValue->setProperty("Tag", QStringLiteral("data"));
        row.lblFrom = new QLabel(QStringLiteral("от"), m_rowsPanel);
        row.lblFrom->setObjectName(QStringLiteral("lblFrom") + suffix);
        row.chkTill = new QCheckBox(QStringLiteral("до"), m_rowsPanel);
        row.chkTill->setObjectName(QStringLiteral("chkTill") + suffix);
        row.txtTill = new QLineEdit(m_rowsPanel);
        row.txtTill->setObjectName(QStringLiteral("txtTill") + suffix);
        BoundBoxes::bind(row.txtTill, row.field);
        row.chkTill->setChecked(
            Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, QStringLiteral("TillDateActive"), false));
        row.txtTill->setText(
            Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("TillDateLastValue"), QString()));
        const bool till = row.chkTill->isChecked();
        row.lblFrom->setEnabled(till);
        row.txtTill->setEnabled(till);
        // The handler captures the two widgets and not the row, because row is a local that is
        // gone once this method returns.
        QLabel *from = row.lblFrom;
        QLineEdit *upper = row.txtTill;
        connect(row.chkTill, &QCheckBox::toggled, this, [this, from, upper](bool on) {
            from->setEnabled(on);
            upper->setEnabled(on);
            markChanged();
        });
        connect(row.txtTill, &QLineEdit::textChanged, this, [this] { markChanged(); });
    }
    // Connected after the stored values are set, so that restoring them does not count as a change
    // by the user.
    connect(row.chkField, &QCheckBox::toggled, this, [this] { markChanged(); });
    connect(row.txtValue, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(row.cmdList, &QPushButton::clicked, this, [this, index] { cmdList_Click(index); });
    // The row is appended only after its layout, as layoutRow takes the last entry of m_rows for
    // the row above.
    layoutRow(row, index);
    m_rows << row;
}

void FilterGridForm::layoutRow(Row &row, int index)
{
    m_rowsLayout->addWidget(row.chkField, index, ColCheck);
    if (row.isDate) {
        m_rowsLayout->addWidget(row.lblFrom, index, ColFrom);
        m_rowsLayout->addWidget(row.txtValue, index, ColValue);
        m_rowsLayout->addWidget(row.chkTill, index, ColTill);
        m_rowsLayout->addWidget(row.txtTill, index, ColTillValue);
    } else {
        // A plain value has no range controls, so its box spans their columns too: 5 - 1 = 4
        // columns, from ColFrom up to the list button.
        m_rowsLayout->addWidget(row.txtValue, index, ColFrom, 1, ColList - ColFrom);
    }
    m_rowsLayout->addWidget(row.cmdList, index, ColList);
    // The tab order continues from the list button of the row above, so Tab walks the rows from
    // top to bottom and skips the controls a row lacks.
    QWidget *previous = m_rows.isEmpty() ? nullptr : m_rows.last().cmdList;
    for (QWidget *w : {static_cast<QWidget *>(row.chkField), static_cast<QWidget *>(row.txtValue),
                       static_cast<QWidget *>(row.chkTill), static_cast<QWidget *>(row.txtTill),
                       static_cast<QWidget *>(row.cmdList)}) {
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void FilterGridForm::SaveSettings()
{
    if (!m_loaded)
        return;
    Registry().PutBoolean(HKEY_CURRENT_USER, mainKey(), kHideValue, chkHideUnchecked->isChecked());
    Registry().PutBoolean(HKEY_CURRENT_USER, mainKey(), kAndValue, optAnd->isChecked());
    for (const Row &row : std::as_const(m_rows)) {
        const QString key = FieldKey(row.field);
        // If the first write for a field fails, its other values are skipped and the next field is
        // tried.
        if (!Registry().PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Active"), row.chkField->isChecked()))
            continue;
        Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("LastValue"), row.txtValue->text());
        if (row.isDate) {
            Registry().PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("TillDateActive"), row.chkTill->isChecked());
            Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("TillDateLastValue"), row.txtTill->text());
        } else {
            // A field that is not a date must not keep range values stored under the same key.
            Registry().DeleteValue(HKEY_CURRENT_USER, key, QStringLiteral("TillDateActive"));
            Registry().DeleteValue(HKEY_CURRENT_USER, key, QStringLiteral("TillDateLastValue"));
        }
    }
}

void FilterGridForm::setAllChecked(bool checked)
{
    for (const Row &row : std::as_const(m_rows))
        row.chkField->setChecked(checked);
}

// In search mode the caption goes back from "next" to "search". m_restart is left alone, so the
// next press still continues from the current row unless the last search ran out.
void FilterGridForm::markChanged()
{
    if (!isFilter)
        cmdOK->setText(QStringLiteral("Поиск"));
}

// Joins the conditions of the checked, filled rows; the result is empty when there are none. With
// F1 and F2 as the bracketed names, the numbers 5 and 7 under "all conditions" give ((F1=5) AND
// (F2=7)). A row whose value cannot be read is reported and left out, while the others still
// count.
QString FilterGridForm::BuildCriteria()
{
    QStringList conditions;
    // The callers pass the rest of the adjective together with its noun, because the ending
    // depends on the noun's gender.
    const auto refuse = [](const QString &what, const Row &row) {
        MsgBox(QStringLiteral("Ошибка при формировании критерия поиска: неверн") + what + QStringLiteral(" в поле ")
                   + row.chkField->text(),
               MessageSeam::Exclamation);
    };
    for (const Row &row : std::as_const(m_rows)) {
        const QString value = row.txtValue->text().trimmed();
        if (!row.chkField->isChecked() || value.isEmpty())
            continue;
        const QString F = FindFilterCriteria::BracketedField(row.field);
        QString condition;
        if (row.isDate) {
            const QDate from = FindFilterCriteria::DateOfText(value);
            if (!from.isValid()) {
                refuse(QStringLiteral("ая дата"), row);
                continue;
            }
            // With the upper bound checked the condition is a range that includes both ends;
            // otherwise the field must equal the single date.
            if (row.chkTill->isChecked() && row.chkTill->isEnabled()) {
                const QDate to = FindFilterCriteria::DateOfText(row.txtTill->text());
                if (!to.isValid()) {
                    refuse(QStringLiteral("ая дата"), row);
                    continue;
                }
                condition = F + QStringLiteral(">=") + zavUtilitiesDB::FormatSqlDate(from) + QStringLiteral(" AND ") + F
                    + QStringLiteral("<=") + zavUtilitiesDB::FormatSqlDate(to);
            } else {
                condition = F + QLatin1Char('=') + zavUtilitiesDB::FormatSqlDate(from);
            }
        } else if (zavUtilitiesDB::IsNumericType(row.type)) {
            const QString number = FindFilterCriteria::NumberLiteral(value);
            if (number.isEmpty()) {
                refuse(QStringLiteral("ое число"), row);
                continue;
            }
            condition = F + QLatin1Char('=') + number;
        } else {
            condition = FindFilterCriteria::LikeContains(F, value);
        }
        // The brackets keep a row's condition one operand, whatever it contains and whichever
        // joiner follows.
        conditions << QLatin1Char('(') + condition + QLatin1Char(')');
    }
    if (conditions.isEmpty())
        return QString();
    const QString joiner = optAnd->isChecked() ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    return QLatin1Char('(') + conditions.join(joiner) + QLatin1Char(')');
}

void FilterGridForm::cmdOK_Click()
{
    const QString criteria = BuildCriteria();
    // Nothing usable was entered; any unreadable value has already been reported by BuildCriteria.
    if (criteria.isEmpty())
        return;
    zavUtilities::BusyCursorGuard busy;
    if (isFilter)
        applyFilter(criteria);
    else
        findRow(criteria);
}

// Replaces the host's rows by those that meet the criteria. On failure or an empty result the host
// keeps the rows it has, and FilterValue and FilterChanged stay as they were.
void FilterGridForm::applyFilter(const QString &criteria)
{
    if (!rsFind || !Data1) {
        PendingError::set(91, QStringLiteral("Переменная объекта не задана."));
        reportFailure(QStringLiteral("cmdOK_Click"));
        return;
    }
    rsFind->setFilter(criteria);
    std::unique_ptr<Recordset> filtered = rsFind->openFiltered();
    // The condition is taken off again at once, so rsFind goes on standing for the unfiltered
    // rows: the next filter replaces this one instead of narrowing it, and the value lists stay
    // complete.
    rsFind->setFilter(QString());
    if (!filtered) {
        reportFailure(QStringLiteral("cmdOK_Click"));
        return;
    }
    if (filtered->recordCount() == 0) {
        MsgBox(QStringLiteral("Нет данных, удовлетворяющих выбранному фильтру"), MessageSeam::Information);
        return;
    }
    // Ownership of the filtered rows passes on here, so the host is notified only after it has
    // them.
    FindFilterHost::BindRecordset(frmFind, *Data1, std::move(filtered));
    FindFilterHost::OnFilterChange(frmFind);
    FilterValue = criteria;
    FilterChanged = true;
}

// Searches in the host's own recordset, so a hit moves the host's current row. The first press
// after Load looks onward from where the host stands; once a search has run out, the next one
// starts at the first row.
void FilterGridForm::findRow(const QString &criteria)
{
    Recordset *rs = hostRecordset();
    if (!rs) {
        PendingError::set(91, QStringLiteral("Переменная объекта не задана."));
        reportFailure(QStringLiteral("cmdOK_Click"));
        return;
    }
    const bool fromFirst = m_restart;
    const bool ok = fromFirst ? rs->findFirst(criteria) : rs->findNext(criteria);
    if (!ok) {
        reportFailure(QStringLiteral("cmdOK_Click"));
        return;
    }
    if (rs->noMatch()) {
        // The wording depends on where the search began: from the first row a miss means that no
        // row matches, otherwise only that none follows.
        MsgBox(fromFirst ? QStringLiteral("Искомое не найдено.") : QStringLiteral("Дальнейший поиск не дал результата."),
               MessageSeam::Information);
        m_restart = true;
        cmdOK->setText(QStringLiteral("Поиск"));
        return;
    }
    m_restart = false;
    cmdOK->setText(QStringLiteral("Поиск далее"));
    FindFilterHost::ShowCurrentRecord(frmFind, *Data1);
}

void FilterGridForm::cmdCancelFilter_Click()
{
    FindFilterHost::CancelFilter(frmFind);
    // The host may now hold another recordset, so the clone is taken again, and only after the
    // host has dropped its filter.
    takeSearchedRecordset();
    FilterValue.clear();
    FilterChanged = true;
}

void FilterGridForm::cmdList_Click(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    const Row &row = m_rows.at(index);
    // A second click on the same button only shows or hides the list, which is still filled;
    // another row's button places and fills it anew.
    if (index == m_listRow) {
        lstValues->setVisible(!lstValues->isVisible());
    } else {
        hideValueList();
        m_listRow = index;
        placeValueList(row);
        fillValueList(row);
        if (lstValues->count() > 0)
            lstValues->setCurrentRow(0);
        lstValues->show();
        lstValues->raise();
    }
    if (lstValues->isVisible())
        lstValues->setFocus();
    else
        row.txtValue->setFocus();
}

// Puts the list right under the value box, no taller than the space left in the dialog. At 96 dpi
// 2205 twips are 147 pixels; with an inner height of 400 and the box ending at 300 the list gets
// 100. A box ending below the inner area gives height 0, not a negative one.
void FilterGridForm::placeValueList(const Row &row)
{
    const int inner = contentsRect().height();
    int height = std::min(Twips::toPixels(kListHeightTwips), inner);
    const QPoint below = row.txtValue->mapTo(this, QPoint(0, row.txtValue->height()));
    height = std::max(0, std::min(height, inner - below.y()));
    lstValues->setGeometry(below.x(), below.y(), row.txtValue->width(), height);
}

// Collects the distinct non-empty values of the field. Texts are put on one line and in capitals
// before they are compared, so values that differ only in case or in the kind of line break appear
// once.
void FilterGridForm::fillValueList(const Row &row)
{
    lstValues->clear();
    if (!rsFind || rsFind->recordCount() == 0)
        return;
    // The scan runs on a clone of its own, apart from the recordset that applyFilter works with.
    std::unique_ptr<Recordset> rows = rsFind->clone();
    const int field = rows->fieldIndex(row.field);
    QSet<QString> seen;
    QStringList values;
    for (bool more = rows->moveFirst(); more && !rows->isEOF(); more = rows->moveNext()) {
        QString text;
        zavUtilitiesDB::GetFieldDisplayText(Field(rows.get(), field), text);
        text = oneLineUpper(text);
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        values << text;
    }
    // An error left by reading a single value is dropped; the list then simply shows what could be
    // read.
    PendingError::clear();
    // In the order of the journal's sort, where case does not count and ё follows е.
    std::sort(values.begin(), values.end(),
              [](const QString &a, const QString &b) { return JetConvert::compareText(a, b, true) < 0; });
    lstValues->addItems(values);
}

void FilterGridForm::chooseListValue()
{
    if (m_listRow < 0 || !lstValues->currentItem())
        return;
    const Row &row = m_rows.at(m_listRow);
    row.txtValue->setText(lstValues->currentItem()->text());
    hideValueList();
    row.txtValue->setFocus();
}

// Lets the user pick a value in a separate modal dialog. The chooser borrows rsFind, which this
// form continues to own and does not replace while the dialog is open.
void FilterGridForm::OpenValueChooser(int index)
{
    if (index < 0 || index >= m_rows.size() || !rsFind)
        return;
    const Row &row = m_rows.at(index);
    hideValueList();
    // Set before the chooser opens, so that the active box is the one the choice is for even if
    // the focus was elsewhere.
    ActiveTextField = row.txtValue;
    frmFIlterChoice chooser(this);
    chooser.Rs_Filter = rsFind.get();
    chooser.m_Field = row.field;
    chooser.m_Sort = row.field;
    chooser.nItem = index;
    chooser.ShowModal();
    row.txtValue->setFocus();
}

// Finds only the main value box of a row; the upper date box gives -1.
int FilterGridForm::valueRowOf(const QObject *watched) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (watched == m_rows[i].txtValue)
            return i;
    return -1;
}

bool FilterGridForm::isDateBox(const QObject *watched) const
{
    for (const Row &row : std::as_const(m_rows))
        if (row.isDate && (watched == row.txtValue || watched == row.txtTill))
            return true;
    return false;
}

void FilterGridForm::hideValueList()
{
    lstValues->hide();
}

// Sees the events of the whole application, as it is installed on qApp, so each branch first
// checks which widget is concerned. Returning true swallows a key; everything else passes on to
// QDialog.
bool FilterGridForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstValues && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Swallowed so that Enter takes the value without also pressing the default button, and
        // Escape below closes the list but not the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseListValue();
            return true;
        }
        if (key == Qt::Key_Escape) {
            hideValueList();
            return true;
        }
    }
    if (watched == lstValues && event->type() == QEvent::FocusOut) {
        // The list closes when the focus leaves it, except towards a list button: hidden already,
        // it would be shown again by the click that was meant to close it.
        QWidget *next = QApplication::focusWidget();
        bool toListButton = false;
        for (const Row &row : std::as_const(m_rows))
            toListButton = toListButton || next == row.cmdList;
        if (!toListButton)
            hideValueList();
    }
    if (event->type() == QEvent::FocusIn) {
        for (const Row &row : std::as_const(m_rows))
            if (watched == row.txtValue || watched == row.txtTill)
                ActiveTextField = static_cast<QLineEdit *>(watched);
    }
    // F4 without Shift opens the value chooser in plain boxes and the calendar in date boxes;
    // isDateBox keeps the two branches apart.
    if (event->type() == QEvent::KeyPress && !isDateBox(watched) && valueRowOf(watched) >= 0) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && !(key->modifiers() & Qt::ShiftModifier)) {
            OpenValueChooser(valueRowOf(watched));
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && isDateBox(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && !(key->modifiers() & Qt::ShiftModifier)) {
            mdlCalendar::PutCalendarDate(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
