/*
 * Lets the user view and edit the goods rows of one document in a grid, with the mode and currency
 * of its header above and four totals below. ShowGoodsList sets the document key CurND, loads, and
 * only then runs the dialog. Loading opens the header from QENPRIM, puts the item numbers in order
 * and opens the QENDOP rows as DataGoods, the recordset shared by the grid and the editing
 * methods. A typed cell passes the column edit handlers, which fill dependent cells and adjust the
 * total labels; the grid's record model then stores the row through addTypedRow or writeTypedRow.
 * The labels run ahead of the database until UpdateTotals reads the sums again.
 */
#include "forms/declaration/DeclGoodsForm.h"
#include "forms/declaration/DeclGoodsSupport.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DbSteps.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/GoodsTables.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"
#include "reference/info/mdlInfo.h"
#include "rules/copies/SubTableCopies.h"
#include "rules/values/mdlEditAutoValues.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesShell.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace DeclGoodsSupport;

// Shown when openHeader finds no header row for the document, which ends the load.
const QString kNotReady = QStringLiteral(
    "Список товаров не готов к работе, пока не готова основная форма заполнения документа.");

// Windows key codes as the grid hands them over.
constexpr int kKeyEscape = 0x1B;
constexpr int kKeyDelete = 0x2E;
constexpr int kKeyF4 = 0x73;
constexpr int kKeyF9 = 0x78;

// Null and unset count as off, and so does zero; another number, such as 1 or -1, counts as on.
bool isOn(const QVariant &value) { return !DbTypes::isNullOrUnset(value) && value.toDouble() != 0; }

} // namespace

// CurND must be set before Form_Load, because the queries there select by it. A refused load
// returns before the dialog is run, so the user sees only the message.
void DeclGoodsForm::ShowGoodsList(const QString &nd)
{
    DeclGoodsForm form(Utilities::GetMainForm());
    form.CurND = nd;
    if (!form.Form_Load())
        return;
    DialogSeam::Answerers<DeclGoodsForm>::run(form);
    // A window that was not closed by the user still gives the header its goods count and sheets.
    if (!form.m_unloaded)
        form.Form_Unload();
}

DeclGoodsForm::DeclGoodsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DeclGoodsForm"));
    setWindowTitle(QStringLiteral("Список товаров"));
    buildControls();
    buildMenu();
    connectGrid();
    connectControls();
}

DeclGoodsForm::~DeclGoodsForm()
{
    // The focus handler uses m_grid and GridGoods. It is cut off first, so that a focus change
    // while the window is torn down cannot reach them after they are gone.
    disconnect(m_focusWatch);
    if (m_grid)
        m_grid->Destroy();
    m_grid.reset();
    // DataGoods is a member and dies before the child widgets, which the QWidget base destructor
    // deletes. Without this the grid would still point at it for that time.
    GridGoods->setDataSource(nullptr);
    delete Grafa;
}

// --- layout ---

void DeclGoodsForm::buildControls()
{
    PicToolBar = new QWidget(this);
    PicToolBar->setObjectName(QStringLiteral("PicToolBar"));
    auto *bar = new QHBoxLayout(PicToolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    LblRegim = new QLabel(PicToolBar);
    LblRegim->setObjectName(QStringLiteral("LblRegim"));
    TextValCode = new QLineEdit(PicToolBar);
    TextValCode->setObjectName(QStringLiteral("TextValCode"));
    TextValCode->setFixedWidth(Twips::toPixels(600));
    BoundBoxes::bind(TextValCode, QStringLiteral("G221"));
    LblValName = new QLabel(PicToolBar);
    LblValName->setObjectName(QStringLiteral("LblValName"));
    bar->addWidget(new QLabel(QStringLiteral("Режим:"), PicToolBar));
    bar->addWidget(LblRegim);
    bar->addSpacing(Twips::toPixels(300));
    bar->addWidget(new QLabel(QStringLiteral("Валюта:"), PicToolBar));
    bar->addWidget(TextValCode);
    bar->addWidget(LblValName, 1);

    GridGoods = new TDBGrid(this);
    GridGoods->setObjectName(QStringLiteral("GridGoods"));
    GridGoods->setDataSource(&DataGoods);
    GridGoods->setAllowAddNew(true);
    GridGoods->setAllowDelete(false);
    struct Column
    {
        const char *field;
        const char *caption;
        int twips;
    };
    // The order of G35 and NETTO matters: afterColEdit takes the column right after the gross
    // weight as the net weight. Other columns are looked up by field name through columnOf.
    static const Column columns[] = {{"G32", "№", 450},
                                     {"G33", " Код ТН ВЭД (F4)", 1400},
                                     {"G312", "Описание товара (F4)", 3000},
                                     {"G315A", "Кол-во в доп. единицах", 1200},
                                     {"G317A", "Доп. единицы измерения", 1200},
                                     {"G41A", "Код доп. единиц измерения", 1000},
                                     {"G311", "Мест", 700},
                                     {"G35", "БРУТТО", 1000},
                                     {"NETTO", "НЕТТО", 1000},
                                     {"G42", "Фактурная стоим.", 1300}};
    for (const Column &c : columns)
        GridGoods->Columns(GridGoods->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption)))
            .setWidth(Twips::toPixels(c.twips));

    PicTotal = new QWidget(this);
    PicTotal->setObjectName(QStringLiteral("PicTotal"));
    auto *totals = new QHBoxLayout(PicTotal);
    totals->setContentsMargins(4, 2, 4, 2);
    CmdTotals = new QPushButton(QStringLiteral("Итого :"), PicTotal);
    CmdTotals->setObjectName(QStringLiteral("CmdTotals"));
    // Push buttons in a QDialog are auto-default, so Enter in the currency box could otherwise
    // press this one.
    CmdTotals->setAutoDefault(false);
    totals->addWidget(CmdTotals);
    // The order fixes the label indexes: 0 is G311, 1 is G35, 2 is NETTO and 3 is G42.
    // UpdateTotals and afterColEdit rely on the same order.
    static const char *const captions[] = {"Мест", "Вес БРУТТО", "Вес НЕТТО", "Фактурная стоим."};
    for (int i = 0; i < 4; ++i) {
        totals->addWidget(new QLabel(QString::fromUtf8(captions[i]), PicTotal));
        LblTotal[i] = new QLabel(PicTotal);
        LblTotal[i]->setObjectName(QStringLiteral("LblTotal_%1").arg(i));
        LblTotal[i]->setMinimumWidth(Twips::toPixels(900));
        LblTotal[i]->setFrameShape(QFrame::Panel);
        LblTotal[i]->setFrameShadow(QFrame::Sunken);
        totals->addWidget(LblTotal[i]);
    }
    totals->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PicToolBar);
    layout->addWidget(GridGoods, 1);
    layout->addWidget(PicTotal);
    resize(Twips::toPixels(QSize(9360, 5970)));
}

// The object name is the key by which action() finds the item later. A null slot leaves the action
// unconnected, for items whose handler is a lambda connected by the caller.
QAction *DeclGoodsForm::addItem(const char *name, const QString &text, void (DeclGoodsForm::*slot)())
{
    QAction *a = mnuService->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

void DeclGoodsForm::buildMenu()
{
    auto *bar = new QMenuBar(this);
    mnuService = bar->addMenu(QStringLiteral("&Сервис"));
    mnuService->setObjectName(QStringLiteral("mnuEdit"));
    addItem("mnuEditAdd", QStringLiteral("Добавить товар"), &DeclGoodsForm::AddGoods);
    addItem("mnuEditRemove", QStringLiteral("Удалить товар(ы)"), &DeclGoodsForm::RemoveGoods);
    addItem("mnuEditJoin", QStringLiteral("Сгруппировать товары"), &DeclGoodsForm::JoinGoods);
    addItem("mnuEditExpenses", QStringLiteral("Дополнительные расходы"), &DeclGoodsForm::ExtraExpenses);
    mnuService->addSeparator();
    QAction *classif = addItem("mnuEditClassif", QStringLiteral("Классификатор"), &DeclGoodsForm::Classif);
    classif->setShortcut(QKeySequence(Qt::Key_F4));
    classif->setShortcutContext(Qt::WindowShortcut);
    // The window gets the action as well as the menu, so that F4 works while the menu is closed.
    addAction(classif);
    mnuService->addSeparator();
    addItem("mnuEditRenumber", QStringLiteral("Пронумеровать товары"), &DeclGoodsForm::Renumber);
    connect(addItem("mnuEditUpdateTotals", QStringLiteral("Обновить итоги"), nullptr), &QAction::triggered, this,
            [this] { UpdateTotals(true); });
    addItem("mnuEditFromExcel", QStringLiteral("Из Excel..."), &DeclGoodsForm::CopyFromExcel);
    mnuService->addSeparator();
    connect(addItem("mnuClose", QStringLiteral("Закрыть"), nullptr), &QAction::triggered, this, [this] { close(); });
    connect(mnuService, &QMenu::aboutToShow, this, &DeclGoodsForm::enableItems);
    layout()->setMenuBar(bar);
}

// Gives null for an unknown name, and enableItems uses the result unchecked, so the names there
// must match those given in buildMenu.
QAction *DeclGoodsForm::action(const QString &name) const { return mnuService->findChild<QAction *>(name); }

// Runs before the menu opens and on clicks and cell changes in the grid, since both the selection
// and the single-item rule decide what is enabled.
void DeclGoodsForm::enableItems()
{
    const bool single = onlyOneGoods();
    action(QStringLiteral("mnuEditAdd"))->setEnabled(!single);
    action(QStringLiteral("mnuEditFromExcel"))->setEnabled(!single);
    action(QStringLiteral("mnuEditRemove"))->setEnabled(GridGoods->SelBookmarksCount() > 0);
}

void DeclGoodsForm::connectControls()
{
    // Each keystroke comes here, so the label follows the code while it is being typed.
    connect(TextValCode, &QLineEdit::textChanged, this,
            [this](const QString &text) { UpdateValutaOnForm(text.trimmed(), LblValName); });
    connect(TextValCode, &QLineEdit::editingFinished, TextValCode, &QLineEdit::selectAll);
    TextValCode->installEventFilter(this);
    connect(CmdTotals, &QPushButton::clicked, this, [this] {
        UpdateTotals(true);
        GridGoods->setFocus();
    });
    // Leaving the grid for another control of this window stores the pending row. The cell editor
    // is a descendant of the grid and counts as inside it. Focus going to another window, or to
    // none when the application is left, triggers nothing.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inGrid = [this](QWidget *w) { return w && (w == GridGoods || GridGoods->isAncestorOf(w)); };
        if (m_grid && inGrid(old) && !inGrid(now) && now && isAncestorOf(now))
            m_grid->Update();
    });
}

void DeclGoodsForm::connectGrid()
{
    // The record model does not write rows by itself here: new rows go to addTypedRow and changed
    // ones to writeTypedRow, which add the document key and sheet number that the user does not
    // type.
    GridRecordModel *model = GridGoods->recordModel();
    model->setRecordAdder([this](const QHash<QString, QVariant> &values) { return addTypedRow(values); });
    model->setRecordWriter(
        [this](int bookmark, const QHash<QString, QVariant> &values) { return writeTypedRow(bookmark, values); });
    connect(GridGoods, &QAbstractItemView::doubleClicked, this, [this] { Classif(); });
    connect(GridGoods, &TDBGrid::BeforeColEdit, this, &DeclGoodsForm::beforeColEdit);
    connect(GridGoods, &TDBGrid::AfterColEdit, this, &DeclGoodsForm::afterColEdit);
    connect(GridGoods, &TDBGrid::AfterInsert, this, &DeclGoodsForm::afterInsert);
    connect(GridGoods, &TDBGrid::KeyDown, this, &DeclGoodsForm::keyDown);
    connect(GridGoods, &TDBGrid::BeforeUpdate, this, [this](bool &cancel) {
        if (!m_grid)
            return;
        // Both checks share the cancel flag. The second is handed the next free number, one above
        // the highest in use, so with items 1 to 4 it gets 5.
        m_grid->OnBeforeUpdateValidate(cancel);
        m_grid->OnBeforeUpdateChangeRecordNumber(cancel, maxNumber() + 1);
        ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_BeforeUpdate"));
    });
    connect(GridGoods, &TDBGrid::RowColChange, this, [this](int row, int column) {
        if (m_grid)
            m_grid->OnRowColChange(row, column);
        enableItems();
    });
    connect(GridGoods, &TDBGrid::Click, this, &DeclGoodsForm::enableItems);
    connect(GridGoods, &TDBGrid::MouseDown, this, [this](int button, int, int, int) {
        // The items are brought up to date before button 2 opens the menu at the mouse pointer.
        enableItems();
        if (button == 2)
            mnuService->popup(QCursor::pos());
    });
    connect(GridGoods, &TDBGrid::KeyPress, this, [this](int &key) {
        // The limit comes from the column the cursor is in, so it applies to the text while it is
        // typed and not only when the cell is left.
        if (m_grid)
            m_grid->OnKeyPressValidate(key, symbolsLimit(GridGoods->Col()));
        ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_KeyPress"));
    });
    connect(GridGoods, &TDBGrid::PostEvent, this, [this](int message) {
        if (m_grid)
            m_grid->OnPostEvent(message);
    });
}

// --- load ---

bool DeclGoodsForm::Form_Load()
{
    // The steps build on each other: the declaration form saves first, then the header is opened,
    // which sets m_kind for the renumbering, and the goods are read after that with their new
    // numbers. A missing header or unreadable goods end the load with m_loadRefused set.
    const QString place = QStringLiteral("Form_Load");
    m_grid = std::make_unique<MainGridClass>();
    m_grid->Create(GridGoods, this, &DataGoods, archive(), QString());
    // The same symbolsLimit serves here and in the key and cell handlers, so a column has one
    // limit at each point of entry.
    m_grid->ConnectValidation({}, [this](int column) { return symbolsLimit(column); });
    m_grid->RecordNumberFieldName = kG32;
    m_inherited.clear();
    mdlGoods::BuildInheritedFieldsList(m_inherited);
    // Form_Load owns the object it creates here; deleting the previous one first lets it run again
    // without a leak.
    delete Grafa;
    Grafa = new GrafaClass(this);
    {
        GridWaitCursor wait;
        mdlStatusLine::SetStatusText(QStringLiteral("Обработка базы данных"));
        // The archive holds what the declaration form shows.
        if (zavUtilities::IsFormLoadedVisible(mdlTdFormFormSetter::GetTdFormName()))
            if (QWidget *form = mdlTdFormFormSetter::GetTdForm())
                QMetaObject::invokeMethod(form, "OnSave");
        ErrorHandle::ShowPendingError(place);
        if (!openHeader()) {
            mdlStatusLine::ClearStatusText();
            m_loadRefused = true;
            MsgBox(kNotReady, MessageSeam::Information);
            return false;
        }
        // The result is not needed: a failure has already been reported, and the list then opens
        // with the numbers as they are.
        renumberRows();
        if (!openGoods()) {
            ErrorHandle::ShowPendingError(place);
            mdlStatusLine::ClearStatusText();
            m_loadRefused = true;
            return false;
        }
        // A document without goods gets item 1, so the grid has a row to edit from the start.
        if (goods()->isEmpty())
            addFirstItem();
        openTotals();
        ErrorHandle::ShowPendingError(place);
        GridGoods->setAllowAddNew(!onlyOneGoods());
        hideAbsentBoxes();
        LblRegim->setText(m_header->value(QStringLiteral("G011")).toString());
        const QVariant currency = m_header->value(QStringLiteral("G221"));
        m_currency = DbTypes::isNullOrUnset(currency) ? QString() : currency.toString().trimmed();
        // setText signals only when the text really changes. An empty currency in an empty box
        // gives no signal, which is why UpdateValutaOnForm is also called directly below.
        TextValCode->setText(m_currency);
        TextValCode->selectAll();
        UpdateValutaOnForm(m_currency, LblValName);
        // This comes before ReOpen, so that the grid shows the tidied descriptions.
        normaliseDescriptions();
        ErrorHandle::ShowPendingError(place);
        GridGoods->ReOpen();
        mdlStatusLine::ClearStatusText();
    }
    enableItems();
    // Nothing has been typed yet, so there is no pending row to store first.
    UpdateTotals(false);
    m_loaded = true;
    return true;
}

// A net weight the declaration form does not show is not shown here either; its stored values stay.
void DeclGoodsForm::hideAbsentBoxes()
{
    QWidget *declaration = mdlTdFormFormSetter::GetTdForm();
    const int net = columnOf(QStringLiteral("NETTO"));
    // Without a declaration form there is nothing to compare with, and the column stays visible.
    if (net >= 0)
        GridGoods->Columns(net).setVisible(
            !declaration || GrafaUtilities::IsGrafaAvailable(QStringLiteral("NETTO"), declaration, false));
}

bool DeclGoodsForm::openHeader()
{
    Database *db = archive();
    if (!db)
        return false;
    m_header = Recordset::open(*db, QStringLiteral("SELECT * FROM QENPRIM WHERE ND=?"), Recordset::Dynaset, {CurND});
    if (!m_header || m_header->isEmpty()) {
        // A missing header is an expected case with its own message from Form_Load, so a pending
        // database error is dropped here and not shown as well.
        PendingError::clear();
        m_header.reset();
        return false;
    }
    m_header->moveFirst();
    const int kind = mdlGoods::DocumentKindFromCode(m_header->value(QStringLiteral("TypeQEN")).toString());
    // A code that is not one of the transit declaration kinds falls back to gcDeclTr, so m_kind
    // holds a transit kind after a successful open.
    m_kind = IsTransitDeclarationKind(kind) ? kind : gcDeclTr;
    return true;
}

// Numbers 1, 2, 3 ... in the order of the numbers now, sheets with them, sub-table rows following their
// items. Whether anything is to change is asked in one statement, so that a document numbered
// densely is read only once, by the grid's rows.
bool DeclGoodsForm::renumberRows()
{
    Database *db = archive();
    if (!db)
        return false;
    const QString place = QStringLiteral("Form_Load");
    // The sheet formula puts item 1 on sheet 1 and then three items on a sheet: items 2 to 4 give
    // Int(6/3) to Int(8/3), which is 2, and item 5 gives Int(9/3), which is 3. A row with no
    // number adds 0 to the sum.
    auto check = DbSteps::Read(*db,
                               QStringLiteral("SELECT count(*), count(G32), min(G32), max(G32),"
                                              " sum(CASE WHEN G031 = Int((G32 + 4) / 3) THEN 1 ELSE 0 END)"
                                              " FROM QENDOP WHERE ND=?"),
                               {CurND});
    if (!check || check->recordCount() == 0) {
        ErrorHandle::ShowPendingError(place);
        return false;
    }
    // Nothing is written when there are no rows, or when each row has a number, the numbers run
    // from 1 to the row count and each sheet agrees. Numbers 1, 2, 4 in three rows fail because
    // the highest is 4; one empty number in three rows fails because count(G32) is 2.
    const int count = check->valueAt(0, 0).toInt();
    if (count == 0
        || (check->valueAt(0, 1).toInt() == count && check->valueAt(0, 2).toInt() == 1
            && check->valueAt(0, 3).toInt() == count && check->valueAt(0, 4).toInt() == count))
        return true;
    bool ok = false;
    const QList<GoodsTables::ItemRow> rows = GoodsTables::ItemRows(*db, m_kind, CurND, &ok);
    if (!ok) {
        ErrorHandle::ShowPendingError(place);
        return false;
    }
    // The items, their sheets and the sub-table rows are changed in one transaction, since the
    // sub-table rows refer to the items by number.
    return inTransaction(place, [&](Database &d) { return GoodsTables::Renumber(d, m_kind, CurND, rows, place); });
}

bool DeclGoodsForm::openGoods()
{
    DataGoods.database = archive();
    // Ordering by G32 makes row positions follow the item numbers; addFirstItem and the
    // repositioning after a reload work by position.
    DataGoods.recordSource = QStringLiteral("SELECT * FROM QENDOP WHERE ND=? ORDER BY G32");
    DataGoods.recordset = DataGoods.database
        ? Recordset::open(*DataGoods.database, DataGoods.recordSource, Recordset::Dynaset, {CurND})
        : nullptr;
    return DataGoods.recordset && DataGoods.recordset->isOpen();
}

// Writes only the key, number 1 and sheet 1. A failed update is cancelled, so the recordset is not
// left in the middle of an addition, and loading goes on with an empty list.
bool DeclGoodsForm::addFirstItem()
{
    Recordset *rs = goods();
    if (!rs || !rs->addNew())
        return false;
    rs->setValue(QStringLiteral("ND"), CurND);
    rs->setValue(kG32, 1);
    rs->setValue(QStringLiteral("G031"), 1);
    if (!rs->update()) {
        rs->cancelUpdate();
        ErrorHandle::ShowPendingError(QStringLiteral("Form_Load"));
        return false;
    }
    rs->moveFirst();
    return true;
}

bool DeclGoodsForm::openTotals()
{
    Database *db = archive();
    if (!db)
        return false;
    // G311 is converted with Val, with null read as '0', so that a text value can be summed. The
    // net weight is summed under the name TotalG38, which UpdateTotals asks for.
    RSTotal = Recordset::open(*db,
                              QStringLiteral("SELECT Sum(Val(Nz(G311,'0'))) AS TotalG311, Sum(G35) AS TotalG35,"
                                             " Sum(NETTO) AS TotalG38, Sum(G42) AS TotalG42 FROM QENDOP WHERE ND=?"),
                              Recordset::Snapshot, {CurND});
    return RSTotal && RSTotal->isOpen();
}

// Line breaks become blanks, runs of blanks one blank, trailing blanks go; only changed rows are written.
void DeclGoodsForm::normaliseDescriptions()
{
    Recordset *rs = goods();
    Database *db = archive();
    const int field = rs ? rs->fieldIndex(QStringLiteral("G312")) : -1;
    if (!db || field < 0)
        return;
    // The flag stays up while rows are visited and written, and goes down only after the return to
    // the first row.
    m_grid->IsRowChangeEvent = true;
    // Changes are collected before anything is written, so a document whose descriptions are
    // already tidy opens no transaction.
    QList<std::pair<int, QString>> changed;
    for (int row = 0; row < rs->recordCount(); ++row) {
        if (rs->isNullAt(row, field))
            continue;
        const QString text = rs->valueAt(row, field).toString();
        const QString tidy
            = StringUtilities::CollapseBlanks(StringUtilities::LineBreaksToBlanks(text, false), true);
        if (tidy != text)
            changed << std::pair {row, tidy};
    }
    if (!changed.isEmpty()) {
        DbSteps::Transaction transaction(*db);
        for (const auto &[row, text] : changed) {
            if (!rs->setAbsolutePosition(row) || !rs->edit() || !rs->setValue(field, text) || !rs->update()) {
                // A row that cannot be written is given up and reported, while the other rows are
                // still written and committed.
                rs->cancelUpdate();
                ErrorHandle::ShowPendingError(QStringLiteral("Form_Load"));
            }
        }
        transaction.commit();
    }
    if (rs->recordCount() > 0)
        rs->moveFirst();
    m_grid->IsRowChangeEvent = false;
}

void DeclGoodsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void DeclGoodsForm::Form_Activate()
{
    if (m_loadRefused) {
        // The close waits for the event loop, because the window is still inside its show event at
        // this point.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Each time the window is shown, a pending row is stored and the totals are read from the
    // database.
    UpdateTotals(true);
}

// --- state ---

bool DeclGoodsForm::onlyOneGoods() const
{
    return m_header && m_header->hasField(QStringLiteral("OnlyOneGds"))
        && isOn(m_header->value(QStringLiteral("OnlyOneGds")));
}

// Looks through the rows instead of trusting the last one, so the order of the recordset does not
// matter. Empty numbers count as 0, and an empty list gives 0, so the next number is then 1.
int DeclGoodsForm::maxNumber() const
{
    Recordset *rs = goods();
    const int field = rs ? rs->fieldIndex(kG32) : -1;
    int highest = 0;
    for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
        highest = std::max(highest, rs->valueAt(row, field).toInt());
    return highest;
}

int DeclGoodsForm::currentPosition() const
{
    Recordset *rs = goods();
    const int row = GridGoods->Row();
    if (!rs || row < 0)
        return 0;
    // The blank row for new items lies past the last record and is mapped to that record: with 3
    // records, grid row 3 gives position 2. An empty list gives 0.
    return std::min(row, std::max(0, rs->recordCount() - 1));
}

// The goods read again and the grid on the row at position (the last when fewer are left).
void DeclGoodsForm::showRows(int position)
{
    Recordset *rs = goods();
    if (!rs)
        return;
    // The check for records also protects the clamp, whose upper bound would be -1 for an empty
    // list, below its lower bound.
    if (rs->recordCount() > 0)
        rs->setAbsolutePosition(std::clamp(position, 0, rs->recordCount() - 1));
    GridGoods->ReOpen();
}

// Takes G542 as a date value if it is one, else parses it as text, and falls back to today when it
// is empty or unreadable. The result decides how weights are rounded.
QDate DeclGoodsForm::declarationDate() const
{
    const QVariant value = m_header ? m_header->value(QStringLiteral("G542")) : QVariant();
    if (!DbTypes::isNullOrUnset(value)) {
        if (value.toDateTime().isValid())
            return value.toDateTime().date();
        QString text = value.toString();
        const QDate parsed = DateUtilities::ParseDateText(text, QDate());
        if (parsed.isValid())
            return parsed;
    }
    return Clock::today();
}

// The rounding depends on the date of the declaration and not on the day of editing, so an older
// document keeps its own rule. Only when it has no readable date does today count.
double DeclGoodsForm::roundWeight(double weight) const
{
    return mdlEditAuto::RoundWeightValue(weight, mdlEditAuto::IsCU2011Date(declarationDate()));
}

// True means that nothing stands in the way of going on, which includes the case of no grid
// object.
bool DeclGoodsForm::commitPending() { return !m_grid || m_grid->UpdateRecord(); }

// Gives -1 when no column shows the field; callers test for that before using the index. Case is
// ignored.
int DeclGoodsForm::columnOf(const QString &field) const
{
    for (int c = 0; c < GridGoods->ColumnCount(); ++c)
        if (GridGoods->Columns(c).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString DeclGoodsForm::activeField() const
{
    const int column = GridGoods->Col();
    return column >= 0 && column < GridGoods->ColumnCount() ? GridGoods->Columns(column).DataField().toUpper()
                                                            : QString();
}

int DeclGoodsForm::symbolsLimit(int column) const
{
    // A description typed in the grid holds at most 1,000 characters.
    return column >= 0 && column < GridGoods->ColumnCount()
            && GridGoods->Columns(column).DataField().compare(QLatin1String("G312"), Qt::CaseInsensitive) == 0
        ? 1000
        : 0;
}

// --- public members ---

int DeclGoodsForm::TovNumber() const
{
    const int column = columnOf(kG32);
    if (column < 0)
        return 0;
    // Reads the cell and not the recordset, so a number typed but not yet stored counts. Text that
    // gives no finite number yields 0.
    const double value = number(GridGoods->Columns(column).Text());
    return std::isfinite(value) ? int(std::llround(value)) : 0;
}

// Answers by object name, ignoring case; null or another widget gets null.
DataControl *DeclGoodsForm::GetGridDataSource(QWidget *objGrid)
{
    return objGrid && objGrid->objectName().toUpper() == QLatin1String("GRIDGOODS") ? &DataGoods : nullptr;
}

void DeclGoodsForm::UpdateValutaOnForm(const QString &ValCode, QLabel *ValNameControl)
{
    if (!ValNameControl)
        return;
    // While a code is being typed the label is blank: "8" and "84" clear it, and the third
    // character starts the lookup. An incomplete code leaves m_currency at the last full one.
    if (ValCode.size() != 3) {
        ValNameControl->clear();
        return;
    }
    m_currency = ValCode;
    ValutaClass &currency = mdlValuta::gValutaDoc();
    currency.setCode(ValCode);
    const QString name = currency.Name();
    if (name.trimmed().isEmpty())
        return;
    // Roubles need no rate and show the name only. For another currency the rate follows in
    // brackets: a rate of 90 for 1 unit reads "(90р. за 1", then the abbreviation.
    if (mdlValutaAdd::IsRouble(ValCode)) {
        ValNameControl->setText(name);
        return;
    }
    ValNameControl->setText(name + QStringLiteral("   (") + numberText(currency.Cours()) + QStringLiteral("р. за ")
                            + numberText(currency.Za()) + QLatin1Char(' ') + currency.ABR(false) + QLatin1Char(')'));
}

void DeclGoodsForm::UpdateTotals(bool UpdateRecord)
{
    GridWaitCursor wait;
    // The sums come from the database, so a typed row must be stored first to be counted. If it
    // cannot be stored, the totals cover the rows as they are saved.
    if (UpdateRecord)
        commitPending();
    // When the sums cannot be read, the labels keep their earlier text.
    if (!RSTotal || !RSTotal->requery() || !RSTotal->hasCurrent()) {
        ErrorHandle::ShowPendingError(QStringLiteral("UpdateTotals"));
        return;
    }
    static const char *const fields[] = {"TotalG311", "TotalG35", "TotalG38", "TotalG42"};
    for (int i = 0; i < 4; ++i) {
        // Sum gives null when no row has a value, and the label is then empty instead of showing
        // 0.
        const QVariant value = RSTotal->value(QString::fromLatin1(fields[i]));
        LblTotal[i]->setText(DbTypes::isNullOrUnset(value) ? QString() : numberText(value.toDouble()));
    }
}

// Rounds the gross and net weight of the current record for transit declarations. Empty weights
// stay empty, and only fields that rounding really changes are collected, so a record already
// rounded is never put into edit.
void DeclGoodsForm::AutoCheckCurrentRecord()
{
    Recordset *rs = goods();
    if (!rs || !rs->hasCurrent() || !IsTransitDeclarationKind(m_kind))
        return;
    QHash<QString, double> rounded;
    for (const QString &field : {QStringLiteral("G35"), QStringLiteral("NETTO")}) {
        const QVariant value = rs->value(field);
        if (DbTypes::isNullOrUnset(value))
            continue;
        const double weight = value.toDouble();
        const double r = roundWeight(weight);
        if (differs(r, weight))
            rounded.insert(field, r);
    }
    if (rounded.isEmpty())
        return; // nothing to write
    bool saved = rs->edit();
    for (auto it = rounded.cbegin(); saved && it != rounded.cend(); ++it)
        saved = rs->setValue(it.key(), it.value());
    if (saved && rs->update())
        return;
    // A failed edit, value or update ends here: the change is dropped, the error is handled and
    // the pending error cleared, so that it does not surface again in a later step.
    rs->cancelUpdate();
    ErrorHandle::HandleDbError(QStringLiteral("AutoCheckCurrentRecord"));
    PendingError::clear();
}

// --- typed rows ---

void DeclGoodsForm::takeInherited(Recordset &row, int number)
{
    Database *db = archive();
    // Item 1 is the source of the inherited fields and takes nothing itself.
    if (number < 2 || !db)
        return;
    // Item 1 is read through its own snapshot, because the goods recordset is in the middle of an
    // addition and must not be moved.
    auto first = Recordset::open(*db, QStringLiteral("SELECT * FROM QENDOP WHERE ND=? AND G32=1"),
                                 Recordset::Snapshot, {CurND});
    if (!first || first->isEmpty()) {
        PendingError::clear();
        return;
    }
    first->moveFirst();
    // A listed field is skipped unless both rows have it, so the list may name columns that this
    // table lacks.
    for (const QString &column : std::as_const(m_inherited))
        if (first->hasField(column) && row.hasField(column))
            row.setValue(column, first->value(column));
}

bool DeclGoodsForm::addTypedRow(const QHash<QString, QVariant> &values)
{
    Recordset *rs = goods();
    if (!rs)
        return false;
    int item = int(std::llround(number(values.value(kG32))));
    // A row without a usable number goes after the last one. The larger of row count and highest
    // number is taken: 3 rows with a highest number of 5 give 6, and 3 rows without numbers give
    // 4.
    if (item <= 0)
        item = std::max(rs->recordCount(), maxNumber()) + 1;
    if (!rs->addNew())
        return false;
    // The order decides which value wins: inherited fields first, typed values over them, and last
    // the document key, number and sheet, which neither may override.
    takeInherited(*rs, item);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rs->setValue(it.key(), it.value());
    rs->setValue(QStringLiteral("ND"), CurND);
    rs->setValue(kG32, item);
    rs->setValue(QStringLiteral("G031"), GoodsTables::SheetOfItem(item));
    if (!rs->update()) {
        rs->cancelUpdate();
        return false;
    }
    return true;
}

bool DeclGoodsForm::writeTypedRow(int bookmark, const QHash<QString, QVariant> &values)
{
    Recordset *rs = goods();
    if (!rs || !rs->setBookmark(bookmark) || !rs->edit())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rs->setValue(it.key(), it.value());
    // The number is read after the typed values have been set, so a row given a new number moves
    // to the matching sheet in the same update. A row without a number keeps its sheet.
    const QVariant g32 = rs->value(kG32);
    if (!DbTypes::isNullOrUnset(g32))
        rs->setValue(QStringLiteral("G031"), GoodsTables::SheetOfItem(g32.toInt()));
    if (!rs->update()) {
        rs->cancelUpdate();
        return false;
    }
    return true;
}

// The new row of the grid is numbered after the last item as soon as the user types into it.
void DeclGoodsForm::newRowDefaults()
{
    const int column = columnOf(kG32);
    // Existing rows are left alone, and so is a number the user has already typed; only a blank
    // one is filled.
    if (GridGoods->AddNewMode() == 0 || column < 0)
        return;
    if (GridGoods->Columns(column).Text().trimmed().isEmpty())
        GridGoods->Columns(column).setText(QString::number(maxNumber() + 1));
}

// The box 40 and 44 documents of item 1, its box 31 supplement when marked "ДОП", and with
// presentedDocuments its presented documents, copied to the item.
void DeclGoodsForm::copyItemOneSubRows(int number, bool presentedDocuments)
{
    Database *db = archive();
    if (!db || number < 2)
        return;
    // The mark is read before the transaction starts. Without an item 1 there is nothing to copy,
    // and the pending error is cleared, as this is not a failure.
    auto first = Recordset::open(*db, QStringLiteral("SELECT G3161 FROM QENDOP WHERE ND=? AND G32=1"),
                                 Recordset::Snapshot, {CurND});
    if (!first || first->isEmpty()) {
        PendingError::clear();
        return;
    }
    const bool supplement = first->valueAt(0, 0).toString().contains(QStringLiteral("ДОП"), Qt::CaseInsensitive);
    // The copies run in order and stop at the first that fails, which gives inTransaction false
    // for the whole group. Skipped kinds count as success.
    inTransaction(QStringLiteral("AddGoods"), [&](Database &) {
        using namespace mdlEditAuto;
        return CopyGTD40(CurND, 1, CurND, number) && CopyGTD44(CurND, 1, CurND, number)
            && (!presentedDocuments || Copy_QenDopPresDocs(CurND, 1, CurND, number))
            && (!supplement || CopyGTDBACK(CurND, 1, CurND, number, QStringLiteral("31")));
    });
}

void DeclGoodsForm::afterInsert()
{
    Recordset *rs = goods();
    if (!rs || rs->recordCount() == 0)
        return;
    // The number is looked up through the bookmark of the row just written. If that row is not
    // found, the record count stands in for it, which fits a list numbered without gaps.
    const int position = rs->positionOf(rs->lastModified());
    const int number = position >= 0 ? rs->valueAt(position, rs->fieldIndex(kG32)).toInt() : rs->recordCount();
    // A row typed into the grid does not get the presented documents of item 1.
    copyItemOneSubRows(number, false);
    ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_AfterInsert"));
}

// --- cell edits ---

void DeclGoodsForm::beforeColEdit(int column, int &key, bool &cancel)
{
    // The column and its old text are kept before anything can change the cell; adjustTotal later
    // needs both to work out the difference.
    m_editColumn = column;
    m_editValue = column >= 0 && column < GridGoods->ColumnCount() ? GridGoods->Columns(column).Text() : QString();
    if (m_grid)
        m_grid->OnBeforeColEdit(column, key, cancel);
    ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_BeforeColEdit"));
    // A refused edit must not leave a number behind in the blank row.
    if (!cancel)
        newRowDefaults();
    ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_ColEdit"));
}

void DeclGoodsForm::afterColEdit(int column)
{
    // Dependent cells and totals change only when the value is accepted; a refused one changes
    // neither.
    if (m_grid && column >= 0 && column < GridGoods->ColumnCount()
        && m_grid->ValidateActiveValue(nullptr, symbolsLimit(column))) {
        const QString field = GridGoods->Columns(column).DataField().toUpper();
        const bool declaration = IsTransitDeclarationKind(m_kind);
        if (field == QLatin1String("G33")) {
            afterCommodityCode();
        } else if (field == QLatin1String("G311")) {
            adjustTotal(column, 0);
        } else if (field == QLatin1String("G35")) {
            // Rounding comes before the total, so the label counts the weight that will be stored.
            if (declaration)
                roundWeightCell(column);
            adjustTotal(column, 1);
            // An empty net weight takes over the gross weight. Since it added nothing to the net
            // total before, the whole value is added: gross 12 with a net total of 40 gives 52. A
            // net weight already entered is kept.
            const int net = column + 1;
            if (net < GridGoods->ColumnCount() && GridGoods->Columns(net).Text().trimmed().isEmpty()) {
                const QString gross = GridGoods->Columns(column).Text();
                GridGoods->Columns(net).setText(gross);
                LblTotal[2]->setText(numberText(number(LblTotal[2]->text()) + number(gross)));
            }
        } else if (field == QLatin1String("NETTO")) {
            if (declaration)
                roundWeightCell(column);
            adjustTotal(column, 2);
        } else if (field == QLatin1String("G42")) {
            adjustTotal(column, 3);
        }
    }
    ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_AfterColEdit"));
    // The edit is over. Resetting the column stops adjustTotal from using this old value for a
    // later change.
    m_editColumn = -1;
    m_editValue = QVariant();
}

void DeclGoodsForm::afterCommodityCode()
{
    const int codeColumn = columnOf(QStringLiteral("G33"));
    const QString code = GridGoods->Columns(codeColumn).Text().trimmed();
    // Both checks depend on the global setting gChecking; the units below are filled in either
    // way.
    if (gChecking) {
        mdlRJDeclarations::CheckTnvedCode(code, true, Clock::today());
        mdlGoods::FindGoodsWithCode(TovNumber(), code);
    }
    // The unit follows the code and replaces what the two cells held. A code without a unit clears
    // both, so no unit of the earlier code remains.
    const QString unit = mdlRJDeclarations::RJUnitsByPartialCode(code);
    if (const int c = columnOf(QStringLiteral("G41A")); c >= 0)
        GridGoods->Columns(c).setText(unit);
    if (const int c = columnOf(QStringLiteral("G317A")); c >= 0)
        GridGoods->Columns(c).setText(unit.isEmpty() ? QString() : mdlInfo::GetUnitName(unit));
}

// The label changes by what the edit changed in the cell, when the edit began in this column.
void DeclGoodsForm::adjustTotal(int column, int label)
{
    if (column != m_editColumn)
        return;
    // Only the difference is applied, so no query is needed during typing: a cell going from 10 to
    // 12 turns a total of 100 into 102. An empty cell counts as 0.
    const double change = number(GridGoods->Columns(column).Text()) - number(m_editValue);
    LblTotal[label]->setText(numberText(number(LblTotal[label]->text()) + change));
}

void DeclGoodsForm::roundWeightCell(int column)
{
    const TDBColumn cell = GridGoods->Columns(column);
    const QString text = cell.Text().trimmed();
    if (text.isEmpty())
        return;
    const double weight = number(text);
    const double rounded = roundWeight(weight);
    // The cell is rewritten only when rounding changes the value, so the user's own way of writing
    // an unchanged number stays.
    if (differs(rounded, weight))
        cell.setText(numberText(rounded));
}

// Handled keys are set to 0 before the grid object sees them, so that it does not act on them a
// second time. Delete without selected rows is passed on unchanged.
void DeclGoodsForm::keyDown(int &key, int &shift)
{
    if (key == kKeyDelete && GridGoods->SelBookmarksCount() > 0) {
        RemoveGoods();
        GridGoods->setFocus();
        key = 0;
    } else if (key == kKeyEscape && GridGoods->DataChanged()) {
        // The labels already include the typed changes, so they are read again from the database.
        // False is essential here: true would store the very row that Escape is cancelling. The
        // key is left as it is, so the grid object still receives it.
        UpdateTotals(false);
    } else if (key == kKeyF4) {
        Classif();
        key = 0;
    } else if (key == kKeyF9) {
        key = 0; // the box rules of the goods boxes are not part of the program yet
    }
    ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_KeyDown"));
    if (m_grid)
        m_grid->OnKeyDown(key, shift);
    ErrorHandle::ShowPendingError(QStringLiteral("GridGoods_KeyDown"));
}

void DeclGoodsForm::keyPressEvent(QKeyEvent *event)
{
    // The window is a form, not a question: Escape cancels an edit and never closes it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool DeclGoodsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TextValCode && event->type() == QEvent::MouseButtonDblClick) {
        Classif();
        // The double click is consumed, so the box does not also select a word by its usual
        // handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

