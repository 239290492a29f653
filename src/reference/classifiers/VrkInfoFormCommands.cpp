// The classifier browser's commands: choosing a row, the keys of the window,
// table editing with the update constants, deleting, switching the list,
// filter, sort, view, restore, the station map, and the rows that do not come
// from the classifier itself.
#include "reference/classifiers/VrkInfoForm.h"

#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridFocus.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/clsRegistry.h"
#include "reference/classifiers/ClfCardControl.h"
#include "reference/classifiers/clsClassifRestore.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/stations/mdlStalmap.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Key codes that windowKey expects. They are not Qt's codes, so keyPressEvent translates
// Qt::Key_F4 before passing it on.
enum Keys { KeyEnter = 13, KeyEscape = 27, KeyDelete = 46, KeyF4 = 115 };

} // namespace

// Closes the window in every case, but accepts only when a real classifier record is current. With
// no record, or on a row foreign to the classifier, OK stays false, Response stays empty and the
// result is Rejected.
void VrkInfoForm::Choose()
{
    // Pending typing is saved before the fields are read into Response.
    if (m_editMode)
        saveGrid();
    OK = false;
    Response.clear();
    Recordset *rs = DataClassif.recordset.get();
    // The grid can stand on a row with no record behind it: with 5 records, rows 0 to 4 pass and
    // row 5 is refused.
    const bool usable = zavUtilitiesDB::IsRecordsetUsable(rs, true) && rs->hasCurrent() &&
                        GridClassif->Row() < GridClassif->recordModel()->recordRows();
    if (usable && !isNonClassifRow(rs->absolutePosition())) {
        for (int i = 0; i < rs->fieldCount(); ++i)
            Response << qMakePair(rs->fieldInfo(i).name.toUpper(), zavUtilitiesDB::GetFieldValue(Field(rs, i)));
        OK = true;
    }
    QDialog::done(OK ? Accepted : Rejected);
}

void VrkInfoForm::CancelChoice()
{
    OK = false;
    Response.clear();
    QDialog::done(Rejected);
}

// A false result leaves the key to whoever has the focus, so the cases that belong to the grid or
// the card return false before anything is done.
bool VrkInfoForm::windowKey(int keyCode, int shift, bool inCard)
{
    switch (keyCode) {
    case KeyF4:
        if (shift & 1)
            return false;
        callClassifier(inCard);
        return true;
    case KeyEscape:
        if (GridClassif->DataChanged())
            return false; // the grid undoes the typing
        CancelChoice();
        return true;
    case KeyEnter:
        if (inCard)
            return false;
        if (m_editMode && GridClassif->DataChanged()) {
            // The open cell is checked and kept while it is still the current one.
            const QModelIndex cell = GridClassif->currentIndex();
            // The cell index was taken before the commit. A model text that differs from the
            // editor's afterwards means the value was not taken as typed, and the cursor must not
            // move on.
            if (QLineEdit *editor = GridClassif->editorIn(GridClassif->Col())) {
                GridClassif->commitCell(editor, cell);
                if (GridClassif->recordModel()->cellText(cell.row(), cell.column()) != editor->text())
                    return true; // refused: the cursor stays
            }
            mdlGrid::MoveToNextEditableColumn(*GridClassif, true);
            return true;
        }
        // Enter counts as taken even when the OK button is hidden and nothing is chosen. isHidden
        // tells whether the button itself was hidden, whatever the state of the window around it.
        if (!cmdOK->isHidden())
            Choose();
        return true;
    // Without marked rows, or while a cell is being edited, Delete keeps its ordinary meaning.
    case KeyDelete:
        if (inCard || GridClassif->EditActive() || GridClassif->SelBookmarksCount() == 0 || cmdDelete->isHidden())
            return false;
        DeleteRows();
        return true;
    default: return false;
    }
}

void VrkInfoForm::keyPressEvent(QKeyEvent *event)
{
    const bool inCard = objCardVCE->isAncestorOf(focusWidget());
    if (event->key() == Qt::Key_F4 && windowKey(KeyF4, event->modifiers() & Qt::ShiftModifier ? 1 : 0, inCard))
        return;
    QDialog::keyPressEvent(event);
}

// The name passed on is ";;" plus a field name: the focused card box supplies its own field, a
// grid over ORDERS_NSI gives ";;TOPIC", and otherwise the name stays empty. Write-back needs both
// edit mode and an updatable grid, because a read-only list can be in edit mode without accepting
// changes.
void VrkInfoForm::callClassifier(bool inCard)
{
    const bool writeBack = m_editMode && GridClassif->AllowUpdate();
    QString name;
    if (inCard) {
        for (const ClfCardControl::Shown &field : objCardVCE->shownFields())
            if (field.box && field.box->hasFocus())
                name = s(";;") + field.dataField;
    } else if (m_source.toUpper().contains(QLatin1String("ORDERS_NSI"))) {
        name = s(";;TOPIC");
    }
    mdlClassificatorCommon::CallClassifByName(true, writeBack, name);
}

void VrkInfoForm::ToggleEditMode()
{
    if (!isAddAllowed)
        return;
    if (!m_editMode) {
        m_editMode = true;
    } else {
        // Saved while edit mode is still on and the grid still accepts updates; both are withdrawn
        // below.
        saveGrid();
        m_editMode = false;
    }
    const QString caption = m_editMode ? s("Завершить ред.") : s("Редактировать таблицу");
    cmdEdit->setText(caption);
    action(s("mnuEdit"))->setText(caption);
    GridClassif->setAllowUpdate(m_editMode && !m_readOnlyList);
    GridClassif->setAllowAddNew(m_editMode && !m_readOnlyList);
    objCardVCE->setFocusPolicy(m_editMode ? Qt::TabFocus : Qt::NoFocus);
    // QDialog presses the default button on Enter, so OK gives up that role while the table is
    // edited.
    cmdOK->setDefault(!m_editMode);
    if (!m_editMode)
        GridClassif->setFocus();
    objCardVCE->Refresh();
}

void VrkInfoForm::writeUpdateConstants()
{
    // Only into a row being added.
    GridRecordModel *model = GridClassif->recordModel();
    // A negative row means that nothing is buffered; a buffered row of an existing record is left
    // alone too, so the constants never overwrite stored data.
    const int row = model->bufferRow();
    if (!m_useConstants || row < 0 || !model->isAddNewRow(row))
        return;
    // Fields are matched to columns in any case; a field without a column in the grid is skipped.
    for (const auto &[field, constant] : std::as_const(m_updateConstants)) {
        for (int c = 0; c < GridClassif->ColumnCount(); ++c)
            if (GridClassif->Columns(c).DataField().compare(field, Qt::CaseInsensitive) == 0)
                model->setCellText(row, c, constant);
    }
}

void VrkInfoForm::DeleteRows()
{
    Recordset *rs = DataClassif.recordset.get();
    if (cmdDelete->isHidden() || !rs || rs->isEmpty())
        return;
    saveGrid();
    const bool marked = GridClassif->SelBookmarksCount() > 0;
    // With nothing marked, the current row is marked for the deletion, and that mark is taken off
    // again below if the deletion does not go through.
    if (!marked && rs->hasCurrent())
        GridClassif->SelBookmarksAdd(rs->bookmark());
    if (mdlGrid::DeleteMarkedRows(*GridClassif, DataClassif, true, false)) {
        OpenData();
        SetupColumns(false);
    } else if (!marked) {
        GridClassif->clearSelBookmarks();
    }
    // Fetched again, since OpenData may have replaced the recordset and the earlier pointer must
    // not be used after it.
    rs = DataClassif.recordset.get();
    if (rs && !rs->isEmpty())
        GridClassif->setFocus();
}

void VrkInfoForm::SwitchStatement(int index)
{
    Q_UNUSED(index);
    styleOptions();
    // While the window is still loading, only the option buttons are restyled; there is no list to
    // save or reopen yet.
    if (!m_loaded)
        return;
    saveGrid();
    // Edit mode is left before the other list is opened, so it starts out locked against changes.
    if (m_editMode)
        ToggleEditMode();
    OpenData();
    SetupColumns(false);
}

void VrkInfoForm::CancelFilter()
{
    SetFilterCriteria(QString());
    OpenData();
    SetupColumns(false);
}

void VrkInfoForm::Sort(bool ascending)
{
    mdlGrid::SortGrid(ascending, nullptr, DataClassif, *GridClassif, windowTitle(), false);
    m_count.InitInfo();
    SetupColumns(false);
}

void VrkInfoForm::ResetView()
{
    if (!mdlGrid::ConfirmResetGridLayout())
        return;
    GridClassif->clearColumns();
    mdlGrid::ResetGridLayout(*GridClassif, windowTitle());
    OpenData();
    SetupColumns(false);
    GridClassif->setRowHeight(0);
    // Half as high again as the height reported after the reset to 0, not the enlarged height of
    // an earlier call. Multiplying first keeps the half in integers: 17 * 3 / 2 gives 25.
    GridClassif->setRowHeight(GridClassif->RowHeight() * 3 / 2);
}

void VrkInfoForm::ShowCard(bool visible)
{
    QAction *item = action(s("mnuViewInCardMode"));
    {
        // Checking the item would emit its toggled signal; blocking it keeps the command from
        // being triggered by its own update.
        const QSignalBlocker block(item);
        item->setChecked(visible);
    }
    saveGrid();
    objCardVCE->OnVisibilityChange(visible);
    if (!visible && objCardVCE->isInitialised())
        Registry().PutBoolean(HKEY_CURRENT_USER, objCardVCE->registryKey(), s("ViewInCardMode"), false);
}

void VrkInfoForm::Restore()
{
    clsClassifRestore restore;
    const std::optional<bool> yes = restore.AskForRestore(RestoreDataProcName);
    // No answer and a refusal are treated alike: nothing is saved, restored or reloaded.
    if (!yes || !*yes)
        return;
    saveGrid();
    restore.CallRestore(RestoreDataProcName);
    OpenData();
    SetupColumns(false);
}

void VrkInfoForm::firstActivate()
{
    Recordset *rs = DataClassif.recordset.get();
    // An empty list prompts the restore only when no filter is shown, since a filter can empty the
    // list while the data is intact.
    if (rs && rs->isOpen() && rs->isEmpty() && !IsFilterVisible())
        Restore();
}

int VrkInfoForm::StationCodeColumn() const
{
    const QString station = s("Код станции");
    for (int c = 0; c < GridClassif->ColumnCount(); ++c) {
        const TDBColumn column = GridClassif->Columns(c);
        if (column.Caption().compare(station, Qt::CaseInsensitive) == 0 ||
            column.DataField().compare(station, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void VrkInfoForm::ShowStation()
{
    const int column = StationCodeColumn();
    if (column >= 0)
        mdlStalmap::ShowStationOnMap(GridClassif->Columns(column).Text().trimmed());
}

// The flag spares the field lookup in lists without such rows, which matters because the cell
// delegate asks for every cell it paints. The value is compared as trimmed text, so a numeric 1
// and " 1 " both match.
bool VrkInfoForm::isNonClassifRow(int position) const
{
    Recordset *rs = DataClassif.recordset.get();
    if (!m_hasNonClassif || !rs)
        return false;
    const QVariant value = rs->valueAt(position, rs->fieldIndex(s("NonClassifRecordId")));
    return value.isValid() && value.toString().trimmed() == QLatin1String("1");
}

// Moves the cursor off a row foreign to the classifier to the nearest one that can be chosen.
void VrkInfoForm::skipNonClassifRows(int lastRow)
{
    const int row = GridClassif->Row();
    if (!m_hasNonClassif || m_skipping || !isNonClassifRow(row))
        return;
    Recordset *rs = DataClassif.recordset.get();
    const auto exists = [rs](int position) { return position >= 0 && rs->bookmarkAt(position) >= 0; };
    // On in the direction of the move (down when it stayed), turning back at either end.
    int direction = row < lastRow ? -1 : 1;
    int target = -1;
    // Two passes at most, the second in the opposite direction. If row 3 is the last and foreign,
    // moving from 2 to 3 finds no row 4, turns back and lands on 2. If all rows are foreign, the
    // target stays -1 and the cursor stays put.
    for (int turn = 0; turn < 2 && target < 0; ++turn, direction = -direction) {
        for (int p = row + direction; exists(p); p += direction)
            if (!isNonClassifRow(p)) {
                target = p;
                break;
            }
    }
    if (target < 0)
        return;
    // Setting the row can report another row change, which would lead back here; the flag makes
    // that nested call return at once.
    m_skipping = true;
    GridClassif->setRow(target);
    m_skipping = false;
}
