/*
 * Carries out the commands that change the goods list as a whole, and writes its results into the
 * declaration when the window closes. Removing and joining take one path: the grid's pending row
 * is committed, the change runs in one archive transaction, then the recordset is queried again,
 * the rows are shown and the totals refreshed. Adding and renumbering work through the recordset
 * instead. Form_Unload calls SetLast while the recordsets are still open and releases them only
 * after it returns true.
 */
#include "forms/declaration/DeclGoodsForm.h"
#include "forms/declaration/DeclGoodsSupport.h"

#include "documents/boxes/GrafaClass.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/GoodsTables.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/mdlStatusLine.h"
#include "archive/excel/ExcelTransfer.h"
#include "archive/excel/frmExcelCopy.h"
#include "forms/boxes/frmGoodsDescription.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "foundation/text/StringUtilities.h"
#include "rules/expenses/mdlExpenses.h"
#include "rules/totals/FormGetTotals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

// The commands of the goods list's menu "Сервис" and its closing.

using namespace DeclGoodsSupport;

namespace {

const QString kGoodsTable = QStringLiteral("QENDOP");
// Columns a sheet row never brings: the keys, the sheets and the places of loading kept by the document.
const QString kExcelExcluded = QStringLiteral(",ND,G32,G022,G023,G031,G032,");
// SetLast shows this when its transaction did not go through; it still returns true, so the window
// closes.
const QString kClosingNotWritten = QStringLiteral(
    "Запись в декларацию отменена: число товаров, листов, валюта и итоги в декларации остались прежними.");

// The list's totals as the expenses read them: the labels refreshed, a sum by its name.
class ListTotals : public mdlExpenses::GoodsTotals
{
public:
    // Keeps only a reference, so the list has to outlive this object; ExtraExpenses creates it on
    // the stack for one call.
    explicit ListTotals(DeclGoodsForm &list) : m_list(list) {}
    void refresh() override { m_list.UpdateTotals(false); }
    QVariant total(const QString &name) const override
    {
        // Without open totals, or for a name that is no field of them, the answer is an invalid
        // QVariant and not 0.
        Recordset *totals = m_list.RSTotal.get();
        return totals && totals->hasField(name) ? totals->value(name) : QVariant();
    }

private:
    DeclGoodsForm &m_list;
};

} // namespace

// --- commands ---

void DeclGoodsForm::Classif()
{
    QWidget *focused = QApplication::focusWidget();
    // The currency box lies outside the grid: its choice goes without a field name, and the focus
    // is not moved to the grid afterwards.
    if (focused == TextValCode) {
        mdlButtons::ChooseForDeclarationBox(this, QString());
        ErrorHandle::ShowPendingError(QStringLiteral("Classif"));
        return;
    }
    const QString field = activeField();
    // Only these three columns open a choice by field name. A chosen G33 also reruns the row
    // defaults, while G312 gets its text through describeGoods.
    if (field == QLatin1String("G33") || field == QLatin1String("G317A") || field == QLatin1String("G41A")) {
        mdlButtons::ChooseForDeclarationBox(this, field);
        if (field == QLatin1String("G33"))
            newRowDefaults();
    } else if (field == QLatin1String("G312")) {
        describeGoods();
    }
    ErrorHandle::ShowPendingError(QStringLiteral("Classif"));
    GridGoods->setFocus();
}

// The commodity reference's description of the row's code, as the user confirmed it, becomes the cell's text.
void DeclGoodsForm::describeGoods()
{
    const int codeColumn = columnOf(QStringLiteral("G33"));
    const int column = columnOf(QStringLiteral("G312"));
    // A negative index means that the grid has no such column, and Columns() must not be called
    // with it.
    if (codeColumn < 0 || column < 0)
        return;
    frmGoodsDescription dialog(this);
    const QString text = dialog.GoodsDescription(GridGoods->Columns(codeColumn).Text().trimmed());
    // An empty answer leaves the cell's present text as it is.
    if (text.isEmpty())
        return;
    // Line breaks become blanks before the text goes into the cell.
    GridGoods->Columns(column).setText(StringUtilities::LineBreaksToBlanks(text, false));
    newRowDefaults();
}

void DeclGoodsForm::AddGoods()
{
    if (onlyOneGoods())
        return;
    if (MsgBox(QStringLiteral("Добавить товар?"), MessageSeam::Question | MessageSeam::YesNo) != MessageSeam::Yes)
        return;
    GridWaitCursor wait;
    setEnabled(false);
    // The pending row is committed before the new number is worked out, so that a row just typed
    // is counted too.
    commitPending();
    Recordset *rs = goods();
    // One more than the larger of the row count and maxNumber(): 5 rows with maxNumber() 7 give 8,
    // 5 rows with maxNumber() 3 give 6. The number therefore clears both, even when the numbering
    // has gaps.
    const int number = rs ? std::max(rs->recordCount(), maxNumber()) + 1 : 0;
    if (rs && rs->addNew()) {
        // The inherited values come first, so the document, the number and the sheet set below win
        // over anything taken from another item.
        takeInherited(*rs, number);
        rs->setValue(QStringLiteral("ND"), CurND);
        rs->setValue(kG32, number);
        rs->setValue(QStringLiteral("G031"), GoodsTables::SheetOfItem(number));
        if (rs->update()) {
            // After the update the recordset is moved to the row just written; its position is
            // noted now because it is needed again once ReOpen is done.
            rs->setBookmark(rs->lastModified());
            const int position = rs->absolutePosition();
            copyItemOneSubRows(number, true);
            GridGoods->ReOpen();
            rs->setAbsolutePosition(position);
            GridGoods->followRecordset();
        } else {
            // Drops the unfinished new row, so the recordset does not stay in the adding state.
            rs->cancelUpdate();
        }
    }
    ErrorHandle::ShowPendingError(QStringLiteral("AddGoods"));
    // Reached on success and on failure alike; an early return after setEnabled(false) would leave
    // the window dead.
    setEnabled(true);
}

void DeclGoodsForm::RemoveGoods()
{
    Recordset *rs = goods();
    if (!rs || GridGoods->SelBookmarksCount() == 0)
        return;
    // The second button is the default, so a hasty Enter does not delete anything.
    if (MsgBox(QStringLiteral("Удалить товар(ы)?"),
               MessageSeam::Question | MessageSeam::YesNo | MessageSeam::DefaultButton2)
        != MessageSeam::Yes)
        return;
    GridWaitCursor wait;
    setEnabled(false);
    commitPending();
    // Remembered as a position and not as a bookmark, since the current row may be among those
    // removed.
    const int position = currentPosition();
    const int numberField = rs->fieldIndex(kG32);
    const int counterField = rs->fieldIndex(QStringLiteral("Counter"));
    QList<int> numbers;
    QVariantList unnumbered; // counters of rows without a number
    for (const int bookmark : GridGoods->SelBookmarks()) {
        const int row = rs->positionOf(bookmark);
        // A bookmark that no longer leads to a row is skipped.
        if (row < 0)
            continue;
        // A Null number would turn into 0 through toInt(), so such rows are remembered by their
        // Counter and deleted one by one.
        if (rs->isNullAt(row, numberField))
            unnumbered << rs->valueAt(row, counterField);
        else
            numbers << rs->valueAt(row, numberField).toInt();
    }
    const QString place = QStringLiteral("RemoveGoods");
    m_grid->IsRowChangeEvent = true;
    // The sub-table rows of a removed item go with it, so that no other item takes them over when renumbered.
    inTransaction(place, [&](Database &db) {
        // A false from any step leaves the lambda before the commit, so the removal and the
        // renumbering take effect together or not at all.
        if (!GoodsTables::RemoveItems(db, m_kind, CurND, numbers, place))
            return false;
        for (const QVariant &counter : std::as_const(unnumbered))
            if (!DbSteps::Run(db, QStringLiteral("DELETE FROM QENDOP WHERE Counter=?"), {counter}, place))
                return false;
        bool ok = false;
        // Read after the deletions, so the order holds only the items that remain.
        const QList<GoodsTables::ItemRow> order = GoodsTables::ItemRows(db, m_kind, CurND, &ok);
        if (!ok)
            return false;
        // When every item was removed, an empty one with number 1 on sheet 1 is put in, so the
        // declaration keeps a goods row.
        if (order.isEmpty())
            return DbSteps::Run(db, QStringLiteral("INSERT INTO QENDOP (ND, G32, G031) VALUES (?, 1, 1)"), {CurND},
                                place);
        return GoodsTables::Renumber(db, m_kind, CurND, order, place);
    });
    // The marks are cleared before the requery, as they may point at rows that are gone.
    GridGoods->clearSelBookmarks();
    rs->requery();
    m_grid->IsRowChangeEvent = false;
    showRows(position);
    ErrorHandle::ShowPendingError(place);
    UpdateTotals(true);
    action(QStringLiteral("mnuEditRemove"))->setEnabled(false);
    setEnabled(true);
}

void DeclGoodsForm::Renumber()
{
    Recordset *rs = goods();
    if (!rs || rs->recordCount() == 0)
        return;
    GridWaitCursor wait;
    setEnabled(false);
    commitPending();
    const int position = currentPosition();
    m_grid->IsRowChangeEvent = true;
    // Works on the open recordset itself, hence no requery here, unlike the commands that change
    // the tables by SQL.
    mdlGoods::RenumberGoods(*rs, m_kind);
    ErrorHandle::ShowPendingError(QStringLiteral("Renumber"));
    showRows(position);
    m_grid->IsRowChangeEvent = false;
    setEnabled(true);
    GridGoods->setFocus();
}

void DeclGoodsForm::JoinGoods()
{
    // Two or more marked rows are joined with each other; with none or one marked, the command
    // takes the whole list and joins by equal codes.
    const bool marked = GridGoods->SelBookmarksCount() >= 2;
    const QString question = marked ? QStringLiteral("Объединить выделенные товары в один товар?")
                                    : QStringLiteral("Объединить все товары с одинаковыми кодами в один товар?");
    if (MsgBox(question, MessageSeam::Question | MessageSeam::YesNo) != MessageSeam::Yes)
        return;
    GridWaitCursor wait;
    if (marked)
        joinMarked();
    else
        joinByCodes();
}

// The marked rows are added into the grid's current row and removed.
void DeclGoodsForm::joinMarked()
{
    commitPending();
    Recordset *rs = goods();
    // The target is the grid's current row, which need not be marked itself; the marked rows are
    // then added to it all the same.
    const int target = GridGoods->Bookmark();
    const int targetRow = rs && target >= 0 ? rs->positionOf(target) : -1;
    if (!rs || rs->recordCount() == 0 || targetRow < 0)
        return;
    // The order has to match G35, NETTO, G42, G45 in the UPDATE below, because the sums are bound
    // by position.
    static const QStringList sums {QStringLiteral("G35"), QStringLiteral("NETTO"), QStringLiteral("G42"),
                                   QStringLiteral("G45")};
    const int places = rs->fieldIndex(QStringLiteral("G311"));
    const int numberField = rs->fieldIndex(kG32);
    // The sums start from the target's own values. G311 is kept apart from the others because it
    // is written as locale text and not as a number.
    double placesSum = number(rs->valueAt(targetRow, places));
    QList<double> totals;
    for (const QString &field : sums)
        totals << number(rs->valueAt(targetRow, rs->fieldIndex(field)));
    QList<int> removed;
    for (const int bookmark : GridGoods->SelBookmarks()) {
        const int row = rs->positionOf(bookmark);
        // The target is already in the starting sums; counting it again would double it. With G35
        // of 100 in the target and 40 and 10 in two other marked rows, the result is 150.
        if (row < 0 || bookmark == target)
            continue;
        placesSum += number(rs->valueAt(row, places));
        for (int i = 0; i < sums.size(); ++i)
            totals[i] += number(rs->valueAt(row, rs->fieldIndex(sums[i])));
        removed << rs->valueAt(row, numberField).toInt();
    }
    const QString place = QStringLiteral("JoinGoods");
    // The row to update is found by its Counter, which does not depend on the item number.
    const QVariant counter = rs->valueAt(targetRow, rs->fieldIndex(QStringLiteral("Counter")));
    inTransaction(place, [&](Database &db) {
        QVariantList values {numberText(placesSum)};
        for (const double t : std::as_const(totals))
            values << t;
        values << counter;
        // The new sums and the removal of the joined rows share the transaction, so no quantity is
        // lost or counted twice if one of them fails.
        if (!DbSteps::Run(db, QStringLiteral("UPDATE QENDOP SET G311=?, G35=?, NETTO=?, G42=?, G45=? WHERE Counter=?"),
                          values, place)
            || !GoodsTables::RemoveItems(db, m_kind, CurND, removed, place))
            return false;
        bool ok = false;
        const QList<GoodsTables::ItemRow> order = GoodsTables::ItemRows(db, m_kind, CurND, &ok);
        return ok && GoodsTables::Renumber(db, m_kind, CurND, order, place);
    });
    GridGoods->clearSelBookmarks();
    rs->requery();
    showRows(0);
    ErrorHandle::ShowPendingError(place);
    UpdateTotals(false);
}

void DeclGoodsForm::joinByCodes()
{
    commitPending();
    Recordset *rs = goods();
    if (!rs || rs->recordCount() == 0)
        return;
    const QString place = QStringLiteral("JoinGoods");
    // Declared outside the lambda because its description flag is needed after the transaction has
    // ended.
    GoodsTables::JoinResult result;
    inTransaction(place, [&](Database &db) {
        result = GoodsTables::JoinByCode(db, m_kind, CurND, place);
        return result.ok;
    });
    PendingError::clear();
    rs->requery();
    showRows(0);
    UpdateTotals(false);
    if (result.ok && result.descriptionCut)
        MsgBox(QStringLiteral("Обратите внимание на описания товаров: часть объединённого текста не поместилась."),
               MessageSeam::Information);
}

void DeclGoodsForm::ExtraExpenses()
{
    Recordset *rs = goods();
    if (!rs)
        return;
    commitPending();
    const int position = currentPosition();
    // Passed on by address, so it has to live until the distribution returns.
    ListTotals totals(*this);
    const mdlExpenses::GoodsList target {this, rs, m_grid.get(), &totals, archive(), CurND};
    if (mdlExpenses::DistributeGoodsExpenses(target))
        showRows(position); // the distribution has refreshed the totals
    ErrorHandle::ShowPendingError(QStringLiteral("ExtraExpenses"));
}

void DeclGoodsForm::CopyFromExcel()
{
    Recordset *rs = goods();
    if (!rs || onlyOneGoods())
        return;
    commitPending();
    ExcelCopy::ExcelTarget target;
    target.parentForm = this;
    target.db = archive();
    target.table = kGoodsTable;
    target.outRs = rs;
    // Every copied row gets the current document's number from here, as ND is among the columns
    // the sheet may not bring.
    target.constParams.emplace_back(QStringLiteral("ND"), CurND);
    target.excludedFields = kExcelExcluded;
    const bool copied = frmExcelCopy::CopyData(target);
    // The item number is also excluded from the copy, so the list is renumbered after a successful
    // one.
    if (copied)
        Renumber();
    else
        showRows(currentPosition());
    UpdateTotals(false);
}

// --- closing ---

void DeclGoodsForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open after "Отмена" in the totals question.
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool DeclGoodsForm::Form_Unload()
{
    // A second call finds the work done and must not repeat it, since the recordsets and the grid
    // are already released.
    if (m_unloaded)
        return true;
    // A window that was refused or never finished loading writes nothing into the declaration.
    if (m_loadRefused || !m_loaded) {
        m_header.reset();
        m_unloaded = true;
        return true;
    }
    // The row still being edited is stored first, so that SetLast works with it.
    if (m_grid)
        m_grid->Update();
    PendingError::clear();
    if (!SetLast())
        return false;
    m_unloaded = true;
    // The grid lets go of its data source before the recordset behind it is destroyed.
    GridGoods->setDataSource(nullptr);
    m_header.reset();
    DataGoods.recordset.reset();
    RSTotal.reset();
    if (m_grid)
        m_grid->Destroy();
    delete Grafa;
    Grafa = nullptr;
    // The session's goods rows are read again and stand on the last item.
    CurrentDocument::RefreshGoods();
    if (Recordset *main = CurrentDocument::Goods(); main && !main->isEmpty()) {
        // The flag is raised only for this one move and lowered at once.
        gAllowGoodsMove = true;
        main->moveLast();
        gAllowGoodsMove = false;
    }
    zavUtilitiesDB::FreeDbLocks();
    PendingError::clear();
    return true;
}

// Writes the goods count, the sheets, the currency and (confirmed) the totals into the header, the sheets into
// every goods row. False when the user cancelled the totals question.
bool DeclGoodsForm::SetLast()
{
    Recordset *rs = goods();
    if (!rs || !m_header)
        return true;
    const int position = currentPosition();
    // The totals are taken from the labels as shown: index 0 holds the places, index 3 the invoice
    // value.
    const double places = number(LblTotal[0]->text());
    const double invoice = number(LblTotal[3]->text());
    const int count = rs->recordCount();
    const bool single = onlyOneGoods();
    // The header is read afresh, so the comparison below is made with the stored totals.
    m_header->requery();
    if (!m_header->hasCurrent())
        m_header->moveFirst();
    PendingError::clear();
    QStringList set;
    QVariantList values;
    // The question comes only when a total really differs. The tolerance of differs() is relative:
    // against 1000, a gap of 0.0000001 counts as equal and a gap of 0.01 does not.
    if (!single
        && (differs(places, number(m_header->value(QStringLiteral("G06"))))
            || differs(invoice, number(m_header->value(QStringLiteral("G222")))))) {
        double p = places;
        double v = invoice;
        const int answer = mdlEditAuto::ConfirmTotals(p, v);
        if (answer == MessageSeam::Cancel)
            return false;
        // What is written is p and v as they stand after the question. Any answer but Yes or
        // Cancel leaves G06 and G222 alone, while the sheets and the currency are still written.
        if (answer == MessageSeam::Yes) {
            set << QStringLiteral("G06=?") << QStringLiteral("G222=?");
            values << p << v;
        }
    }
    const int sheets = GoodsTables::SheetCount(count);
    if (!single) {
        set << QStringLiteral("G05=?");
        values << count;
    }
    set << QStringLiteral("G032=?") << QStringLiteral("G221=?");
    // The values follow the order of the SET parts, with CurND last for the WHERE. After Yes that
    // is G06, G222, G05, G032, G221, ND. An empty currency is stored as Null.
    values << sheets << (m_currency.isEmpty() ? DbTypes::null() : QVariant(m_currency)) << CurND;
    GridWaitCursor wait;
    mdlStatusLine::SetStatusText(QStringLiteral("Сохранение данных в декларации"));
    const QString place = QStringLiteral("SetLast");
    m_grid->IsRowChangeEvent = true;
    // The net weights stay as stored, whether the declaration form shows them or not.
    const bool written = inTransaction(place, [&](Database &db) {
        // The second statement touches only rows whose G032 changes; Null is tested separately
        // because in SQL a comparison with Null is never true.
        return DbSteps::Run(db, QStringLiteral("UPDATE QENPRIM SET ") + set.join(QStringLiteral(", "))
                                    + QStringLiteral(" WHERE ND=?"),
                            values, place)
            && DbSteps::Run(db, QStringLiteral("UPDATE QENDOP SET G032=? WHERE ND=? AND (G032 IS NULL OR G032<>?)"),
                            {sheets, CurND, sheets}, place);
    });
    m_grid->IsRowChangeEvent = false;
    PendingError::clear();
    if (!written)
        MsgBox(kClosingNotWritten, MessageSeam::Exclamation);
    // The old position is held within the rows: position 7 in a list of 5 becomes 4. The check for
    // an empty list keeps the upper bound from falling below 0.
    if (count > 0)
        rs->setAbsolutePosition(std::clamp(position, 0, count - 1));
    mdlStatusLine::ClearStatusText();
    return true;
}
