// The classifier browser's window: its controls and menus, its load and
// unload with the settings it keeps per classifier, and the callbacks the
// grid framework and the find and filter dialogs call.
#include "reference/classifiers/VrkInfoForm.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsGridSearch.h"
#include "foundation/grid/clsUnboundColumnFetch.h"
#include "foundation/grid/clsUnboundColumnFetchInfo.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridSearch.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/classifiers/ClfCardControl.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const kSqlIndex = "SQL_Index";
const char *const kFilter = "Filter";
const char *const kPartialSearch = "Быстрый поиск наименования по подстроке";

} // namespace

VrkInfoForm::VrkInfoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(s("VrkInfoForm"));
    buildWindow();
}

VrkInfoForm::~VrkInfoForm()
{
    // Covers a form that was loaded but never went through the end of ShowModal, so its settings
    // are still saved and its data let go.
    if (m_loaded && !m_unloaded)
        Unload();
    // The grid is a child widget and is deleted by the base class, after the form's own members
    // have gone, so its data source is cut here first.
    GridClassif->setDataSource(nullptr);
}

// The settings are kept under the classifier's caption. Two classifiers with the same caption
// therefore share their settings, and a changed caption starts with none.
QString VrkInfoForm::ClassifRegistryKey(const QString &caption)
{
    return mdlFormUtilities::GridSettingsRegistryPath(s("VrkInfoForm"), s("GridClassif\\") + caption);
}

// Builds the window once, in an order the helpers depend on: buildMenus needs the layout in place,
// and connectGrid needs the grid, the card and the grid helper. No data is opened here; that is
// left to Load.
void VrkInfoForm::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    buildMenus();
    frameAltSQL = new QWidget(this);
    frameAltSQL->setObjectName(s("frameAltSQL"));
    auto *options = new QHBoxLayout(frameAltSQL);
    options->setContentsMargins(0, 0, 0, 0);
    optSQL_0 = new QRadioButton(frameAltSQL);
    optSQL_0->setObjectName(s("optSQL_0"));
    optSQL_1 = new QRadioButton(frameAltSQL);
    optSQL_1->setObjectName(s("optSQL_1"));
    // Checked before the signals are connected, so that building the window does not call
    // SwitchStatement.
    optSQL_0->setChecked(true);
    options->addWidget(optSQL_0);
    options->addWidget(optSQL_1);
    options->addStretch(1);
    // A switch makes both buttons emit toggled; only the one turned on acts, otherwise each switch
    // would run twice.
    connect(optSQL_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SwitchStatement(0);
    });
    connect(optSQL_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SwitchStatement(1);
    });
    layout->addWidget(frameAltSQL);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(s("VertSplitter"));
    m_gridPane = new QWidget(m_splitter);
    auto *pane = new QVBoxLayout(m_gridPane);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(2);
    GridClassif = new TDBGrid(m_gridPane);
    GridClassif->setObjectName(s("GridClassif"));
    GridClassif->setContextMenuPolicy(Qt::CustomContextMenu);
    GridClassif->setAllowAddNew(false);
    GridClassif->setAllowUpdate(false);
    GridClassif->setAllowDelete(false);
    lblFooter = new QLabel(m_gridPane);
    lblFooter->setObjectName(s("lblFooter"));
    lblFooter->setWordWrap(true);
    pane->addWidget(GridClassif, 1);
    pane->addWidget(lblFooter);
    m_splitter->addWidget(m_gridPane);
    // Keeps the grid from being dragged down to nothing; the card's side has no such limit.
    m_splitter->setCollapsible(0, false);
    objCardVCE = new ClfCardControl(m_splitter);
    objCardVCE->setObjectName(s("objCardVCE"));
    objCardVCE->ControlName = s("objCardVCE");
    m_splitter->addWidget(objCardVCE);
    m_splitter->setStretchFactor(0, 3);
    objCardVCE->hide();
    layout->addWidget(m_splitter, 1);

    pctCount = new QWidget(this);
    pctCount->setObjectName(s("pctCount"));
    auto *count = new QHBoxLayout(pctCount);
    count->setContentsMargins(0, 0, 0, 0);
    LabelCount = new QLabel(s("Всего записей"), pctCount);
    LabelCount->setObjectName(s("LabelCount"));
    lblFilter = new QLabel(s("ФИЛЬТР"), pctCount);
    lblFilter->setObjectName(s("lblFilter"));
    lblFilter->setStyleSheet(s("color: #c00000; font-weight: bold;"));
    lblFilter->hide();
    count->addWidget(LabelCount);
    count->addStretch(1);
    count->addWidget(lblFilter);
    layout->addWidget(pctCount);
    buildButtons();
    layout->addWidget(m_buttonRow);

    m_gridClass = new MainGridClass(this);
    m_search = new clsGridSearch(this);
    m_unbound = new clsUnboundColumnFetch(this);
    m_unbound->setGridControl(GridClassif);
    // The clone is handed back through the reference. Without an open recordset it is left as it
    // came, which the fetcher has to be ready for.
    connect(m_unbound, &clsUnboundColumnFetch::FetchGridRecordsetClone, this,
            [this](std::shared_ptr<Recordset> &clone) {
                if (DataClassif.recordset)
                    clone = DataClassif.recordset->clone();
            });
    // A request that differs from the menu's tick goes through ShowCard; one that already agrees
    // with it goes straight to the card.
    connect(objCardVCE, &ClfCardControl::VisibilityChangeRequest, this, [this](bool visible) {
        if (action(s("mnuViewInCardMode"))->isChecked() != visible)
            ShowCard(visible);
        else
            objCardVCE->OnVisibilityChange(visible);
    });
    connect(objCardVCE, &ClfCardControl::GridSaveRequest, this, [this] { saveGrid(); });
    connectGrid();
    resize(640, 480);
}

void VrkInfoForm::buildButtons()
{
    m_buttonRow = new QWidget(this);
    m_buttonRow->setObjectName(s("ButtonRow"));
    auto *row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 4, 0, 0);
    const auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(s(text), m_buttonRow);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default and would take over Enter when focused; switched
        // off, the default stays with cmdOK.
        b->setAutoDefault(false);
        return b;
    };
    cmdDelete = button("cmdDelete", "Удалить");
    cmdEdit = button("cmdEdit", "Редактировать таблицу");
    cmdStalmap = button("cmdStalmap", "Стальмап");
    cmdOK = button("cmdOK", "OK");
    cmdCancel = button("cmdCancel", "Отмена");
    cmdSearch = button("cmdSearch", "Поиск (F3)");
    row->addWidget(cmdDelete);
    row->addWidget(cmdEdit);
    row->addStretch(1);
    row->addWidget(cmdStalmap);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    row->addWidget(cmdSearch);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &VrkInfoForm::Choose);
    connect(cmdCancel, &QPushButton::clicked, this, &VrkInfoForm::CancelChoice);
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { mdlGrid::ShowColumnFindFilter(this, *GridClassif, &DataClassif, false); });
    connect(cmdEdit, &QPushButton::clicked, this, &VrkInfoForm::ToggleEditMode);
    connect(cmdDelete, &QPushButton::clicked, this, &VrkInfoForm::DeleteRows);
    connect(cmdStalmap, &QPushButton::clicked, this, &VrkInfoForm::ShowStation);
}

void VrkInfoForm::buildMenus()
{
    auto *bar = new QMenuBar(this);
    // Needs the window's layout to exist already, since the bar is attached to it and not placed
    // as a row of its own.
    layout()->setMenuBar(bar);
    // The object name given here is the key by which action() finds the entry again. The slot may
    // take no argument or the bool of triggered, which is the new tick of a checkable entry.
    const auto add = [this](QMenu *menu, const char *name, const char *text, auto slot) {
        QAction *a = menu->addAction(s(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_serviceMenu = bar->addMenu(s("Сервис"));
    m_serviceMenu->setObjectName(s("mnuService"));
    add(m_serviceMenu, "mnuSearch", "Поиск",
        [this] { mdlGrid::ShowColumnFindFilter(this, *GridClassif, &DataClassif, false); })
        ->setShortcut(QKeySequence(Qt::Key_F3));
    // The last argument is what sets this call apart from the search. The columns are set up again
    // afterwards, with false where Load passes true.
    add(m_serviceMenu, "mnuFilter", "Фильтр", [this] {
        mdlGrid::ShowColumnFindFilter(this, *GridClassif, &DataClassif, true);
        SetupColumns(false);
    });
    add(m_serviceMenu, "mnuCancelFilter", "Снять фильтр", [this] { CancelFilter(); });
    QMenu *sort = m_serviceMenu->addMenu(s("Сортировка"));
    add(sort, "mnuSortAsc", "По возрастанию", [this] { Sort(true); });
    add(sort, "mnuSortDesc", "По убыванию", [this] { Sort(false); });
    QAction *separator = m_serviceMenu->addSeparator();
    separator->setObjectName(s("mnuEditSeparator"));
    add(m_serviceMenu, "mnuEdit", "Редактировать таблицу", [this] { ToggleEditMode(); })
        ->setShortcut(QKeySequence(Qt::Key_F5));
    add(m_serviceMenu, "mnuDelete", "Удалить", [this] { DeleteRows(); });
    add(m_serviceMenu, "mnuRestore", "Восстановить", [this] { Restore(); });
    QMenu *view = bar->addMenu(s("Вид"));
    QAction *card = add(view, "mnuViewInCardMode", "Показывать карточку записи", [this](bool on) { ShowCard(on); });
    card->setCheckable(true);
    view->addSeparator();
    add(view, "mnuResetView", "Восстановить вид", [this] { ResetView(); });
    QMenu *settings = bar->addMenu(s("Настройка"));
    QAction *partial = add(settings, "mnuPartialSearch", "Быстрый поиск наименования вести по подстроке",
                           [this](bool on) {
                               // Before Load the window title is not set, and the tick would be
                               // stored under a key that names no classifier.
                               if (m_loaded)
                                   Registry().PutBoolean(HKEY_CURRENT_USER, ClassifRegistryKey(windowTitle()),
                                                         s(kPartialSearch), on);
                           });
    partial->setCheckable(true);
    // Runs after the last entry is added, because it reaches only the actions that exist by now;
    // one added later would keep Qt's window-wide shortcut context.
    for (QAction *a : findChildren<QAction *>())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// Searches the whole window by object name and gives null for an unknown one. Callers use the
// result without a test, so a renamed entry must be renamed in each lookup too.
QAction *VrkInfoForm::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void VrkInfoForm::connectGrid()
{
    MainGridClass *helper = m_gridClass;
    TDBGrid *g = GridClassif;
    // The helper asks each time it needs them, so it gets the database and source in force at that
    // moment and not those from the time of connecting.
    connect(helper, &MainGridClass::GetActualDatabase, this, [this](Database *&db) { db = m_db; });
    connect(helper, &MainGridClass::GetActualDataRecordSource, this, [this](QString &source) { source = m_source; });
    // The window's keys go first; a key it takes reaches neither the framework nor the grid.
    connect(g, &TDBGrid::KeyDown, this, [this](int &keyCode, int &shift) {
        if (keyCode != 0 && windowKey(keyCode, shift, false))
            keyCode = 0;
    });
    // Qt calls slots in the order they were connected, so this connection must stay after the
    // window's own. The key code is passed by reference, and 0 marks it as taken.
    connect(g, &TDBGrid::KeyDown, helper, [helper](int &keyCode, int &shift) {
        if (keyCode != 0)
            helper->OnKeyDown(keyCode, shift);
    });
    connect(g, &TDBGrid::Click, helper, &MainGridClass::OnClick);
    connect(g, &TDBGrid::MouseDown, helper, &MainGridClass::OnMouseDown);
    // Outside edit mode the typed key is not put through the field checks, and the same holds for
    // the start of a cell edit below.
    connect(g, &TDBGrid::KeyPress, helper, [this, helper](int &key) {
        if (m_editMode)
            helper->OnKeyPressValidate(key);
    });
    connect(g, &TDBGrid::BeforeColEdit, helper, [this, helper](int col, int &key, bool &cancel) {
        if (m_editMode)
            helper->OnBeforeColEdit(col, key, cancel);
    });
    connect(g, &TDBGrid::BeforeUpdate, this, [this, helper](bool &cancel) {
        if (!m_editMode)
            return;
        // The constants go into the row before it is validated, so that a field they fill is not
        // judged as still empty.
        writeUpdateConstants();
        helper->OnBeforeUpdateValidate(cancel);
    });
    connect(g, &TDBGrid::PostEvent, helper, &MainGridClass::OnPostEvent);
    // The helper and skipNonClassifRows have their turn first; the count, the card and the footer
    // then follow the row that is current after them.
    connect(g, &TDBGrid::RowColChange, this, [this, helper](int lastRow, int lastCol) {
        helper->OnRowColChange(lastRow, lastCol);
        skipNonClassifRows(lastRow);
        m_count.RefreshInfo();
        objCardVCE->Refresh();
        const QString field = FooterDataField;
        Recordset *rs = DataClassif.recordset.get();
        // Without a current row or such a field the footer keeps its last text.
        if (!field.isEmpty() && rs && rs->hasCurrent() && rs->hasField(field))
            lblFooter->setText(rs->value(field).toString());
        mdlStatusLine::ShowActiveControlHint();
    });
    // A click on a heading makes its column the current one.
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [g](int column) { g->setCol(column); });
    // The row typed into is saved when the focus goes to another control of the window.
    connect(qApp, &QApplication::focusChanged, this, [this, g](QWidget *old, QWidget *now) {
        // An open cell editor is a child of the grid, so the focus passing between the grid and
        // its editor does not count as leaving.
        const auto inGrid = [g](QWidget *w) { return w && (w == g || g->isAncestorOf(w)); };
        // isAncestorOf() looks only inside this window, so moving to another window or a dialog
        // above this one does not save the row. Before Load has finished nothing is saved either.
        if (m_loaded && inGrid(old) && now && !inGrid(now) && isAncestorOf(now))
            saveGrid();
    });
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint &at) { m_serviceMenu->exec(g->viewport()->mapToGlobal(at)); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this] {
        // Where rows can be added, a double click does not choose. It does nothing either when the
        // OK button is hidden, as in ModeDontGiveAChoice.
        if (!isAddAllowed && cmdOK->isVisible() && cmdOK->isEnabled())
            Choose();
    });
}

void VrkInfoForm::setJoinInfo(const QList<clsUnboundColumnFetchInfo> &joins)
{
    m_joins = joins;
    m_unbound->ColumnsSet(joins);
}

// An empty list changes nothing: constants given earlier stay in force, and m_useConstants is not
// switched off here.
void VrkInfoForm::setUpdateConstantsInfo(const QList<QPair<QString, QString>> &pairs)
{
    if (pairs.isEmpty())
        return;
    m_updateConstants = pairs;
    m_useConstants = true;
}

// The name is compared in upper case, so the lookup ignores the caller's case but relies on
// Response holding upper-cased names. A missing field gives an invalid QVariant.
QVariant VrkInfoForm::responseValue(const QString &fieldName) const
{
    const QString key = fieldName.toUpper();
    for (const auto &[name, value] : Response) {
        if (name == key)
            return value;
    }
    return {};
}

// Runs one whole call: clears the last answer, loads, waits for the user and unloads. As OK and
// Response are reset first, a cancelled call cannot leave an earlier choice behind.
void VrkInfoForm::ShowModal()
{
    OK = false;
    Response.clear();
    Load();
    DialogSeam::Answerers<VrkInfoForm>::run(*this);
    // The form may have been unloaded already while the dialog ran.
    if (!m_unloaded)
        Unload();
}

// Prepares the window in steps that build on each other. The title comes first, because the
// registry key of the later steps is made from it; the data is opened before the columns are set
// up, and the search is attached last. A second call returns at once.
void VrkInfoForm::Load()
{
    if (m_loaded)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each step reports its own failure and the next one runs.
    const auto step = [](const char *place, const std::function<void()> &work) {
        // Failures are left in PendingError and not thrown. Each is shown right after its step, so
        // it is not blamed on the next one.
        work();
        if (PendingError::isSet())
            ErrorHandle::ShowPendingError(QString::fromUtf8(place));
    };
    step("VrkInfoForm.Form_Load", [this] {
        // A caption containing SELECT is taken for a statement and not shown as the title.
        setWindowTitle(FormCaption.contains(QLatin1String("SELECT"), Qt::CaseInsensitive) ? QString() : FormCaption);
        if (ModeDontGiveAChoice) {
            cmdOK->hide();
            cmdCancel->setText(s("Закрыть"));
        }
        for (QWidget *w : {static_cast<QWidget *>(cmdDelete), static_cast<QWidget *>(cmdEdit)})
            w->setVisible(isAddAllowed);
        for (const char *name : {"mnuDelete", "mnuEdit", "mnuEditSeparator"})
            action(QLatin1String(name))->setVisible(isAddAllowed);
        action(s("mnuRestore"))->setVisible(!RestoreDataProcName.isEmpty());
    });
    step("VrkInfoForm.Form_Load", [this] {
        if (SQLStmtAlt.isEmpty()) {
            frameAltSQL->hide();
            // Leaves only this step; the remaining ones still run.
            return;
        }
        optSQL_0->setText(MainSQLCaption);
        optSQL_1->setText(AltSQLCaption);
        const QString index = Registry().GetValueAsString(HKEY_CURRENT_USER, ClassifRegistryKey(windowTitle()),
                                                          s(kSqlIndex), s("0"));
        // With signals on, setting the button would call SwitchStatement before OpenData has run.
        // The toggled slots stay silent, so styleOptions is called by hand. Only a stored "1"
        // picks the alternative; text that is no number reads as 0.
        const QSignalBlocker b0(optSQL_0), b1(optSQL_1);
        (index.trimmed().toInt() == 1 ? optSQL_1 : optSQL_0)->setChecked(true);
        styleOptions();
    });
    m_count.InitObjects(LabelCount, &DataClassif);
    step("VrkInfoForm.BindClassifData", [this] { OpenData(); });
    step("VrkInfoForm.ArrangeClassifWindow", [this] { SetupColumns(true); });
    step("VrkInfoForm.Form_Load", [this] {
        const QString key = ClassifRegistryKey(windowTitle());
        mdlFormUtilities::RestoreFormPlacement(this, key);
        const QSignalBlocker block(action(s("mnuPartialSearch")));
        action(s("mnuPartialSearch"))
            ->setChecked(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, s(kPartialSearch), false));
        m_search->Init(this, GridClassif, &DataClassif, true, true);
    });
    QApplication::restoreOverrideCursor();
    // Set last, so that focus changes and menu ticks during loading do not save anything yet.
    m_loaded = true;
}

// Saves what the user leaves behind and then lets the data go, users before what they use: the
// helpers and the grid are detached first, then the recordset is dropped, and the database it
// reads from comes last.
void VrkInfoForm::Unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so that a call arriving in the middle of it returns at once.
    m_unloaded = true;
    // Has to come while the grid is still bound, otherwise the typed row would be lost.
    saveGrid();
    // After a failure the grid's layout is not stored, so the one saved earlier is kept.
    if (!m_failed)
        mdlGrid::SaveGridLayout(*GridClassif, windowTitle());
    const QString key = ClassifRegistryKey(windowTitle());
    mdlFormUtilities::SaveFormPlacement(this, key);
    const bool alternative = !SQLStmtAlt.isEmpty() && optSQL_1->isChecked();
    Registry().PutString(HKEY_CURRENT_USER, key, s(kSqlIndex), alternative ? s("1") : s("0"));
    m_search->Init(nullptr, nullptr, nullptr, false, false);
    m_count.InitObjects(nullptr, nullptr);
    GridClassif->setDataSource(nullptr);
    DataClassif.recordset.reset();
    DataClassif.database = nullptr;
    m_db = nullptr;
    m_ownDb.reset(); // a database given in AltDb stays open
}

void VrkInfoForm::styleOptions()
{
    // Both buttons are restyled each time, since the one just switched off must lose its bold red
    // look.
    for (QRadioButton *option : {optSQL_0, optSQL_1}) {
        QFont font = option->font();
        font.setBold(option->isChecked());
        option->setFont(font);
        option->setStyleSheet(option->isChecked() ? s("color: #ff0000;") : QString());
    }
}

// Criteria made only of spaces are stored as given but count as no filter for the label.
void VrkInfoForm::SetFilterCriteria(const QString &criteria)
{
    Registry().PutString(HKEY_CURRENT_USER, ClassifRegistryKey(windowTitle()), s(kFilter), criteria);
    lblFilter->setVisible(!criteria.trimmed().isEmpty());
}

bool VrkInfoForm::IsFilterVisible() const
{
    // Tests the label's own flag. isVisible() would also be false whenever the window itself is
    // not on screen, although a filter is set.
    return !lblFilter->isHidden();
}

void VrkInfoForm::OnFilterChange()
{
    m_count.InitInfo();
}

QString VrkInfoForm::clsStatusLineContext_FormName() const
{
    // Empty until Load has finished, as the title does not name a classifier before that.
    return m_loaded ? windowTitle() : QString();
}

bool VrkInfoForm::GridSearch_PartialMatch() const
{
    // Key-like columns are kept out of the partial search even when the menu entry is ticked.
    return action(s("mnuPartialSearch"))->isChecked() && !mdlGrid::IsKeyLikeColumn(*GridClassif, GridClassif->Col());
}

// Returns true when the row is saved or nothing was typed, and false when it could not be written.
bool VrkInfoForm::saveGrid()
{
    // Through the grid's own write, so the row's checks and the update constants run.
    if (!GridClassif->DataChanged())
        return true;
    if (m_editMode)
        writeUpdateConstants(); // before the empty cells are looked at
    const bool saved = m_gridClass->Update();
    // Reported here, so callers that ignore the result, such as the focus handler, still let the
    // user see the error.
    ErrorHandle::ShowPendingError(s("VrkInfoForm.SaveGrid"));
    return saved;
}

void VrkInfoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears, but firstActivate must run only once. It
    // is queued before fitColumns, so on the first showing the columns are fitted after it.
    if (!m_activated) {
        m_activated = true;
        QMetaObject::invokeMethod(this, [this] { firstActivate(); }, Qt::QueuedConnection);
    }
    // Laid out at its shown size, the grid fits its columns to their texts.
    QMetaObject::invokeMethod(this, [this] { fitColumns(); }, Qt::QueuedConnection);
}

void VrkInfoForm::closeEvent(QCloseEvent *event)
{
    // An unsaved row keeps the window open, so closing it cannot silently drop the typing.
    if (GridClassif->DataChanged()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void VrkInfoForm::reject()
{
    // Esc with an unsaved row is left to the grid (it undoes the typing).
    if (GridClassif->DataChanged())
        return;
    // QDialog's own close handling ends in reject() as well, so closing by the title bar also
    // counts as a cancel.
    OK = false;
    QDialog::reject();
}
