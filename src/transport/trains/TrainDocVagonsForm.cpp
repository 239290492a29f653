/*
 * Lists the wagons of the chosen train or, while a wagon filter is set, the matching wagons of all
 * trains. InitData is the centre: listSql turns the check boxes into a statement, openList runs
 * it, then the remembered filters, the current wagon and the grid layout are put back. A move in
 * the grid leads to currentRowChanged, which refreshes the status, the record counter and the
 * default button. m_loaded holds reloads and saving back until the constructor is done; unload
 * saves the settings once, whether ShowForm, closeEvent or the destructor gets there first.
 */
#include "transport/trains/TrainDocVagonsForm.h"

#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/grid/mdlGridSearch.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "shell/settings/ConfigClass.h"
#include "transport/trains/TrainFirms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString settingsKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\TRAINDOCVAGONS"));
}

// These seven texts are names of registry values, not captions. Reading and writing share them, so
// changing one loses the choice saved under it.
const QString kUnprocessed = QStringLiteral("Только необработанные записи");
const QString kPassed = QStringLiteral("Только пропущенные вагоны");
const QString kProcessed = QStringLiteral("Только обработанные записи");
const QString kNotEmpty = QStringLiteral("Только непорожние вагоны");
const QString kPerSample = QStringLiteral("Создавать по образцу ТД");
const QString kPerWagon = QStringLiteral("Создавать свою ТД на каждый вагон");
const QString kSampleNd = QStringLiteral("ND образца ТД");

// The columns of the list: field and caption.
const char *const kColumns[][2] = {
    {"TRAIN", "Поезд"},          {"TRAIN_D", "Дата поезда"},       {"VAGON", "Вагон"},
    {"CONT", "Контейнер"},       {"VAGON_STATUS", "Статус"},       {"DKD_ID", "Номер ТД"},
    {"DKD_NO", "Рег. номер ТД"}, {"G33_2", "Код товара"},          {"G312", "Наименование груза"},
    {"G35", "Вес брутто"},       {"g311", "Мест"},                 {"G442", "Накладная"},
    {"ISEMPTY", "Порожний"},     {"SrcCountryName", "Страна отправления"},
    {"DstCountryName", "Страна назначения"},                       {"SENDERNAME", "Отправитель"},
    {"RECEIVERNAME", "Получатель"}, {"EXPEDITORNAME", "Экспедитор"}, {"TLG_NAME", "Телеграмма"},
    {"TLG_DATE", "Дата телеграммы"}, {"VAGON_STATUS_DETAILS", "Подробности статуса"}};

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Keeps Enter from pressing whichever button Qt would choose; currentRowChanged names the
    // default button instead.
    b->setAutoDefault(false);
    return b;
}

// Missing and null values both become an empty string, so callers need to test for emptiness only.
QString plain(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

void TrainDocVagonsForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<TrainDocVagonsForm>::install(std::move(answerer));
}

void TrainDocVagonsForm::ShowForm(QWidget *parent)
{
    TrainDocVagonsForm form(parent);
    // A form whose list did not load is never run; the destructor still goes through unload for
    // it.
    if (form.m_loadFailed)
        return;
    DialogSeam::Answerers<TrainDocVagonsForm>::run(form);
    // Called while the form is whole. A later call from the destructor finds m_unloaded set and
    // does nothing.
    form.unload();
}

// The texts for VAGON_STATUS. 0 and unknown codes share the default, and so does a null status,
// which toInt turns into 0.
QString TrainDocVagonsForm::StatusText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Пропущен");
    case 2: return QStringLiteral("Задержан");
    case 3: return QStringLiteral("Возвращен");
    case 4: return QStringLiteral("Чужой");
    default: return QStringLiteral("Не обработан");
    }
}

TrainDocVagonsForm::TrainDocVagonsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TrainDocVagonsForm"));
    setWindowTitle(QStringLiteral("Вагоны"));
    buildControls();
    // Must precede InitData, because listSql reads its conditions straight from the check boxes.
    readSettings();
    m_data.database = QENDeclarations::GetTranspDatabase();
    // Has to exist before InitData touches the grid: the RowColChange handler connected in
    // buildControls uses this pointer without testing it.
    m_gridClass = std::make_unique<MainGridClass>();
    m_gridClass->Create(m_grid, this, &m_data);
    // Create was given no database, so the helper gets the database and the statement through
    // these two signals. Both handlers look the value up at the time of the question, so a reload
    // with another statement needs no new wiring.
    connect(m_gridClass.get(), &MainGridClass::GetActualDatabase, this,
            [this](Database *&db) { db = QENDeclarations::GetTranspDatabase(); });
    connect(m_gridClass.get(), &MainGridClass::GetActualDataRecordSource, this,
            [this](QString &source) { source = m_data.recordSource; });
    m_loadFailed = !InitData(false);
    m_sampleNd = clsRegistry().GetValueAsString(HKEY_CURRENT_USER, settingsKey(), kSampleNd, QString());
    {
        // With signals on, ticking the box would run samplePerCreate, which can change m_sampleNd
        // or show a message while the form is still being built.
        const QSignalBlocker quietSample(m_perSample);
        const QSignalBlocker quietWagon(m_perWagon);
        // The box is ticked only when a sample number was saved with it. The option for one
        // declaration per wagon, in contrast, is on when the registry has no value.
        m_perSample->setChecked(!m_sampleNd.isEmpty()
                                && clsRegistry().GetValueAsBoolean(HKEY_CURRENT_USER, settingsKey(), kPerSample, false));
        m_perWagon->setChecked(clsRegistry().GetValueAsBoolean(HKEY_CURRENT_USER, settingsKey(), kPerWagon, true));
    }
    // A number saved without the tick is dropped, so an unticked box goes with an empty
    // m_sampleNd. styleCell relies on this: it marks sample rows by the number alone.
    if (!m_perSample->isChecked())
        m_sampleNd.clear();
    colourSampleBox();
    mdlFormUtilities::RestoreFormPlacement(this, mdlFormUtilities::GridSettingsRegistryPath(objectName(), QStringLiteral("Вагоны")));
    // From here on toggling a filter box reloads the list and unload is allowed to save. The call
    // that follows also corrects the counter, which InitData left at record 1 because m_loaded was
    // still false.
    m_loaded = true;
    currentRowChanged();
}

TrainDocVagonsForm::~TrainDocVagonsForm()
{
    // Comes first because unload still needs the helper, the check boxes and the grid. The grid is
    // detached last: as a child widget it outlives m_data and must not keep pointing at it.
    unload();
    m_gridClass.reset();
    m_grid->setDataSource(nullptr);
}

void TrainDocVagonsForm::buildControls()
{
    m_menuBar = new QMenuBar(this);
    // The menu handlers reach the grid through this when they are triggered, so the menus can be
    // built before the grid exists.
    buildMenus(m_menuBar);

    m_params = new QWidget(this);
    m_params->setObjectName(QStringLiteral("pctParams"));
    m_onlyUnprocessed = checkBox(m_params, "chkVagonFilter_0", QStringLiteral("необработанные"));
    m_onlyPassed = checkBox(m_params, "chkVagonFilter_1", QStringLiteral("пропущенные"));
    m_onlyProcessed = checkBox(m_params, "chkOnlyProcessedRecords", QStringLiteral("с номером ТД"));
    m_onlyNotEmpty = checkBox(m_params, "chkOnlyNotEmptyVagons", QStringLiteral("непорожние"));
    auto *statusLabel = new QLabel(QStringLiteral("Статус вагона/контейнера:"), m_params);
    m_status = new QLabel(m_params);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_changeStatus = button(m_params, "cmdChangeStatus", QStringLiteral("..."));
    m_statusDetails = new QLabel(m_params);
    m_statusDetails->setObjectName(QStringLiteral("lblStatusDetails"));
    auto *params = new QHBoxLayout(m_params);
    params->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(m_onlyUnprocessed), static_cast<QWidget *>(m_onlyPassed),
                       static_cast<QWidget *>(m_onlyProcessed), static_cast<QWidget *>(m_onlyNotEmpty),
                       static_cast<QWidget *>(statusLabel), static_cast<QWidget *>(m_status),
                       static_cast<QWidget *>(m_changeStatus), static_cast<QWidget *>(m_statusDetails)})
        params->addWidget(w);
    params->addStretch(1);

    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("GridVagons"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    // The table gives the field and the caption of each column in order, TRAIN being 0 and VAGON
    // 2. Other code finds columns by field through columnOf, so the order can change freely.
    for (const auto &column : kColumns)
        m_grid->addColumn(QLatin1String(column[0]), QString::fromUtf8(column[1]));
    // The model asks styleCell for the colours of a cell; when m_sampleNd changes, colourSampleBox
    // has to call restyle for the rows to follow.
    m_grid->recordModel()->setCellStyle(
        [this](int row, int column, QColor &back, QColor &fore) { styleCell(row, column, back, fore); });

    m_total = new QWidget(this);
    m_total->setObjectName(QStringLiteral("picTotal"));
    m_recCount = new QLabel(m_total);
    m_recCount->setObjectName(QStringLiteral("lblRecCount"));
    auto *total = new QHBoxLayout(m_total);
    total->setContentsMargins(0, 0, 0, 0);
    total->addWidget(m_recCount, 1);

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("picButtons"));
    m_selectAll = button(m_buttons, "cmdSelectAll", QStringLiteral("Выделить все"));
    m_perSample = checkBox(m_buttons, "chkCreatePerSample", QStringLiteral("Создавать ТД по образцу на один груз"));
    // Without this the background colour that colourSampleBox puts into the palette would not be
    // painted.
    m_perSample->setAutoFillBackground(true);
    m_perWagon = checkBox(m_buttons, "chkCreateOneDeclPerOneVag",
                          QStringLiteral("Создавать свою ТД на каждый вагон из выделенных"));
    m_createDoc = button(m_buttons, "cmdCreateDoc", QStringLiteral("Создать ТД"));
    m_openDoc = button(m_buttons, "cmdOpenDoc", QStringLiteral("Открыть ТД"));
    m_writeDoc = button(m_buttons, "cmdWriteDoc", QStringLiteral("Записать ТД"));
    m_close = button(m_buttons, "cmdCancel", QStringLiteral("Закрыть"));
    auto *options = new QVBoxLayout;
    options->addWidget(m_perSample);
    options->addWidget(m_perWagon);
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_selectAll);
    buttons->addLayout(options, 1);
    for (QPushButton *b : {m_createDoc, m_openDoc, m_writeDoc, m_close})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_params);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_total);
    layout->addWidget(m_buttons);
    resize(1000, 600);
    // Comes last, because connecting needs the finished widgets.
    connectControls();
}

void TrainDocVagonsForm::buildMenus(QMenuBar *bar)
{
    QAction *train = bar->addAction(QStringLiteral("Поезд"));
    train->setObjectName(QStringLiteral("mnuChooseTrain"));
    connect(train, &QAction::triggered, this, &TrainDocVagonsForm::mnuChooseTrain_Click);
    m_service = bar->addMenu(QStringLiteral("Сервис"));
    m_service->setObjectName(QStringLiteral("mnuService"));
    const auto add = [this](QMenu *menu, const char *name, const QString &text, std::function<void()> slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(slot));
        return a;
    };
    add(m_service, "mnuSearch", QStringLiteral("Поиск"), [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, false); });
    add(m_service, "mnuFilter", QStringLiteral("Фильтр"), [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, true); });
    add(m_service, "mnuVagonFilter", QStringLiteral("Фильтр по вагону (все поезда)"), [this] { mnuVagonFilter_Click(); });
    // Kept in a member because showColumnsForFilter shows this entry only while a wagon filter is
    // set.
    m_openTrainFromFilter = add(m_service, "mnuOpenTrainFromFilter", QStringLiteral("Открыть список вагонов по выбранному поезду"),
                                [this] { mnuOpenTrainFromFilter_Click(); });
    add(m_service, "mnuCancelFilter", QStringLiteral("Снять фильтр"), [this] { mnuCancelFilter_Click(); });
    QMenu *sort = m_service->addMenu(QStringLiteral("Сортировка"));
    add(sort, "mnuSortAsc", QStringLiteral("По возрастанию"),
        [this] { mdlGrid::SortGrid(true, this, m_data, *m_grid, QString(), false); });
    add(sort, "mnuSortDesc", QStringLiteral("По убыванию"),
        [this] { mdlGrid::SortGrid(false, this, m_data, *m_grid, QString(), false); });
}

void TrainDocVagonsForm::connectControls()
{
    // Toggles made while the constructor runs must not load the list; afterwards each one reloads
    // it with the layout, filters and current wagon kept.
    const auto reload = [this] {
        if (m_loaded)
            InitData(true);
    };
    // The two status filters exclude each other.
    connect(m_onlyUnprocessed, &QCheckBox::toggled, this, [this, reload](bool on) {
        if (on && m_onlyPassed->isChecked()) {
            // Unticking the other box silently leaves a single reload, the one below, and that one
            // sees both boxes in their final state.
            const QSignalBlocker quiet(m_onlyPassed);
            m_onlyPassed->setChecked(false);
        }
        reload();
    });
    connect(m_onlyPassed, &QCheckBox::toggled, this, [this, reload](bool on) {
        if (on && m_onlyUnprocessed->isChecked()) {
            const QSignalBlocker quiet(m_onlyUnprocessed);
            m_onlyUnprocessed->setChecked(false);
        }
        reload();
    });
    connect(m_onlyProcessed, &QCheckBox::toggled, this, reload);
    connect(m_onlyNotEmpty, &QCheckBox::toggled, this, reload);
    connect(m_perSample, &QCheckBox::toggled, this, &TrainDocVagonsForm::samplePerCreate);
    connect(m_changeStatus, &QPushButton::clicked, this, &TrainDocVagonsForm::cmdChangeStatus_Click);
    connect(m_selectAll, &QPushButton::clicked, this, &TrainDocVagonsForm::cmdSelectAll_Click);
    connect(m_createDoc, &QPushButton::clicked, this, &TrainDocVagonsForm::cmdCreateDoc_Click);
    connect(m_openDoc, &QPushButton::clicked, this, &TrainDocVagonsForm::cmdOpenDoc_Click);
    connect(m_writeDoc, &QPushButton::clicked, this, &TrainDocVagonsForm::cmdWriteDoc_Click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // The helper handles the move first; then the status line, buttons and counter are brought up
    // to the new row.
    connect(m_grid, &TDBGrid::RowColChange, this, [this](int lastRow, int lastCol) {
        m_gridClass->OnRowColChange(lastRow, lastCol);
        currentRowChanged();
    });
    connect(m_grid, &TDBGrid::Click, this, [this] { m_gridClass->OnClick(); });
    connect(m_grid, &TDBGrid::PostEvent, this, [this](int id) { m_gridClass->OnPostEvent(id); });
    connect(m_grid, &TDBGrid::KeyPress, this, [this](int &key) { mdlGrid::ExtendMarkOnSpace(key, *m_grid, m_data); });
    connect(m_grid, &TDBGrid::KeyDown, this, [this](int &key, int &shift) {
        if (key == 115) { // F4
            // Setting key, a reference, to 0 marks the key as used, and the return keeps the
            // general key handling from seeing it.
            key = 0;
            EditCurrentColumn();
            return;
        }
        mdlGrid::HandleGridKeyDown(key, shift, *m_grid, m_data);
    });
    connect(m_grid, &TDBGrid::MouseDown, this, [this](int buttons, int shift, int x, int y) {
        m_gridClass->OnMouseDown(buttons, shift, x, y);
        // Opens the menu for button code 2 unless bit 0 of shift is set. The column under the
        // pointer becomes current first, since find, filter and sort are passed the grid without a
        // column; columnAt gives -1 beside the columns, and then the current one stays.
        if (buttons == 2 && (shift & 1) == 0) {
            const int column = m_grid->columnAt(x);
            if (column >= 0)
                m_grid->setCol(column);
            m_service->popup(m_grid->viewport()->mapToGlobal(QPoint(x, y)));
        }
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { m_grid->setCol(column); });
}

// --- the list ---

QString TrainDocVagonsForm::listSql(QVariantList &values) const
{
    // Without a database or firm table the firms name is empty: the join on f is left out below,
    // while NameColumn still supplies the expression for EXPEDITORNAME.
    Database *transp = QENDeclarations::GetTranspDatabase();
    const QString firms = transp ? TrainFirms::RusFirmTable(*transp) : QString();
    QString sql = QStringLiteral(
                      "SELECT TRAINS.TRAIN, TRAINS.TRAIN_D, TRAINS.DOC_N, TRAINS.DOC_TYPE, "
                      "(TRAINS_VAG.VAGON_STATUS <> 0 AND (TRAINS_VAG.VAGON_STATUS IS NOT NULL)) AS PROCESSED, TRAINS_VAG.*, ")
        + TrainFirms::NameColumn(firms, QStringLiteral("f"))
        + QStringLiteral(" AS EXPEDITORNAME, TRAINS_CONF_OF_PAYMENT.DOC_NO AS TLG_NAME, TRAINS_CONF_OF_PAYMENT.[DATE] AS TLG_DATE "
                         "FROM TRAINS INNER JOIN TRAINS_VAG ON TRAINS.DOC_ID = TRAINS_VAG.DOC_ID ");
    if (!firms.isEmpty())
        sql += QStringLiteral("LEFT JOIN ") + firms + QStringLiteral(" AS f ON f.RusFirmID = TRAINS_VAG.EXPEDITORID ");
    // LEFT JOIN keeps wagons without a telegram. WHERE is followed by exactly one of the two
    // conditions below, so the optional ones can all begin with AND.
    sql += QStringLiteral("LEFT JOIN TRAINS_CONF_OF_PAYMENT ON TRAINS_CONF_OF_PAYMENT.DOC_ID = TRAINS_VAG.TLG_ID WHERE ");
    if (!m_wagonFilter.isEmpty()) {
        // The typed number is a bound value: its own wildcard characters stand for themselves.
        sql += QStringLiteral("UCASE(TRAINS_VAG.VAGON) LIKE ?");
        // The asterisks match the text anywhere in the number, and upper case on both sides makes
        // case irrelevant: 12ab is bound as *12AB* and finds 0012AB7. This branch sets no train,
        // so the wagons of all trains are searched.
        values << QStringLiteral("*") + mdlGrid::EscapeLikeText(m_wagonFilter.toUpper()) + QStringLiteral("*");
    } else {
        sql += QStringLiteral("TRAINS.DOC_ID = ?");
        // Each branch adds one question mark and one value; a further placeholder must add its
        // value at the same place in the order.
        values << ConfigClass::TrainDocId();
    }
    // Null counts as status 0 here, just as StatusText shows it. The two boxes exclude each other,
    // so at most one of these conditions is added.
    if (m_onlyUnprocessed->isChecked())
        sql += QStringLiteral(" AND (TRAINS_VAG.VAGON_STATUS = 0 OR (TRAINS_VAG.VAGON_STATUS IS NULL))");
    else if (m_onlyPassed->isChecked())
        sql += QStringLiteral(" AND (TRAINS_VAG.VAGON_STATUS = 1)");
    if (m_onlyProcessed->isChecked())
        sql += QStringLiteral(" AND NOT (TRAINS_VAG.DKD_ID = '' OR (TRAINS_VAG.DKD_ID IS NULL))");
    // A wagon whose ISEMPTY is null passes as not empty.
    if (m_onlyNotEmpty->isChecked())
        sql += QStringLiteral(" AND (NOT TRAINS_VAG.ISEMPTY OR (TRAINS_VAG.ISEMPTY IS NULL))");
    return sql + QStringLiteral(" ORDER BY TRAINS_VAG.ID");
}

bool TrainDocVagonsForm::openList(const QString &sql, const QVariantList &values)
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    m_data.database = transp;
    if (!transp)
        return false;
    // Opened into a local first, so m_data keeps its present recordset until the new one is ready;
    // giving up after an error leaves the grid attached as it was.
    std::unique_ptr<Recordset> rs;
    while (!(rs = Recordset::open(*transp, sql, Recordset::Snapshot, values)) || !rs->isOpen()) {
        const int answer = ErrorHandle::HandleDbError(QStringLiteral("InitData"));
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
    // The order matters: the grid lets go, the old recordset is destroyed by the move, the marks
    // that belonged to its rows are cleared, and only then is the grid attached to the new one.
    m_grid->setDataSource(nullptr);
    m_data.recordset = std::move(rs);
    m_grid->clearSelBookmarks();
    m_grid->setDataSource(&m_data);
    return true;
}

// With PreserveView the filters, layout and current wagon survive the reload; without it, and with
// no wagon filter, the list starts afresh. False means that the list could not be opened.
bool TrainDocVagonsForm::InitData(bool PreserveView)
{
    // Saved before anything changes, because RestoreGridLayout further down runs on each load and
    // would otherwise undo what the user has set since the last save.
    if (PreserveView)
        mdlGrid::SaveGridLayout(*m_grid);
    zavUtilities::BusyCursorGuard busy;
    // The id has to be read now: openList replaces the recordset, and a position in the old one
    // says nothing about the new one.
    qint32 current = m_data.recordset && m_data.recordset->hasCurrent() ? currentId() : 0;
    QVariantList values;
    const QString sql = listSql(values);
    m_data.recordSource = sql;
    const bool opened = openList(sql, values);
    if (opened && PreserveView) {
        // The new recordset knows nothing of the filters, so each remembered one is applied again
        // in the order given, one narrowing the result of the other. The grid is then attached
        // anew to the changed data control.
        for (const QString &criteria : std::as_const(m_filters))
            zavUtilitiesDB::FilterDataControl(m_data, criteria);
        m_grid->setDataSource(&m_data);
    } else if (!PreserveView && m_wagonFilter.isEmpty()) {
        // A fresh list forgets the old filters. With no current wagon, as on opening the form, the
        // one remembered by unload is looked for instead: current 0 and a saved id of 57 lead to
        // goToWagon(57).
        m_filters.clear();
        if (current == 0)
            current = ConfigClass::TrainVagonId();
    }
    PendingError::clear();
    if (opened && current > 0)
        goToWagon(current);
    showColumnsForFilter();
    mdlGrid::RestoreGridLayout(*m_grid);
    if (!opened) {
        setWindowTitle(QStringLiteral("Вагоны - Поезд не выбран"));
        m_recordCount = 0;
        showRecordCount(true);
        return false;
    }
    showCaption();
    // Counted after the filters, so the total matches the rows shown.
    m_recordCount = m_data.recordset->recordCount();
    showRecordCount(true);
    // showRecordCount(true) has just written record 1; once the form is loaded, this call replaces
    // it with the true position after goToWagon.
    currentRowChanged();
    return true;
}

// Looks through the rows by position and reads them with valueAt, so the cursor moves only when
// the wagon is found. If a filter has removed it, the result is false and the current row stays.
bool TrainDocVagonsForm::goToWagon(qint32 id)
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen())
        return false;
    const int index = rs->fieldIndex(QStringLiteral("ID"));
    for (int position = 0; position < rs->recordCount(); ++position) {
        if (rs->valueAt(position, index).toInt() == id) {
            rs->setAbsolutePosition(position);
            // The move was made in the recordset, so the grid has to be told to follow.
            m_grid->followRecordset();
            return true;
        }
    }
    return false;
}

// In the list of one train the number and date repeat in each row, so both columns are hidden;
// under a wagon filter they tell the trains apart.
void TrainDocVagonsForm::showColumnsForFilter()
{
    const bool filtered = !m_wagonFilter.isEmpty();
    for (const char *field : {"TRAIN", "TRAIN_D"})
        m_grid->Columns(columnOf(QLatin1String(field))).setVisible(filtered);
    // The current column is set to one that is visible in the mode chosen, TRAIN with the filter
    // and VAGON without.
    m_grid->setCol(columnOf(filtered ? QStringLiteral("TRAIN") : QStringLiteral("VAGON")));
    m_openTrainFromFilter->setVisible(filtered);
}

void TrainDocVagonsForm::showCaption()
{
    // Under a wagon filter the rows can come from several trains, so the title names the filter
    // and not a train.
    if (!m_wagonFilter.isEmpty()) {
        setWindowTitle(QStringLiteral("Фильтр по вагону №") + m_wagonFilter);
        return;
    }
    QString train, date, number;
    Recordset *rs = m_data.recordset.get();
    if (rs && rs->hasCurrent()) {
        train = currentText(QStringLiteral("TRAIN"));
        date = DateUtilities::FormatDateText(rs->value(QStringLiteral("TRAIN_D")), true);
        number = currentText(QStringLiteral("DOC_N"));
    } else if (Database *transp = QENDeclarations::GetTranspDatabase()) {
        // Reached when the list has no current row, for example because the filters removed all
        // wagons. The title still needs the train, so it is read directly by the chosen DOC_ID,
        // and an error in doing so leaves the three parts empty.
        const auto head = Recordset::open(*transp, QStringLiteral("SELECT TRAIN, TRAIN_D, DOC_N FROM TRAINS WHERE DOC_ID = ?"),
                                          Recordset::Snapshot, {ConfigClass::TrainDocId()});
        if (head && head->hasCurrent()) {
            train = plain(head->value(0));
            date = head->value(1).isNull() ? QString() : DateUtilities::FormatDateText(head->value(1), true);
            number = plain(head->value(2));
        }
        PendingError::clear();
    }
    setWindowTitle(QStringLiteral("Вагоны - Поезд №") + train + QStringLiteral(" от ") + date + QStringLiteral(" по №") + number);
}

void TrainDocVagonsForm::showRecordCount(bool reloaded)
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen()) {
        m_recCount->setText(QStringLiteral("Таблица не содержит записей"));
        return;
    }
    // The position counts from 0 and the user from 1, so position 4 is shown as record 5. After a
    // reload, or without a current row, the text starts at 1.
    const int position = reloaded || !rs->hasCurrent() ? 1 : rs->absolutePosition() + 1;
    m_recCount->setText(QStringLiteral("Запись %1 : Всего %2").arg(position).arg(m_recordCount));
}

// Brings all that depends on the current row up to date. With no row the texts are emptied and
// neither button is the default.
void TrainDocVagonsForm::currentRowChanged()
{
    Recordset *rs = m_data.recordset.get();
    const bool any = rs && rs->isOpen() && rs->hasCurrent();
    m_status->setText(any ? StatusText(rs->value(QStringLiteral("VAGON_STATUS")).toInt()) : QString());
    m_statusDetails->setText(any ? currentText(QStringLiteral("VAGON_STATUS_DETAILS")) : QString());
    // A wagon that already has a declaration makes opening it the default button, one without
    // makes creating it the default; blanks in DKD_ID count as none.
    const bool hasDeclaration = any && !currentText(QStringLiteral("DKD_ID")).isEmpty();
    m_openDoc->setDefault(hasDeclaration);
    m_createDoc->setDefault(any && !hasDeclaration);
    if (any && m_loaded)
        showRecordCount(false);
}

// Adds to the filters kept so far, so they work together; InitData(true) applies them again after
// a reload. An empty text adds nothing and clears nothing.
void TrainDocVagonsForm::SetFilterCriteria(const QString &sFilterCriteria)
{
    if (!sFilterCriteria.isEmpty())
        m_filters << sFilterCriteria;
}

// The recordset has changed without InitData, so the cached total is taken again before the
// counter is shown.
void TrainDocVagonsForm::OnFilterChange()
{
    Recordset *rs = m_data.recordset.get();
    m_recordCount = rs && rs->isOpen() ? rs->recordCount() : 0;
    showRecordCount(true);
    currentRowChanged();
}

// Ignores case, since the field names are spelled in mixed case. The result is -1 for a field
// without a column, so callers must ask for fields listed in kColumns.
int TrainDocVagonsForm::columnOf(const QString &field) const
{
    for (int i = 0; i < m_grid->ColumnCount(); ++i)
        if (m_grid->Columns(i).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// 0 stands for no current wagon; InitData and unload act only on ids above 0.
qint32 TrainDocVagonsForm::currentId() const
{
    Recordset *rs = m_data.recordset.get();
    return rs && rs->hasCurrent() ? rs->value(QStringLiteral("ID")).toInt() : 0;
}

// Trimmed, so a field of blanks counts as empty; a field the recordset lacks gives the same
// result.
QString TrainDocVagonsForm::currentText(const QString &field) const
{
    Recordset *rs = m_data.recordset.get();
    return rs && rs->hasCurrent() && rs->hasField(field) ? plain(rs->value(field)).trimmed() : QString();
}

// --- colours ---

void TrainDocVagonsForm::styleCell(int row, int column, QColor &back, QColor &fore) const
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen())
        return;
    // Reads by row number and leaves the cursor alone, because painting a cell must not change the
    // current wagon.
    const auto at = [&](const char *field) { return plain(rs->valueAt(row, rs->fieldIndex(QLatin1String(field)))).trimmed(); };
    QColor rowBack(255, 255, 255);
    // A row turns pale yellow when neither country code is 643; a single match is enough to keep
    // it white.
    if (at("SrcCountry") != QLatin1String("643") && at("DstCountry") != QLatin1String("643"))
        rowBack = QColor(255, 255, 192);
    // Inverting blue marks the rows of the sample declaration whatever colour they had: white goes
    // from 255 to 0 and becomes full yellow, pale yellow goes from 192 to 63 and stays a little
    // lighter.
    if (!m_sampleNd.isEmpty() && at("DKD_ID") == m_sampleNd)
        rowBack.setBlue(255 - rowBack.blue());
    // A white row leaves back untouched, so the colour the grid came with remains.
    if (rowBack != QColor(255, 255, 255))
        back = rowBack;
    if (m_grid->Columns(column).DataField() != QLatin1String("VAGON_STATUS"))
        return;
    // Runs after the row colour and replaces it in this one column. Codes 2 and 3 share red; 0 and
    // unknown codes keep the colour of the row.
    switch (at("VAGON_STATUS").toInt()) {
    case 1:
        back = QColor(0, 0, 255);
        fore = Qt::white;
        break;
    case 2:
    case 3:
        back = QColor(255, 0, 0);
        fore = Qt::white;
        break;
    case 4:
        back = QColor(255, 255, 0);
        fore = Qt::black;
        break;
    default:
        break;
    }
}

void TrainDocVagonsForm::colourSampleBox()
{
    QPalette palette = m_perSample->palette();
    // Yellow like the sample rows in the list, so the box and the rows it refers to go together.
    // Unticked, it returns to the application's button colour.
    palette.setColor(QPalette::Window, m_perSample->isChecked() ? QColor(255, 255, 0) : QPalette().color(QPalette::Button));
    m_perSample->setPalette(palette);
    // The sample number may have changed as well, and the row colours depend on it.
    m_grid->recordModel()->restyle();
}

// Ticking takes the declaration number of the current wagon as the sample, and moving to other
// rows later does not change it. To choose another sample the box is unticked, which clears the
// number, and ticked again on the wagon wanted.
void TrainDocVagonsForm::samplePerCreate(bool ticked)
{
    if (ticked && m_sampleNd.isEmpty()) {
        const QString nd = currentText(QStringLiteral("DKD_ID"));
        if (nd.isEmpty()) {
            MsgBox(QStringLiteral("Нет образца: для вагона не заполнен номер транзитной декларации."), MessageSeam::Exclamation);
            // Unticking here would otherwise raise toggled and enter this method a second time.
            const QSignalBlocker quiet(m_perSample);
            m_perSample->setChecked(false);
        } else {
            m_sampleNd = nd;
        }
    } else if (!ticked) {
        m_sampleNd.clear();
    }
    colourSampleBox();
}

// --- settings and closing ---

void TrainDocVagonsForm::readSettings()
{
    clsRegistry r;
    const QString key = settingsKey();
    for (auto [box, name] : {std::pair {m_onlyUnprocessed, kUnprocessed}, std::pair {m_onlyPassed, kPassed},
                             std::pair {m_onlyProcessed, kProcessed}, std::pair {m_onlyNotEmpty, kNotEmpty}}) {
        // Each box is set silently, so the handlers that exclude one another do not interfere
        // while the saved states are being read.
        const QSignalBlocker quiet(box);
        box->setChecked(r.GetValueAsBoolean(HKEY_CURRENT_USER, key, name, false));
    }
    // If both were saved as ticked, the unprocessed filter wins, the same order as in listSql. The
    // signal is not blocked here, but m_loaded is still false, so no list is loaded.
    if (m_onlyUnprocessed->isChecked() && m_onlyPassed->isChecked())
        m_onlyPassed->setChecked(false);
}

// Writes all filter boxes and both creation options. The sample number is written even when empty,
// so an old one does not come back at the next start.
void TrainDocVagonsForm::writeSettings()
{
    clsRegistry r;
    const QString key = settingsKey();
    r.PutBoolean(HKEY_CURRENT_USER, key, kUnprocessed, m_onlyUnprocessed->isChecked());
    r.PutBoolean(HKEY_CURRENT_USER, key, kPassed, m_onlyPassed->isChecked());
    r.PutBoolean(HKEY_CURRENT_USER, key, kProcessed, m_onlyProcessed->isChecked());
    r.PutBoolean(HKEY_CURRENT_USER, key, kNotEmpty, m_onlyNotEmpty->isChecked());
    r.PutBoolean(HKEY_CURRENT_USER, key, kPerSample, m_perSample->isChecked());
    r.PutBoolean(HKEY_CURRENT_USER, key, kPerWagon, m_perWagon->isChecked());
    r.PutString(HKEY_CURRENT_USER, key, kSampleNd, m_sampleNd);
}

void TrainDocVagonsForm::unload()
{
    // Nothing is saved before the constructor has finished, or half-read settings would be written
    // back; after the first run the flag stops a repeat.
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    writeSettings();
    if (m_gridClass)
        m_gridClass->UpdateRecord();
    PendingError::clear();
    mdlGrid::SaveGridLayout(*m_grid);
    mdlFormUtilities::SaveFormPlacement(this, mdlFormUtilities::GridSettingsRegistryPath(objectName(), QStringLiteral("Вагоны")));
    // A list without a current wagon gives 0 and leaves the remembered id alone, so the next
    // opening can still return to the last wagon.
    const qint32 id = currentId();
    if (id > 0)
        ConfigClass::TrainVagonId(id);
}

void TrainDocVagonsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loadFailed) {
        // Queued, because the dialog is still in the middle of being shown; the rejection runs
        // once control is back in the event loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    currentRowChanged();
}

void TrainDocVagonsForm::closeEvent(QCloseEvent *event)
{
    // Saved before the base class handles the event, while the window and its placement are still
    // in place.
    unload();
    QDialog::closeEvent(event);
}
