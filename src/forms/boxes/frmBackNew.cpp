/*
 * Shows the rows of one of several document tables, chosen by ID, in an editable grid and derives
 * from them the short result for the box that opened it. EditBoxList sets ID, field and item
 * before the modal run, because Form_Load uses them to query rows, build columns and arrange the
 * controls. Edits go from the grid's record model to the document session, and commands that
 * change rows reload the list from the session. Data1 holds a clone of the session's recordset,
 * replaced on each load. Form_Unload writes the typed row first and then composes the result, once
 * per window.
 */
#include "forms/boxes/frmBackNew.h"

#include "archive/excel/frmExcelCopy.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "forms/commands/mdlButtonsEdit.h"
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
#include "foundation/grid/clsUnboundColumnFetch.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "printing/catalogue/PrintQEN.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kNd = QStringLiteral("ND");
const QString kG32 = QStringLiteral("G32");
const QString kNgr = QStringLiteral("NGR");
const QString kNpp = QStringLiteral("NPP");
const QString kCounter = QStringLiteral("Counter");
const QString kUnpacked = QStringLiteral("без упаковки");
const QString kNotSaved = QStringLiteral("Изменения списка не записаны в архив.");

// Windows key codes as the grid hands them over.
constexpr int kKeyF4 = 0x73;
constexpr int kKeyDelete = 0x2E;

// The look of one grid column. The caption is UTF-8 text and is decoded when the column is made,
// and the width is in twips. A column with shown false is still added to the grid, only hidden, so
// code can read and fill its cells.
struct ColumnLook
{
    const char *field;
    const char *caption;
    int twips;
    bool shown;
};

// The grid's columns by data field; a field not listed is not shown.
const ColumnLook kColumns[] = {
    {"G32", "№ тов.", 450, true},          {"G401", "Тип (F4)", 570, true},
    {"DocCode", "Тип (F4)", 570, true},     {"G402", "№ предшествующего документа", 3600, true},
    {"DOC_NUM", "№ строки", 600, true},     {"G441", "Код док.", 570, false},
    {"G442", "Номер документа", 1500, true}, {"G443", "Дата принятия", 930, true},
    {"G444", "Название", 3930, true},       {"G445", "Кто выдал", 1200, true},
    {"G446", "Дата начала действия", 930, true}, {"G447", "Дата окончания действия", 930, true},
    {"NUD", "№ удост.", 570, true},         {"MODEL", "Модель", 1140, true},
    {"YEAR", "Год выпуска", 800, true},     {"PRICE", "Стоимость", 1000, true},
    {"OBEM", "Объем двиг.", 600, true},     {"ID", "Идентиф. номер", 1000, true},
    {"NKUZ", "Номер кузова", 600, true},    {"NSH", "Номер шасси", 1140, true},
    {"NDV", "Номер двигателя", 1140, true}, {"PRIM", "Груз. мощность", 1000, true},
    {"PROBEG", "Пробег, км", 1000, true},   {"NGR", "Гр. №", 570, true},
    {"VIDTRANS", "Вид трансп.", 690, false}, {"NTRANS", "Номер транспортного средства", 3000, true},
    {"G19", "Конт.", 510, false},           {"G212", "Код стр.", 465, false},
    {"G29", "Код тамож.", 645, true},       {"G531", "Номер ТД(МДП)", 2580, true},
    {"G532D", "Дата ТД(МДП)", 930, true},   {"G533", "Тамож. назн.", 645, true},
    {"GC3", "Дата в ОКДТ", 930, false},     {"NPP", "Порядок", 490, true},
    {"G318", "Код вида упаковки (F9)", 915, true}, {"G314", "Количество в упаковках вида", 1050, true},
    {"G313", "Маркировка", 1050, true},     {"GRAPH_NO", "Гр. №", 570, true},
    {"TEXT", "", 8010, true},
};

// The match is case sensitive. A null result tells setColumns to keep the column hidden under its
// bare field name.
const ColumnLook *lookOf(const QString &field)
{
    for (const ColumnLook &look : kColumns)
        if (field == QLatin1String(look.field))
            return &look;
    return nullptr;
}

// A value of nothing but blanks counts as empty, while 0 does not, because its text is "0".
bool isEmptyValue(const QVariant &value) { return DbTypes::isNullOrUnset(value) || value.toString().trimmed().isEmpty(); }

} // namespace

frmBackNew::frmBackNew(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackNew"));
    setWindowTitle(QStringLiteral("Дополнение"));
    buildControls();
    connectGrid();
}

frmBackNew::~frmBackNew()
{
    // GridBack is a child widget and is destroyed after this class's own members, so it outlives
    // Data1. The grid helper is shut down while the grid is still bound, and then the binding is
    // cut so the grid does not keep a pointer to a dead data control.
    if (m_grid)
        m_grid->Destroy();
    GridBack->setDataSource(nullptr);
}

void frmBackNew::buildControls()
{
    GridBack = new TDBGrid(this);
    GridBack->setObjectName(QStringLiteral("GridBack"));
    GridBack->setDataSource(&Data1);
    GridBack->setAllowAddNew(true);
    GridBack->setAllowDelete(true);
    m_names = new clsUnboundColumnFetch(this);
    // The name lookup gets its own clone, placed on the row the grid's recordset stands on, so
    // moving through it does not move the grid's current row. Without a recordset, rows is left as
    // it came.
    connect(m_names, &clsUnboundColumnFetch::FetchGridRecordsetClone, this, [this](std::shared_ptr<Recordset> &rows) {
        if (Recordset *shown = Data1.recordset.get()) {
            rows = shown->clone();
            if (rows && shown->hasCurrent())
                rows->setBookmark(shown->bookmark());
        }
    });

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto *strip = new QHBoxLayout(Picture1);
    chkShowAllGoods = new QCheckBox(QStringLiteral("Показать все товары"), Picture1);
    chkShowAllGoods->setObjectName(QStringLiteral("chkShowAllGoods"));
    btnCopy = new QPushButton(QStringLiteral("Копировать"), Picture1);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnDelete = new QPushButton(QStringLiteral("Удалить"), Picture1);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), Picture1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter is also used while typing in the grid, so no button may react to it as the dialog's
    // automatic default.
    for (QPushButton *button : {btnCopy, btnDelete, cmdClose})
        button->setAutoDefault(false);
    strip->addWidget(chkShowAllGoods);
    strip->addStretch(1);
    strip->addWidget(btnCopy);
    strip->addWidget(btnDelete);
    strip->addWidget(cmdClose);
    strip->setContentsMargins(4, 2, Twips::toPixels(100), 2);

    auto *bar = new QMenuBar(this);
    bkService = bar->addMenu(QStringLiteral("Сервис"));
    bkService->setObjectName(QStringLiteral("bkService"));
    bkCopy = bkService->addAction(QStringLiteral("Копировать графу 18 в графу 21"));
    bkCopy->setObjectName(QStringLiteral("bkCopy"));
    bkService->addSeparator();
    mnuFromExcel = bkService->addAction(QStringLiteral("Из Excel..."));
    mnuFromExcel->setObjectName(QStringLiteral("mnuFromExcel"));
    mnuCopy = bkService->addAction(QStringLiteral("В буфер обмена"));
    mnuCopy->setObjectName(QStringLiteral("mnuCopy"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(GridBack, 1);
    layout->addWidget(Picture1);
    setMinimumSize(Twips::toPixels(QSize(4500, 1500)).width(), Twips::toPixels(1500) + Picture1->sizeHint().height());
    resize(Twips::toPixels(QSize(9000, 4500)));

    // The clicked signal comes only from the user, so the setChecked(false) in Form_Load does not
    // cause a second load. The flag is set before loadList because setColumns reads it.
    connect(chkShowAllGoods, &QCheckBox::clicked, this, [this](bool checked) {
        m_showAllGoods = checked;
        loadList();
    });
    connect(btnCopy, &QPushButton::clicked, this, &frmBackNew::CopyRows);
    connect(btnDelete, &QPushButton::clicked, this, &frmBackNew::DeleteRows);
    // Accepting goes through done, which runs Form_Unload, so this button also writes the typed
    // row and composes the result.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(bkCopy, &QAction::triggered, this, &frmBackNew::CopyBox18To21);
    connect(mnuFromExcel, &QAction::triggered, this, &frmBackNew::FromExcel);
    connect(mnuCopy, &QAction::triggered, this, &frmBackNew::CopyToClipboard);
}

// Wires the grid to the session and to the m_grid helper. The connections are made once, while
// loadList replaces m_grid, so the handlers look the helper up at the time of the event and skip
// it when there is none.
void frmBackNew::connectGrid()
{
    GridRecordModel *model = GridBack->recordModel();
    // The three callbacks report success to the model as a bool. The session is fetched anew in
    // each of them, so without a loaded document the write is refused instead of using a stale
    // pointer.
    model->setRecordAdder([this](const QHash<QString, QVariant> &values) {
        DocumentSession *s = session();
        return s && saveWithRetry([&] { return s->saveNewSubTableRow(subTable(), values); });
    });
    model->setRecordWriter([this](int bookmark, const QHash<QString, QVariant> &values) {
        DocumentSession *s = session();
        return s && saveWithRetry([&] { return s->saveSubTableRow(subTable(), bookmark, values); });
    });
    model->setRecordDeleter([this](const QList<int> &bookmarks) {
        DocumentSession *s = session();
        // The model speaks of plain int bookmarks and the session of Recordset::Bookmark, hence
        // the converted copy of the list.
        QList<Recordset::Bookmark> rows(bookmarks.cbegin(), bookmarks.cend());
        return s && saveWithRetry([&] { return s->saveDeletedSubTableRows(subTable(), rows); });
    });
    connect(GridBack, &QAbstractItemView::doubleClicked, this, [this] {
        mdlButtons::ChooseForDeclarationBox(this, GridBack->Columns(GridBack->Col()).DataField());
        PendingError::clear();
    });
    connect(GridBack, &TDBGrid::BeforeUpdate, this, &frmBackNew::beforeUpdate);
    connect(GridBack, &TDBGrid::BeforeColEdit, this, [this](int column, int &key, bool &cancel) {
        if (m_grid)
            m_grid->OnBeforeColEdit(column, key, cancel);
    });
    connect(GridBack, &TDBGrid::RowColChange, this, [this](int row, int column) {
        if (m_grid)
            m_grid->OnRowColChange(row, column);
    });
    connect(GridBack, &TDBGrid::KeyDown, this, [this](int &key, int &shift) {
        // A handled key is set to 0, so the helper's OnKeyDown further down does not act on it a
        // second time. Delete is taken over only when rows are marked; otherwise it stays an
        // ordinary key for the cell. F4 opens the choice for the current column unless bit 1 of
        // shift is set.
        if (key == kKeyDelete && GridBack->SelBookmarksCount() > 0) {
            mdlGrid::DeleteMarkedRows(*GridBack, Data1, true, false);
            GridBack->setFocus();
            key = 0;
        } else if (key == kKeyF4 && !(shift & 1)) {
            mdlButtons::ChooseForDeclarationBox(this, GridBack->Columns(GridBack->Col()).DataField());
            key = 0;
        } else if (GridBack->SelBookmarksCount() > 0) {
            mdlGrid::MoveRecordByArrowKey(key, Data1);
        }
        if (m_grid)
            m_grid->OnKeyDown(key, shift);
        PendingError::clear();
    });
    connect(GridBack, &TDBGrid::KeyPress, this, [this](int &key) {
        // The helper validates the key first, and the row marking then sees the key as the helper
        // left it. MarkRowOnSpace is reached only when at least one row is already marked.
        if (m_grid)
            m_grid->OnKeyPressValidate(key, 0);
        if (GridBack->SelBookmarksCount() > 0)
            mdlGrid::MarkRowOnSpace(key, *GridBack, Data1);
    });
    // A refused write has been told by the session and offered again.
    connect(GridBack, &TDBGrid::Error, this, [](int, int &response) { response = 0; });
    connect(GridBack, &TDBGrid::PostEvent, this, [this](int message) {
        if (m_grid)
            m_grid->OnPostEvent(message);
    });
}

// --- the list ---

void frmBackNew::setActiveDataField(const QString &field)
{
    // Turns the field that opened the window into the box number used for new rows and, for the
    // plomb and G316x fields, into a reference field. Those branches only set m_refField and
    // m_anyGoods and no other branch resets them, so the method suits one call per window, before
    // the list is loaded.
    m_activeDataField = field;
    if (field == QLatin1String("G40")) {
        m_graphNo = QStringLiteral("40");
    } else if (field == QLatin1String("G312") || field == QLatin1String("AddG312")) {
        m_graphNo = QStringLiteral("31");
    } else if (field == QLatin1String("G19")) {
        m_graphNo = QStringLiteral("19");
    } else if (field == QLatin1String("G442")) {
        m_graphNo = QStringLiteral("2");
    } else if (field == QLatin1String("G447A") || field == QLatin1String("G447B")) {
        m_graphNo = QStringLiteral("7");
    } else if (field == QLatin1String("G447C") || field == QLatin1String("M447B")) {
        m_graphNo = QStringLiteral("7C");
    } else if (field == QLatin1String("AddG44")) {
        m_graphNo = QStringLiteral("44");
    } else if (field == QLatin1String("NUM_PLOM")) {
        m_graphNo = QStringLiteral("D");
        m_refField = field;
        m_anyGoods = true;
    } else if (field == QLatin1String("G3161") || field == QLatin1String("G3160")) {
        // Both field names share the reference field G3161, so a window opened from either of them
        // works on the same rows.
        m_graphNo = QStringLiteral("31");
        m_refField = QStringLiteral("G3161");
        m_anyGoods = true;
    } else {
        // The two characters after the first letter give the number: "G18" gives "18" and "G212"
        // gives "21". Text that is not a number converts to 0 and leaves the box number empty.
        const int number = field.mid(1, 2).toInt();
        m_graphNo = number == 0 ? QString() : QString::number(number);
    }
}

QString frmBackNew::TableName(int id)
{
    // IDs 4 and 6 name the same table, although Sql and subTable treat them as separate lists with
    // different columns. ID 5 has no case of its own and is served by the default.
    switch (id) {
    case 1: return QStringLiteral("GTD40");
    case 2: return QStringLiteral("GTD44");
    case 3: return QStringLiteral("GTDAVTO");
    case 4:
    case 6: return QStringLiteral("GTDDKD");
    case 7: return QStringLiteral("QENDOPPACK");
    default: return QStringLiteral("GTDBACK");
    }
}

QString frmBackNew::TableCaption() const
{
    switch (ID) {
    case 1: return QStringLiteral("Предшествующие документы");
    case 2: return QStringLiteral("Дополнительная информация");
    case 3: return QStringLiteral("Сведения об Автомобилях");
    case 4: return QStringLiteral("Транспортные средства, ДКД");
    case 5:
    case 6: return QStringLiteral("Дополнение к транзитной декларации");
    default: return QString();
    }
}

frmBackNew::Query frmBackNew::Sql(int item, bool AnyG32) const
{
    // Returns the parts of the query separately: columns, condition, bound values and order. The
    // values must stand in the order of the question marks in the condition. AnyG32 has an effect
    // only for IDs 5 and 7, where it drops the restriction to one goods item.
    const QString all = QStringLiteral("*");
    const QString byItem = QStringLiteral("G32=?");
    switch (ID) {
    case 4:
        return {QStringLiteral("ND, NGR, VIDTRANS, NTRANS, G19, G212"), QStringLiteral("NGR='18' OR NGR='21'"), {},
                kCounter};
    case 6: return {QStringLiteral("ND, G531, G532D, G533"), QStringLiteral("1=1"), {}, kCounter};
    case 7:
        return AnyG32 ? Query {all, QStringLiteral("1=1"), {}, QStringLiteral("ND, G32, NPP, Counter")}
                      : Query {all, byItem, {item}, QStringLiteral("ND, G32, NPP, Counter")};
    case 1: return {QStringLiteral("ND, G32, DocCode, G402"), byItem, {item}, kCounter};
    case 5: {
        Query query {all, QString(), {}, kCounter};
        // A null and an empty reference field mean the same, so rows without one are found in
        // either form. With m_refField "G3161" and item 3 the condition becomes "RefFieldName=?
        // AND G32=?" with the values G3161 and 3.
        if (m_refField.isEmpty()) {
            query.where = QStringLiteral("(RefFieldName IS NULL OR RefFieldName='')");
        } else {
            query.where = QStringLiteral("RefFieldName=?");
            query.values << m_refField;
        }
        if (!AnyG32) {
            query.where += QStringLiteral(" AND G32=?");
            query.values << item;
        }
        return query;
    }
    default: return {all, byItem, {item}, QStringLiteral("rowid")}; // the tables without a counter
    }
}

DocumentSession::SubTable frmBackNew::subTable() const
{
    // The array is indexed by ID - 1, so its order must follow the IDs 1 to 7. An ID outside that
    // range falls back to the supplements, in agreement with the default of TableName.
    static const DocumentSession::SubTable tables[] = {
        DocumentSession::PreviousDocuments, DocumentSession::BoxDocuments, DocumentSession::Cars,
        DocumentSession::Vehicles,          DocumentSession::Supplements,  DocumentSession::CustomsDocuments,
        DocumentSession::Packages};
    return ID >= 1 && ID <= 7 ? tables[ID - 1] : DocumentSession::Supplements;
}

DocumentSession *frmBackNew::session() const
{
    // A session that exists but has no loaded document is treated as none, so callers need only
    // test for null.
    DocumentSession *s = CurrentDocument::Session();
    return s && s->isLoaded() ? s : nullptr;
}

// The rows are read again through the session and the grid shows a clone of them.
bool frmBackNew::loadList()
{
    DocumentSession *s = session();
    if (!s)
        return false;
    // Rebuilding the columns loses the current one, so its index is kept here and set again at the
    // end if the new layout still has that many columns.
    const int column = GridBack->Col();
    const Query query = Sql(nTov, anyGoods());
    // The grid is unbound before its recordset is released, so it never looks at rows that are
    // being replaced.
    GridBack->setDataSource(nullptr);
    Data1.recordset.reset();
    const bool read = s->readBoxList(subTable(), query.columns, query.where, query.values, query.order);
    ErrorHandle::ShowPendingError(QStringLiteral("при выборке данных"));
    // Numbering comes before the clone is taken, so the grid starts with the final numbers. It is
    // skipped after a failed read.
    if (ID == 7 && read)
        numberPackages(*s);
    if (Recordset *rows = s->subTable(subTable()))
        Data1.recordset = rows->clone();
    // The helper is created for one recordset and one set of columns, so the old one is shut down
    // before a new one takes its place.
    if (m_grid)
        m_grid->Destroy();
    m_grid = std::make_unique<MainGridClass>();
    m_grid->Create(GridBack, this, &Data1, &s->database(), QString());
    m_grid->RecordNumberFieldName = kNpp;
    // The order matters from here: the grid is bound, then its columns are made from the
    // recordset's fields, then the package names are added to those columns, and ReOpen comes last
    // to show the result.
    GridBack->setDataSource(&Data1);
    setColumns();
    if (ID == 7)
        addPackageNames();
    GridBack->ReOpen();
    if (column >= 0 && column < GridBack->ColumnCount())
        GridBack->setCol(column);
    return read;
}

// The packages of the list are numbered 1, 2, 3 ... in its order, in one save of the session.
void frmBackNew::numberPackages(DocumentSession &s)
{
    Recordset *rows = s.subTable(DocumentSession::Packages);
    const int field = rows ? rows->fieldIndex(kNpp) : -1;
    if (field < 0)
        return;
    bool changed = false;
    for (int row = 0; row < rows->recordCount(); ++row) {
        // Rows that already have the right number are left alone, so a list in order causes no
        // save. With the numbers 1, 2, 5 only the third row is changed, to 3.
        if (rows->valueAt(row, field).toInt() == row + 1 && !rows->isNullAt(row, field))
            continue;
        s.setSubTableValue(DocumentSession::Packages, rows->bookmarkAt(row), kNpp, row + 1);
        changed = true;
    }
    // A failed save does not stop the list from being shown; the pending error is dropped and
    // loading goes on.
    if (changed && !s.save())
        PendingError::clear();
}

void frmBackNew::setColumns()
{
    GridBack->clearColumns();
    Recordset *rows = Data1.recordset.get();
    if (!rows)
        return;
    // Each field of the recordset gets a column, also the ones without an entry in kColumns. Those
    // stay hidden, yet columnOf and setCell can still reach them, which beforeUpdate needs for
    // fields such as RefFieldName.
    for (const QString &field : rows->fieldNames()) {
        const ColumnLook *look = lookOf(field);
        const int c = GridBack->addColumn(field, look ? QString::fromUtf8(look->caption) : field);
        const TDBColumn column = GridBack->Columns(c);
        // The goods number is shown only while all goods are listed. In the list of a single item
        // it is hidden and locked, as beforeUpdate fills it from nTov.
        column.setVisible(look && look->shown && (field != kG32 || m_showAllGoods));
        if (look)
            column.setWidth(Twips::toPixels(look->twips));
        if (field == kG32 && !m_showAllGoods)
            column.setLocked(true);
        if (field == QLatin1String("GRAPH_NO"))
            column.setLocked(true);
    }
    // The sequence number goes to the front of the display, wherever the query delivered it.
    if (const int npp = columnOf(kNpp); npp >= 0)
        GridBack->Columns(npp).setOrder(0);
}

// The name of each package kind beside its code, from the reference database.
void frmBackNew::addPackageNames()
{
    // loadList can run many times in one window, so the definitions start from an empty set each
    // time; otherwise the name column would be added again on every reload.
    m_names->ColumnsSet({});
    m_names->setGridControl(GridBack);
    clsUnboundColumnFetchInfo &info = m_names->ColumnsAdd();
    info.FieldName = QStringLiteral("NAMERUS");
    info.RecordSource = QStringLiteral("SELECT CODE, NAMERUS FROM [IE15_PACKAGE New] ORDER BY CODE");
    info.DataBaseName = QStringLiteral("NSI");
    // The two joins work in opposite directions: JoinOn finds the name for the code held in G318,
    // and JoinBack puts the code of a chosen name into G318.
    info.JoinOn = QStringLiteral("CODE={G318}");
    info.JoinBack = QStringLiteral("G318={CODE}");
    info.Caption = QStringLiteral("Наименование");
    m_names->ColumnsAdded();
    m_names->ColumnsBindAfterLayout();
    PendingError::clear();
}

int frmBackNew::columnOf(const QString &field) const
{
    // Gives -1 for a field without a column, and callers test for that before they touch the grid.
    // Letter case is ignored here, unlike in lookOf.
    for (int c = 0; c < GridBack->ColumnCount(); ++c)
        if (GridBack->Columns(c).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

DataControl *frmBackNew::GetGridDataSource(QWidget *objGrid)
{
    // Only the grid named GridBack, in any letter case, has a data control here; a null widget or
    // another name gives null.
    return objGrid && objGrid->objectName().toUpper() == QLatin1String("GRIDBACK") ? &Data1 : nullptr;
}

// --- the window ---

void frmBackNew::ShowModal()
{
    // After a refused load Form_Unload only marks the window as finished, so nothing is saved or
    // composed and no window appears.
    if (!Form_Load()) {
        Form_Unload();
        return;
    }
    DialogSeam::Answerers<frmBackNew>::run(*this);
    Form_Unload(); // a window not closed by the user still gives its lines
}

frmBackNew::Result frmBackNew::EditBoxList(QWidget *form, int id, const QString &dataField, int item,
                                           const QString &initialColumn)
{
    frmBackNew window(form ? form->window() : Utilities::GetMainForm());
    window.ID = short(id);
    window.setActiveDataField(dataField);
    window.InitialGridColDataField = initialColumn;
    window.nTov = short(item);
    window.ShowModal();
    // The result is read after ShowModal has returned, because Form_Unload composes it there at
    // the latest, and while the window object still exists.
    return {window.ResultSummaryTextArray(), window.ResultAppendixed()};
}

bool frmBackNew::Form_Load()
{
    zavUtilitiesDB::FreeDbLocks();
    DocumentSession *s = session();
    Recordset *header = s ? s->header() : nullptr;
    // Without a loaded document and a filled header there is nothing to attach rows to. The flag
    // keeps Form_Unload from writing and makes Form_Activate close the window if it is shown all
    // the same.
    if (!header || header->isEmpty()) {
        m_loadRefused = true;
        return false;
    }
    bkService->menuAction()->setVisible(ID == 4);
    loadList();
    mdlFormUtilities::RestoreFormPlacement(
        this, mdlFormUtilities::GridSettingsRegistryPath(objectName(), QString::number(ID)));
    setWindowTitle((ID == 7 ? QStringLiteral("Сведения об упаковке товара ")
                            : QStringLiteral("Дополнение к транзитной декларации, товар № "))
                   + QString::number(nTov));
    btnCopy->setVisible(ID != 7);
    chkShowAllGoods->setVisible(ID == 7);
    chkShowAllGoods->setChecked(false);
    m_showAllGoods = false;
    // The starting column can be looked up only after loadList has made the columns. An unknown
    // field gives -1 and leaves the current column as it is.
    const int initial = InitialGridColDataField.isEmpty() ? -1 : columnOf(InitialGridColDataField);
    if (initial >= 0)
        GridBack->setCol(initial);
    // The result starts as one empty line, which is what stays for the tables that
    // ComposeSummaryText passes over.
    m_lines = {QString()};
    ErrorHandle::ShowPendingError(QStringLiteral("Form_Load"));
    return true;
}

void frmBackNew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmBackNew::Form_Activate()
{
    if (m_loadRefused) {
        // The rejection waits for the event loop, so the window is not closed from inside its own
        // show event.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_lines = {QString()};
}

void frmBackNew::done(int result)
{
    // The result must be ready before the base class ends the modal run, since the caller reads it
    // right after that.
    Form_Unload();
    QDialog::done(result);
}

void frmBackNew::keyPressEvent(QKeyEvent *event)
{
    // Escape ends a cell edit first; outside one it closes the window.
    if (event->key() == Qt::Key_Escape && GridBack->DataChanged()) {
        // The base class would turn Escape into a rejection, so while a cell has unsaved typing
        // the event ends here and the window stays open.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The typed row is written first, so the lines composed hold it.
void frmBackNew::Form_Unload()
{
    if (m_unloaded)
        return;
    // The flag is set before the work starts, because both done and ShowModal call this method and
    // only the first call may write and compose.
    m_unloaded = true;
    if (m_loadRefused)
        return;
    // The steps depend on each other: Update can still change the recordset, so it comes before
    // ComposeSummaryText reads it, and the back side text is made after both.
    GridBack->Update();
    PendingError::clear();
    ComposeSummaryText(ID, Data1.recordset.get(), m_activeDataField, nTov);
    mdlFormUtilities::SaveFormPlacement(this,
                                        mdlFormUtilities::GridSettingsRegistryPath(objectName(), QString::number(ID)));
    if (ID != 7)
        PrintQEN::MakeBackSideText(true);
    PendingError::clear();
}

// --- saving a row ---

void frmBackNew::setCell(const QString &field, const QVariant &value)
{
    // A field the current table does not have is passed over silently, which lets beforeUpdate set
    // ND without asking which table is shown.
    if (const int c = columnOf(field); c >= 0)
        GridBack->Columns(c).setText(DbTypes::isNullOrUnset(value) ? QString() : value.toString());
}

bool frmBackNew::goodsItemExists(int g32) const
{
    DocumentSession *s = session();
    Recordset *goods = s ? s->goods() : nullptr;
    // A missing session or goods list gives field -1, which ends the loop before goods is used.
    const int field = goods ? goods->fieldIndex(kG32) : -1;
    for (int row = 0; field >= 0 && row < goods->recordCount(); ++row)
        if (goods->valueAt(row, field).toInt() == g32)
            return true;
    return false;
}

int frmBackNew::maxNpp() const
{
    Recordset *rows = Data1.recordset.get();
    const int field = rows ? rows->fieldIndex(kNpp) : -1;
    // An empty list gives 0, so the first package is offered number 1. A row without a number
    // counts as 0.
    int highest = 0;
    for (int row = 0; field >= 0 && row < rows->recordCount(); ++row)
        highest = std::max(highest, rows->valueAt(row, field).toInt());
    return highest;
}

// Fills the columns the user does not type, just before the grid passes the row on for saving. The
// fixed values come first so that the helper's validation at the end sees the complete row. The
// helper can set cancel and so keep the row from being written.
void frmBackNew::beforeUpdate(bool &cancel)
{
    DocumentSession *s = session();
    if (!s)
        return;
    setCell(kNd, s->nd());
    if (ID == 4) {
        const int c = columnOf(kNgr);
        const QString ngr = c >= 0 ? GridBack->Columns(c).Text().trimmed() : QString();
        // A typed 18 or 21 is kept, and anything else is replaced by the number of the box that
        // opened the window. The cell is then read again, because the source of G212 depends on
        // it: for 18 the text comes from box "G182", for 21 from "G212".
        if (ngr != QLatin1String("18") && ngr != QLatin1String("21"))
            setCell(kNgr, m_graphNo);
        const QString graph = c >= 0 ? GridBack->Columns(c).Text().trimmed() : m_graphNo;
        QWidget *declaration = mdlTdFormFormSetter::GetTdForm();
        setCell(QStringLiteral("G212"), GrafaUtilities::GetGrafaText(QLatin1Char('G') + graph + QLatin1Char('2'), declaration));
        setCell(QStringLiteral("VIDTRANS"), GrafaUtilities::GetGrafaText(QStringLiteral("G251"), declaration));
        setCell(QStringLiteral("G19"), GrafaUtilities::GetGrafaText(QStringLiteral("G19"), declaration));
    }
    if (ID == 5) {
        // Only empty cells are filled, so a row that already carries a box number or a reference
        // field keeps it when it is edited.
        if (const int c = columnOf(QStringLiteral("GRAPH_NO")); c >= 0 && GridBack->Columns(c).Text().trimmed().isEmpty())
            setCell(QStringLiteral("GRAPH_NO"), m_graphNo);
        if (const int c = columnOf(QStringLiteral("RefFieldName"));
            c >= 0 && GridBack->Columns(c).Text().trimmed().isEmpty() && !m_refField.isEmpty())
            setCell(QStringLiteral("RefFieldName"), m_refField);
    }
    if (ID != 4 && ID != 6) {
        const int c = columnOf(kG32);
        const int typed = c >= 0 ? GridBack->Columns(c).Text().trimmed().toInt() : 0;
        // A goods number typed by the user survives only in the package list with all goods shown,
        // and only if the document has that item. In the other cases the row is assigned to nTov.
        const bool keep = ID == 7 && m_showAllGoods && typed > 0 && goodsItemExists(typed);
        if (!keep)
            setCell(kG32, nTov);
    }
    PendingError::clear();
    if (!m_grid)
        return;
    m_grid->OnBeforeUpdateValidate(cancel);
    if (ID == 7)
        m_grid->OnBeforeUpdateChangeRecordNumber(cancel, maxNpp() + 1);
    ErrorHandle::ShowPendingError(QStringLiteral("GridBack_BeforeUpdate"));
}

// Calls save until it succeeds or the user answers with something other than Retry. The callback
// can therefore run several times and has to hold the complete save attempt.
bool frmBackNew::saveWithRetry(const std::function<bool()> &save)
{
    for (;;) {
        if (save())
            return true;
        // The session has shown why; the rows typed stay in the grid, the archive as it was.
        PendingError::clear();
        if (MsgBox(kNotSaved, MessageSeam::RetryCancel | MessageSeam::Exclamation) != MessageSeam::Retry)
            return false;
    }
}

// --- the commands ---

QHash<QString, QVariant> frmBackNew::rowValues(int bookmark) const
{
    QHash<QString, QVariant> values;
    Recordset *rows = Data1.recordset.get();
    // A bookmark that is not in the recordset gives -1 and an empty set of values.
    const int row = rows ? rows->positionOf(bookmark) : -1;
    if (row < 0)
        return values;
    const QStringList fields = rows->fieldNames();
    // Counter is left out so that a copy does not claim the identity of its source row. Names
    // beginning with "__" are left out as well.
    for (int f = 0; f < fields.size(); ++f)
        if (fields.at(f).compare(kCounter, Qt::CaseInsensitive) != 0 && !fields.at(f).startsWith(QLatin1String("__")))
            values.insert(fields.at(f), rows->valueAt(row, f));
    return values;
}

// The marked rows (or the current one) added again as new rows of the list, without their counters.
void frmBackNew::CopyRows()
{
    DocumentSession *s = session();
    Recordset *rows = Data1.recordset.get();
    if (!s || !rows)
        return;
    // The typed row is written first, so a copy of it holds the latest values. The bookmarks are
    // taken afterwards.
    GridBack->Update();
    const QList<int> taken = mdlGrid::TakeMarkedBookmarks(*GridBack, *rows);
    if (taken.isEmpty())
        return;
    GridWaitCursor wait;
    const int position = GridBack->Row();
    // The rows are all added before the one save, so a selection of several rows is stored by a
    // single call. Their values come from the recordset that is still shown, which is why the
    // reload has to wait.
    saveWithRetry([&] {
        for (int bookmark : taken)
            s->addSubTableRow(subTable(), rowValues(bookmark));
        return s->save();
    });
    loadList();
    // Reloading loses the current row, so the old position is set again, held within the list: -1
    // becomes 0, and 7 in a list of 5 rows becomes 4.
    if (Recordset *shown = Data1.recordset.get(); shown && shown->recordCount() > 0)
        GridBack->setRow(std::clamp(position, 0, shown->recordCount() - 1));
}

void frmBackNew::DeleteRows()
{
    Recordset *rows = Data1.recordset.get();
    if (!rows)
        return;
    // Without marks the current row is marked for the deletion. If nothing is deleted that mark is
    // taken off again, while marks the user has set stay.
    const bool marked = GridBack->SelBookmarksCount() > 0;
    if (!marked && GridBack->Bookmark() >= 0)
        GridBack->SelBookmarksAdd(GridBack->Bookmark());
    if (mdlGrid::DeleteMarkedRows(*GridBack, Data1, true, false))
        loadList();
    else if (!marked)
        GridBack->clearSelBookmarks();
}

// Every box 21 vehicle is replaced by a copy of each box 18 vehicle, in one save.
void frmBackNew::CopyBox18To21()
{
    DocumentSession *s = session();
    Recordset *rows = s ? s->subTable(DocumentSession::Vehicles) : nullptr;
    if (!rows || ID != 4)
        return;
    GridBack->Update();
    const int ngr = rows->fieldIndex(kNgr);
    // The rows are only sorted into two lists here, and the changes follow after the loop, so the
    // walk through the recordset is not disturbed. With A and B in box 18 and C in box 21, C is
    // deleted and copies of A and B are added for box 21. If box 18 has no rows, box 21 ends up
    // empty.
    QList<Recordset::Bookmark> box21;
    QList<QHash<QString, QVariant>> copies;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QString graph = rows->valueAt(row, ngr).toString().trimmed();
        if (graph == QLatin1String("21")) {
            box21 << rows->bookmarkAt(row);
        } else if (graph == QLatin1String("18")) {
            QHash<QString, QVariant> values;
            // Only these four fields are taken over. The document number and the box number are
            // set explicitly, and the counter is not copied, so each copy is a new row.
            for (const char *field : {"VIDTRANS", "NTRANS", "G19", "G212"})
                values.insert(QLatin1String(field), rows->valueAt(row, rows->fieldIndex(QLatin1String(field))));
            values.insert(kNd, s->nd());
            values.insert(kNgr, QStringLiteral("21"));
            copies << values;
        }
    }
    saveWithRetry([&] {
        for (Recordset::Bookmark row : std::as_const(box21))
            s->deleteSubTableRow(DocumentSession::Vehicles, row);
        for (const auto &values : std::as_const(copies))
            s->addSubTableRow(DocumentSession::Vehicles, values);
        return s->save();
    });
    loadList();
}

void frmBackNew::FromExcel()
{
    DocumentSession *s = session();
    Recordset *rows = Data1.recordset.get();
    if (!s || !rows)
        return;
    // A row still being typed is written before the import starts, so it is not lost when the list
    // is loaded again.
    GridBack->Update();
    ExcelCopy::ExcelTarget target;
    target.parentForm = this;
    target.db = &s->database();
    target.table = TableName(ID);
    target.outRs = rows;
    // The document number and the box number are passed as constants, because they come from this
    // window and not from the sheet.
    target.constParams.emplace_back(kNd, s->nd());
    target.constParams.emplace_back(kNgr, m_graphNo);
    target.excludedFields = QStringLiteral(",ND,CNT,G32,");
    frmExcelCopy::CopyData(target);
    loadList();
}

void frmBackNew::CopyToClipboard()
{
    Recordset *rows = Data1.recordset.get();
    if (!rows)
        return;
    QList<int> columns;
    // Hidden columns and columns without a data field are left out, so the text follows what the
    // user sees. Captions are not copied.
    for (int c = 0; c < GridBack->ColumnCount(); ++c)
        if (GridBack->Columns(c).Visible() && !GridBack->Columns(c).DataField().isEmpty())
            columns << c;
    // Each row becomes a line with tabs between the cells, including rows that are not marked. A
    // null value gives an empty cell, so the following cells keep their column.
    QStringList lines;
    for (int row = 0; row < rows->recordCount(); ++row) {
        QStringList cells;
        for (int c : std::as_const(columns)) {
            const QVariant value = rows->valueAt(row, rows->fieldIndex(GridBack->Columns(c).DataField()));
            cells << (DbTypes::isNullOrUnset(value) ? QString() : value.toString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

// --- the lines of the box ---

void frmBackNew::ComposeSummaryText(int GrafaTableId, Recordset *GrafaTableRecordset,
                                    const QString &GrafaActiveDataField, int item)
{
    // These tables give no summary, and the result keeps the value it had before the call.
    if (GrafaTableId == 2 || GrafaTableId == 3 || GrafaTableId == 6)
        return;
    // The package list fills only the two text lines and leaves m_appendixed untouched. Without a
    // recordset the lines stay as they were.
    if (GrafaTableId == 7) {
        if (GrafaTableRecordset)
            composePackages(*GrafaTableRecordset, item);
        return;
    }
    m_lines = {QString()};
    m_appendixed = false;
    Recordset *rows = GrafaTableRecordset;
    if (!rows || rows->recordCount() == 0)
        return;
    const int field = GrafaActiveDataField.isEmpty() ? -1 : rows->fieldIndex(GrafaActiveDataField);
    // When the table has no column for the active field, the existence of rows is enough to call
    // the box supplemented.
    if (field < 0) {
        m_appendixed = true;
        return;
    }
    // When the column exists, at least one row must hold something in it; the loop stops at the
    // first such row. Rows with only blanks in that column leave the flag false.
    for (int row = 0; row < rows->recordCount() && !m_appendixed; ++row)
        m_appendixed = !isEmptyValue(rows->valueAt(row, field));
}

// Line 1: the kinds and counts of the item's packages ("CT-10"), the unpacked ones named so;
// line 2: their markings.
void frmBackNew::composePackages(Recordset &rows, int item)
{
    const int g32 = rows.fieldIndex(kG32);
    const int kind = rows.fieldIndex(QStringLiteral("G318"));
    const int count = rows.fieldIndex(QStringLiteral("G314"));
    const int marking = rows.fieldIndex(QStringLiteral("G313"));
    const auto text = [&rows](int row, int field) {
        const QVariant value = field >= 0 ? rows.valueAt(row, field) : QVariant();
        return DbTypes::isNullOrUnset(value) ? QString() : value.toString();
    };
    QStringList kinds;
    QStringList markings;
    for (int row = 0; row < rows.recordCount(); ++row) {
        // The recordset can hold packages of other goods when all goods are shown, so each row is
        // checked against the item. Without a G32 column no row matches and the item counts as
        // unpacked.
        if (g32 < 0 || rows.valueAt(row, g32).toInt() != item)
            continue;
        // A null kind or count becomes an empty string but the dash stays, so kind CT without a
        // count gives "CT-". Markings are added for each row too, so an empty one leaves an empty
        // place between the commas.
        kinds << text(row, kind) + QLatin1Char('-') + text(row, count);
        markings << text(row, marking);
    }
    if (kinds.isEmpty()) {
        m_lines = {kUnpacked, QString()};
        return;
    }
    QString line = kinds.join(QLatin1Char(','));
    // The codes come from a comma separated list, and blank entries are skipped because an empty
    // search text must not be replaced. The search ignores letter case and covers the whole joined
    // line.
    for (const QString &code : gUnpackedCodes.split(QLatin1Char(','))) {
        if (!code.trimmed().isEmpty())
            line.replace(code.trimmed(), kUnpacked, Qt::CaseInsensitive);
    }
    // The replacement above leaves the count behind, so a zero count is cut off here: if NE is
    // among the codes, "NE-0" first becomes "без упаковки-0" and then "без упаковки". This has to
    // follow the code replacement, which creates the text it looks for.
    line.replace(kUnpacked + QStringLiteral("-0"), kUnpacked);
    // These kinds are treated as unpacked only with a zero count, and the code stays visible:
    // "VG-0" becomes "без упаковки/VG", while "VG-5" is unchanged.
    for (const char *bulk : {"VG", "VL", "VO", "VQ", "VR", "VS", "VY"})
        line.replace(QLatin1String(bulk) + QStringLiteral("-0"), kUnpacked + QLatin1Char('/') + QLatin1String(bulk));
    m_lines = {line, markings.join(QLatin1Char(','))};
}
