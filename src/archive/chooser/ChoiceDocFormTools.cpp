// The window of the journal chooser: its tool strips, the journal selector,
// the menus, and how each purpose sets them.
#include "archive/chooser/FindLetterForm.h"
#include "archive/chooser/ChoiceDocForm.h"

#include "archive/chooser/ChoiceDocFormCellDelegate.h"
#include "reference/classifiers/ClfCardControl.h"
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
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/ui/ChooseDatesForm.h"
#include "foundation/ui/Twips.h"
#include "archive/chooser/mdlButtonsSummary.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog react to Enter by default; with this off, Enter stays with the
    // widget that has the focus, such as the grid.
    b->setAutoDefault(false);
    return b;
}

// The index goes into the object name alone. InitTools finds a strip by its position in m_strips,
// so the strips must be appended to that list in the order of their indexes.
QWidget *strip(QWidget *parent, int index)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("Toolbar_%1").arg(index));
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(2, 2, 2, 2);
    return w;
}

// The journal family of a kind in the selector: 0 declarations, 1 TIR carnets, 2 destination pages; -1 none.
int selectorFamily(int kind)
{
    if (IsTransitDeclarationKind(kind) || kind == gcDeclAllTD)
        return 0;
    if (IsTirCarnetKind(kind))
        return 1;
    if (IsDestinationPagesKind(kind))
        return 2;
    // For a main window document of such a kind InitTools hides the selector when a sample is
    // chosen, as there is no family to offer.
    return -1;
}

} // namespace

// The order of the steps matters. The menus create m_cardItem, which the card's handler uses; the
// splitter and the card must exist before makeGrid puts the grid in front of the card; and the
// counter label must exist before InitTools measures it.
void ChoiceDocForm::buildWindow()
{
    setWindowTitle(s("Открыть документ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildMenus(layout);
    buildToolStrips(layout);
    m_gridArea = new QSplitter(Qt::Horizontal, this);
    m_gridArea->setObjectName(s("VertSplitter"));
    layout->addWidget(m_gridArea, 1);
    m_card = new ClfCardControl(m_gridArea);
    m_card->setObjectName(s("objCard"));
    m_card->ControlName = s("objCard");
    m_gridArea->addWidget(m_card);
    buildAddInfoPanel();
    // The menu item holds the visibility state. A request that differs from it goes through
    // setChecked, whose toggled signal saves a pending edit and then tells the card. When the item
    // already has the requested state, setChecked would emit nothing, so the card is told
    // directly.
    connect(m_card, &ClfCardControl::VisibilityChangeRequest, this, [this](bool visible) {
        if (m_cardItem->isChecked() != visible)
            m_cardItem->setChecked(visible);
        else
            m_card->OnVisibilityChange(visible);
    });
    // The card asks for this so that an edit still pending in the grid reaches the record.
    connect(m_card, &ClfCardControl::GridSaveRequest, this, [this] {
        if (m_grid->DataChanged())
            m_grid->Update();
    });
    auto *bottom = new QHBoxLayout;
    m_lblExtArc = new QLabel(s("Есть документы, не записанные во внешний архив !"), this);
    m_lblExtArc->setObjectName(s("lblExtArc"));
    m_lblExtArc->hide();
    m_lblRecCount = new QLabel(RecordCounterText(0, 0, 0), this);
    m_lblRecCount->setObjectName(s("lblRecCount"));
    bottom->addWidget(m_lblExtArc);
    bottom->addStretch(1);
    bottom->addWidget(m_lblRecCount);
    layout->addLayout(bottom);
    makeGrid();
    resize(900, 560);
}

// Builds strips 0, 1 and 3 and calls buildJournalSelector for strip 2 between them, so the order
// on screen and the positions in m_strips agree. InitTools relies on those positions when it hides
// strips.
void ChoiceDocForm::buildToolStrips(QVBoxLayout *layout)
{
    QWidget *tools = strip(this, 0);
    m_cmdChoice = button(tools, "cmdChoice", "Открыть");
    m_cmdFind = button(tools, "cmdFind", "Поиск");
    m_cmdCancel = button(tools, "cmdCancel", "Отмена");
    m_cmdDelete = button(tools, "cmdDelete", "Удалить");
    m_cmdSelectAll = button(tools, "cmdSelectAll", "Выделить все");
    auto *row = static_cast<QHBoxLayout *>(tools->layout());
    row->addWidget(m_cmdChoice);
    row->addWidget(m_cmdFind);
    row->addWidget(m_cmdSelectAll);
    row->addWidget(m_cmdDelete);
    row->addStretch(1);
    row->addWidget(m_cmdCancel);
    connect(m_cmdChoice, &QPushButton::clicked, this, &ChoiceDocForm::AcceptChoice);
    connect(m_cmdCancel, &QPushButton::clicked, this, &ChoiceDocForm::CancelChoice);
    connect(m_cmdSelectAll, &QPushButton::clicked, this, &ChoiceDocForm::SelectAllRows);
    connect(m_cmdDelete, &QPushButton::clicked, this, &ChoiceDocForm::DeleteSelectedDocuments);
    // The grid and oDocId are read at the click, not at construction, so the button follows a grid
    // replaced by makeGrid. The false asks for a search; the filter command in the service menu
    // makes the same call with true.
    connect(m_cmdFind, &QPushButton::clicked, this, [this] {
        QString filter;
        mdlGrid::ShowFilterGridDialog(this, *m_grid, &m_data, QString::number(oDocId), false, filter);
    });
    m_strips << tools;

    QWidget *status = strip(this, 1);
    m_cmdStatus = button(status, "cmdStatus", "Декларация");
    m_chkOnlyTemplates = new QCheckBox(s("Показывать только шаблоны"), status);
    m_chkOnlyTemplates->setObjectName(s("chkOnlyTemplates"));
    static_cast<QHBoxLayout *>(status->layout())->addWidget(m_cmdStatus);
    static_cast<QHBoxLayout *>(status->layout())->addWidget(m_chkOnlyTemplates);
    static_cast<QHBoxLayout *>(status->layout())->addStretch(1);
    connect(m_cmdStatus, &QPushButton::clicked, this, &ChoiceDocForm::ToggleTemplateStatus);
    connect(m_chkOnlyTemplates, &QCheckBox::toggled, this, &ChoiceDocForm::onOnlyTemplatesToggled);
    m_strips << status;

    for (QWidget *w : std::as_const(m_strips))
        layout->addWidget(w);
    buildJournalSelector(layout);
    QWidget *letters = strip(this, 3); // the letter filters of the letters journal
    auto *letterRow = static_cast<QHBoxLayout *>(letters->layout());
    m_chkTrainFilter = new QCheckBox(s("Фильтр по данным о поезде"), letters);
    m_chkTrainFilter->setObjectName(s("chkTrainFilter"));
    m_chkUnprocessedLetters = new QCheckBox(s("Показывать только необработанные письма"), letters);
    m_chkUnprocessedLetters->setObjectName(s("chkUnprocessedLetters"));
    m_lblTrain = new QLabel(letters);
    m_lblTrain->setObjectName(s("lblTrain"));
    letterRow->addWidget(m_chkTrainFilter);
    letterRow->addWidget(m_chkUnprocessedLetters);
    letterRow->addStretch(1);
    letterRow->addWidget(m_lblTrain);
    for (QCheckBox *box : {m_chkTrainFilter, m_chkUnprocessedLetters})
        connect(box, &QCheckBox::toggled, this, [this] {
            // Both filters are part of the letter query, so a change needs a reload. The two flags
            // keep a toggle during set-up or during a running load from starting another one.
            if (m_loaded && !m_loading)
                InitData(false);
        });
    layout->addWidget(letters);
    m_strips << letters;
}

void ChoiceDocForm::buildJournalSelector(QVBoxLayout *layout)
{
    QWidget *selector = strip(this, 2);
    auto *row = static_cast<QHBoxLayout *>(selector->layout());
    // The kind serves three ends: it ends the object name, it is the key in m_journalOptions by
    // which InitTools enables the radio, and it is the value handed to SwitchJournal.
    struct Option
    {
        int kind;
        const char *caption;
    };
    // Qt makes radio buttons exclude each other only under a common parent, so each group box is
    // an exclusive set of its own, and the export button below, a child of the strip itself,
    // belongs to none of them.
    const auto frame = [&](const char *caption, std::initializer_list<Option> options) {
        auto *box = new QGroupBox(QString::fromUtf8(caption), selector);
        auto *inner = new QHBoxLayout(box);
        for (const Option &option : options) {
            auto *radio = new QRadioButton(QString::fromUtf8(option.caption), box);
            radio->setObjectName(QStringLiteral("optDoc_%1").arg(option.kind));
            inner->addWidget(radio);
            m_journalOptions.insert(option.kind, radio);
            // The kind is copied because the option list is gone once frame returns. The handler
            // listens to clicked and not toggled, so code can check a radio to show the current
            // journal without switching to it again.
            const int kind = option.kind;
            connect(radio, &QRadioButton::clicked, this, [this, kind] { SwitchJournal(kind); });
        }
        row->addWidget(box);
    };
    frame("Транзитная декларация", {{0, "ЭК"}, {1, "ИМ"}, {2, "ТР"}, {3, "ПР, ТС"}});
    frame("МДП", {{5, "ЭК"}, {6, "ИМ"}, {7, "ТР"}, {8, "ПР, ТС"}});
    frame("Таможня назначения", {{9, "ВТТ"}, {14, "МТТ"}, {10, "МДП"}});
    auto *exportOption = new QRadioButton(s("Вывоз товаров"), selector);
    exportOption->setObjectName(s("optDoc_11"));
    m_journalOptions.insert(gcPril8, exportOption);
    connect(exportOption, &QRadioButton::clicked, this, [this] { SwitchJournal(gcPril8); });
    row->addWidget(exportOption);
    row->addStretch(1);
    layout->addWidget(selector);
    m_strips << selector;
}

// Runs before the tool strips and the grid exist, which works because the handlers capture this
// and read m_grid and m_cmdFind when an item is chosen. For the same reason they follow a grid
// that makeGrid has replaced.
void ChoiceDocForm::buildMenus(QVBoxLayout *layout)
{
    auto *bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    m_serviceMenu = bar->addMenu(s("Сервис"));
    m_serviceMenu->setObjectName(s("mnuService"));
    // Files the item in m_actions under its caption, which is how serviceAction finds it later. A
    // caption changed here must be changed in InitServiceMenu too, and two items with one caption
    // would leave only the later one reachable.
    const auto add = [this](QMenu *menu, const char *caption, auto action) {
        QAction *item = menu->addAction(QString::fromUtf8(caption));
        connect(item, &QAction::triggered, this, action);
        m_actions.insert(item->text(), item);
        return item;
    };
    add(m_serviceMenu, "Поиск по одному полю",
        [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, false); });
    // Goes through the button, so the command shares its handler and does nothing while the button
    // is disabled.
    add(m_serviceMenu, "Поиск по нескольким полям", [this] { m_cmdFind->click(); });
    add(m_serviceMenu, "Поиск по номеру вагона", [this] { FindByWagonNumber(); });
    add(m_serviceMenu, "Поиск по номерам трансп. средств и накладных",
        [this] { FindLetter(*this); });
    add(m_serviceMenu, "Расширенный поиск в архиве", [this] { ShowExtendedSearch(); });
    m_serviceMenu->addSeparator();
    // The last argument separates this from the search by one field above: true filters the
    // journal, false looks for a row.
    add(m_serviceMenu, "Фильтр по одному полю", [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, true); });
    add(m_serviceMenu, "Фильтр по нескольким полям", [this] {
        QString filter;
        mdlGrid::ShowFilterGridDialog(this, *m_grid, &m_data, QString::number(oDocId), true, filter);
    });
    add(m_serviceMenu, "Снять фильтр", [this] { CancelFilter(); });
    add(m_serviceMenu, "Настройка фильтра", [] {});
    m_serviceMenu->addSeparator();
    add(m_serviceMenu, "По возрастанию", [this] { sortByCurrentColumn(true); });
    add(m_serviceMenu, "По убыванию", [this] { sortByCurrentColumn(false); });
    m_serviceMenu->addSeparator();
    // SelectedND has to be collected from the grid first, as the summary works on that list.
    add(m_serviceMenu, "Сводка по выделенным", [this] {
        CollectSelectedND();
        mdlButtons::OnSummarySelected(SelectedND);
    });
    m_serviceMenu->addSeparator();
    add(m_serviceMenu, "Показать документы, не записанные во внешний архив", [this] {
        ShowDocsNotInExtArc(false);
    });
    add(m_serviceMenu, "Поиск по данным о поезде", [this] { FindByTrainData(); });
    // Stores the layout under the key oDocId before a command can sort, reload or reset the grid.
    // The context menu of the grid opens this same menu and so passes here too. Before loading is
    // done there is no journal layout worth keeping.
    connect(m_serviceMenu, &QMenu::aboutToShow, this, [this] {
        if (m_loaded)
            mdlGrid::SaveGridLayout(*m_grid, QString::number(oDocId));
    });

    QMenu *view = bar->addMenu(s("Вид"));
    m_cardItem = view->addAction(s("Показывать карточку записи"));
    m_cardItem->setCheckable(true);
    m_actions.insert(m_cardItem->text(), m_cardItem);
    // A pending edit is written before the card appears or goes, so the change of view does not
    // meet a half-edited row.
    connect(m_cardItem, &QAction::toggled, this, [this](bool checked) {
        if (m_grid->DataChanged())
            m_grid->Update();
        m_card->OnVisibilityChange(checked);
    });
    add(view, "Восстановить вид", [this] {
        if (!mdlGrid::ConfirmResetGridLayout())
            return;
        // The stored layout goes first and the reload second, so InitData sets the grid up without
        // it. Declining the question leaves both as they were.
        mdlGrid::ResetGridLayout(*m_grid, QString::number(oDocId));
        InitData(false);
    });
}

// Gives null for an unknown caption. InitServiceMenu uses the result without a test, so the
// captions there must match those in buildMenus letter for letter.
QAction *ChoiceDocForm::serviceAction(const QString &caption) const
{
    return m_actions.value(caption);
}

void ChoiceDocForm::sortByCurrentColumn(bool ascending)
{
    if (m_loaded)
        mdlGrid::SortGrid(ascending, this, m_data, *m_grid, QString::number(oDocId), false);
}

// Makes the grid together with its helper and its unbound-column fetcher, and replaces all three
// when a grid exists already. The helper and the fetcher are bound to one grid, so they are never
// carried over to the next.
void ChoiceDocForm::makeGrid()
{
    // The old grid lets go of the data and leaves the splitter at once, so that index 0 is free
    // for the new one. It is destroyed through deleteLater because the call may come from one of
    // its own signals, with its code still on the stack.
    if (m_grid) {
        m_grid->setDataSource(nullptr);
        m_grid->hide();
        m_grid->setParent(nullptr);
        m_grid->deleteLater();
    }
    delete m_gridHelper;
    delete m_unbound;
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(s("tdbgChoice"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Index 0 puts the grid to the left of the card, which buildWindow added first; the stretch
    // factor and the collapse rule below address it by the same index.
    m_gridArea->insertWidget(0, m_grid);
    m_gridArea->setStretchFactor(0, 3);
    m_gridArea->setCollapsible(0, false); // the journal grid never shrinks to nothing
    m_gridHelper = new MainGridClass(this);
    m_gridHelper->Create(m_grid, this, &m_data);
    m_unbound = new clsUnboundColumnFetch(this);
    m_unbound->setGridControl(m_grid);
    // The fetcher gets a clone and not the journal's own recordset, so that reading other rows for
    // unbound columns need not move the current record. Without an open journal the clone stays as
    // it was passed in.
    connect(m_unbound, &clsUnboundColumnFetch::FetchGridRecordsetClone, this, [this](std::shared_ptr<Recordset> &clone) {
        if (m_data.recordset)
            clone = m_data.recordset->clone();
    });
    connectGrid();
}

// Most grid events go to the helper, which handles them by general rules; the form takes those
// that concern the journal itself. It must run once for each new grid, since the connections end
// with the old grid and helper.
void ChoiceDocForm::connectGrid()
{
    MainGridClass *helper = m_gridHelper;
    TDBGrid *g = m_grid;
    // The helper asks through reference parameters each time it needs the database or the query,
    // so it gets the current m_db and m_sql even after the journal has been switched. Such answers
    // need direct connections within one thread.
    connect(helper, &MainGridClass::GetActualDatabase, this, [this](Database *&db) { db = m_db.get(); });
    connect(helper, &MainGridClass::GetActualDataRecordSource, this, [this](QString &source) { source = m_sql; });
    connect(g, &TDBGrid::Click, helper, &MainGridClass::OnClick);
    connect(g, &TDBGrid::MouseDown, helper, &MainGridClass::OnMouseDown);
    connect(g, &TDBGrid::KeyDown, helper, &MainGridClass::OnKeyDown);
    // The key is passed by reference so that the validation can change it before the grid uses it.
    connect(g, &TDBGrid::KeyPress, helper, [helper](int &key) { helper->OnKeyPressValidate(key); });
    connect(g, &TDBGrid::BeforeColEdit, helper, &MainGridClass::OnBeforeColEdit);
    connect(g, &TDBGrid::BeforeUpdate, helper, &MainGridClass::OnBeforeUpdateValidate);
    connect(g, &TDBGrid::Error, helper, &MainGridClass::OnErrorHandle);
    connect(g, &TDBGrid::BeforeColUpdate, this, &ChoiceDocForm::onBeforeColUpdate);
    // The helper handles the event first, so the counter is refreshed from the state it leaves
    // behind. RowColChange below keeps the same order for the indicators.
    connect(g, &TDBGrid::PostEvent, this, [this, helper](int id) {
        helper->OnPostEvent(id);
        refreshRecordCounter();
    });
    connect(g, &TDBGrid::RowColChange, this, [this, helper](int lastRow, int lastCol) {
        helper->OnRowColChange(lastRow, lastCol);
        refreshIndicators();
    });
    // Scroll areas report the click in viewport coordinates, so it is the viewport, not the grid,
    // that must map the point to the screen.
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint &at) { m_serviceMenu->exec(g->viewport()->mapToGlobal(at)); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { onCellButton(index.column()); });
}

// Turns PurposeOfSelection into captions, enabled buttons and visible strips, so the purpose,
// IsGTD and nTypeArcDoc must be set beforehand. The switch fills the record t and the code after
// it applies that record, which keeps the defaults in one place for a purpose that changes little.
void ChoiceDocForm::InitTools()
{
    struct Tools
    {
        QString caption = QStringLiteral("Открыть документ");
        QString main = QStringLiteral("Открыть");
        bool selectAll = false;
        bool status = false;
        // Positions in m_strips: 1 template status, 2 journal selector, 3 letter filters. By
        // default the selector and the letter filters are hidden; strip 0 with the main buttons
        // stays visible even if listed.
        QList<int> hidden {2, 3};
    } t;
    switch (PurposeOfSelection) {
    case PurposeWriteDisk:
        t.caption = s("Записать на диск"), t.main = s("Записать"), t.selectAll = true;
        break;
    case PurposeReadDisk:
        t.caption = IsGTD ? s("Конвертировать из файлов ДТ") : s("Прочитать с диска");
        t.main = s("Прочитать"), t.selectAll = true;
        break;
    case PurposeFromVrkDecl: t.caption = s("Конвертировать из Кварнис (ДТ)"), t.main = s("Прочитать"); break;
    case PurposeFromVrkTransit: t.caption = s("Конвертировать из Кварнис (ВТТ)"), t.main = s("Прочитать"); break;
    case PurposeFromVrkTir: t.caption = s("Конвертировать из Кварнис (TIR)"), t.main = s("Прочитать"); break;
    // A sample must suit the document in the main window. If that is a TIR carnet, family 1, the
    // selector shows and the code further down enables just the radios of family 1; if it has no
    // family, strip 2 is hidden as well.
    case PurposeSample:
        t.caption = s("Выбор образца для создания нового документа"), t.main = s("Создать"), t.status = true;
        t.hidden = {3};
        if (selectorFamily(Utilities::MainFormDocId()) < 0)
            t.hidden << 2;
        break;
    // The one purpose that shows strip 3. Its check boxes are filled here, before the strip is
    // made visible.
    case PurposeFromLetter:
        t.caption = s("Конвертировать из письма"), t.main = s("Прочитать"), t.hidden = {1, 2};
        initLetterFilters();
        break;
    case PurposeReadExternal:
        t.caption = s("Прочитать из внешнего архива"), t.main = s("Прочитать"), t.selectAll = true, t.hidden = {1, 3};
        break;
    case PurposeWriteExternal:
        t.caption = s("Записать во внешний архив"), t.main = s("Записать"), t.selectAll = true, t.hidden = {3};
        break;
    case PurposeChooseReceivers: t.caption = s("Выбрать"), t.main = s("Выбрать"), t.selectAll = true; break;
    case PurposeFromSmgs:
    case PurposeFromCmr:
    case PurposeFromAirWaybill:
        t.caption = s("Конвертировать из ") + (PurposeOfSelection == PurposeFromSmgs ? s("железнодорожной накладной (СМГС)")
                                               : PurposeOfSelection == PurposeFromCmr ? s("автомобильной накладной (CMR)")
                                                                                      : s("авианакладной"));
        t.main = s("Прочитать"), t.hidden = {1, 2, 3};
        break;
    case PurposeFromTrain:
        t.caption = s("Конвертировать из передаточной ведомости"), t.main = s("Прочитать"), t.hidden = {1, 2, 3};
        break;
    default: // opening, and the TIR carnet at destination
        t.status = true, t.selectAll = true;
        if (PurposeOfSelection == PurposeOpen)
            t.hidden = {3};
        break;
    }
    setWindowTitle(t.caption);
    m_cmdChoice->setText(t.main);
    m_cmdSelectAll->setEnabled(t.selectAll);
    m_cmdDelete->setEnabled(deletionAllowed());
    m_cmdStatus->setVisible(t.status);
    m_chkOnlyTemplates->setVisible(PurposeOfSelection == PurposeSample);
    {
        // With signals on, setChecked would run onOnlyTemplatesToggled as if the user had clicked.
        const QSignalBlocker quiet(m_chkOnlyTemplates);
        m_chkOnlyTemplates->setChecked(gOnlyTemplates);
    }
    // Hidden strips count too, so the minimum height is the same whatever the purpose hides. 1000
    // twips, at 1440 to the inch, come to about 67 pixels at 96 dpi.
    int stripsHeight = m_lblRecCount->sizeHint().height();
    for (int i = 0; i < m_strips.size(); ++i) {
        m_strips[i]->setVisible(i == 0 || !t.hidden.contains(i));
        stripsHeight += m_strips[i]->sizeHint().height();
    }
    setMinimumHeight(stripsHeight + Twips::toPixels(1000)); // the grid area keeps some room

    if (PurposeOfSelection == PurposeSample && !t.hidden.contains(2)) {
        const int family = selectorFamily(Utilities::MainFormDocId());
        for (auto it = m_journalOptions.cbegin(); it != m_journalOptions.cend(); ++it)
            it.value()->setEnabled(selectorFamily(it.key()) == family);
    }
    InitServiceMenu();
}

// The letter filters start from the letter settings of the workplace.
void ChoiceDocForm::initLetterFilters()
{
    // Both blockers must stand before setChecked, or each box would fire its toggled handler while
    // its value is merely being read in. A value missing from the registry counts as off.
    const QString key = mdlRegistry::GetProgramKeyPath(s("MAIN\\LETTER"));
    const QSignalBlocker trains(m_chkTrainFilter);
    const QSignalBlocker unprocessed(m_chkUnprocessedLetters);
    m_chkTrainFilter->setChecked(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, s("Фильтр по натурному листу"), false));
    m_chkUnprocessedLetters->setChecked(
        Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, s("Показывать только необработанные письма"), false));
}

// "Поезд №" and the train of this workplace's natur list while the letters are filtered by it.
void ChoiceDocForm::showLetterTrain()
{
    QString train;
    // The query runs only with the filter on and a database open; otherwise train stays empty and
    // the label is cleared, so no old train number is left standing.
    if (m_chkTrainFilter->isChecked() && m_data.database) {
        auto rs = Recordset::open(*m_data.database, s("SELECT TRAIN FROM NATUR_LIST WHERE WorkPlace = ?"),
                                  Recordset::Snapshot, {AppDatabases::workPlace()});
        if (rs && rs->hasCurrent())
            train = rs->value(0).toString().trimmed();
        PendingError::clear(); // a transport database without the natur list shows no train
    }
    m_lblTrain->setText(train.isEmpty() ? QString() : s("Поезд №") + train);
}

// Which searches the purpose offers. The external archive's notice is kept up
// to date for the journals of transit declarations opened or written there
// while the main window follows the external archive.
void ChoiceDocForm::InitServiceMenu()
{
    const bool letters = PurposeOfSelection == PurposeFromLetter;
    // Decides both the menu item and the notice. With the journal of all declarations opened and
    // gSyncExternalArc off, the item is enabled but the query behind the notice is not run.
    const bool archiveJournal = (PurposeOfSelection == PurposeOpen || PurposeOfSelection == PurposeWriteExternal)
                                && (IsTransitDeclarationKind(nTypeArcDoc) || nTypeArcDoc == gcDeclAllTD);
    serviceAction(s("Поиск по номерам трансп. средств и накладных"))->setEnabled(letters);
    serviceAction(s("Поиск по данным о поезде"))->setEnabled(letters);
    QAction *wagons = serviceAction(s("Поиск по номеру вагона"));
    wagons->setVisible(PurposeOfSelection == PurposeFromTrain);
    serviceAction(s("Показать документы, не записанные во внешний архив"))
        ->setEnabled(archiveJournal);
    // Hidden first, so a notice from an earlier journal does not remain when the conditions no
    // longer hold.
    m_lblExtArc->hide();
    if (archiveJournal && gSyncExternalArc)
        m_lblExtArc->setVisible(ShowDocsNotInExtArc(true));
}

namespace {

// The numbers the archive's query of documents missing from the external archive gives
// for the period (its last day whole) and the workplaces, quoted for a filter.
QStringList notInExternalArchive(Database &db, const QDate &from, const QDate &to, const QStringList &workPlaces)
{
    // The SQL is a query stored in the archive database and fetched by name. It takes three values
    // in this order: start, end and one workplace, which is why it is run again for each
    // workplace.
    const QString query = db.querySql(QStringLiteral("Не сброшенные во внешний архив QENPRIM"));
    QStringList numbers;
    for (const QString &wp : workPlaces) {
        std::unique_ptr<Recordset> rows;
        // The end is set to 23:59:59 because a bare date means midnight: for 5 to 7 March, a
        // document of 7 March at 18:00 would otherwise fall outside.
        const QVariantList values {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(23, 59, 59)), wp};
        // Without the stored query, or when opening fails, the loop stops and the numbers found
        // for earlier workplaces are returned.
        if (query.isEmpty()
            || !zavUtilitiesDB::OpenRecordsetSafe(db, rows, query, QString(), false, Recordset::Snapshot, true, values)
            || !rows)
            break;
        for (; !rows->isEOF(); rows->moveNext())
            numbers << zavUtilitiesDB::QuoteSqlText(rows->value(0).toString());
    }
    PendingError::clear(); // a failing look-up shows nothing missing, without a message
    return numbers;
}

} // namespace

bool ChoiceDocForm::ShowDocsNotInExtArc(bool Silent)
{
    if (!m_db)
        return false;
    const QDate today = Clock::today();
    // The quiet question looks from 1 January of this year to today and at this workplace alone,
    // so it opens no dialog and touches neither grid nor journal. On 3 January it covers three
    // days.
    if (Silent)
        return !notInExternalArchive(*m_db, QDate(today.year(), 1, 1), today, {AppDatabases::workPlace()}).isEmpty();
    ChooseDatesForm dates(this);
    dates.ArchiveDb = m_db.get();
    dates.ShowModal();
    if (!dates.OK)
        return false;
    QStringList workPlaces {dates.WP};
    if (dates.WP == QLatin1String("*")) { // every workplace the dialog offers
        workPlaces.clear();
        for (int i = 0; i < dates.cmbWP->count(); ++i)
            workPlaces << dates.cmbWP->itemText(i);
    }
    const QStringList numbers = notInExternalArchive(*m_db, dates.DateFrom, dates.DateTo, workPlaces);
    if (numbers.isEmpty()) {
        MsgBox(s("Нет данных, удовлетворяющих выбранному фильтру"), MessageSeam::Information);
        return false;
    }
    Recordset *journal = m_data.recordset.get();
    if (!journal)
        return false;
    // The filter takes effect in the recordset opened from this one, not in this one. It is
    // cleared straight after, so the journal is unchanged if opening fails. The numbers arrive
    // already quoted, so they are joined as they are.
    journal->setFilter(s("ND IN (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')'));
    std::unique_ptr<Recordset> shown = journal->openFiltered();
    journal->setFilter(QString());
    if (!shown) {
        PendingError::clear();
        return false;
    }
    // The grid is detached before the exchange because the assignment gives up the recordset it
    // was showing. After it, the pointer journal must not be used.
    m_grid->setDataSource(nullptr);
    m_data.recordset = std::move(shown);
    m_grid->setDataSource(&m_data);
    SetVisible(0);
    return true;
}
