/*
 * Picks a train from the TRAINS table and turns its wagons into this workplace's rows in
 * NATUR_LIST, where a stored query then writes letter names. The upper grid reads m_dataTrains,
 * filled by RefreshTrainList from the parity and date options; the lower one reads m_dataVagons,
 * filled by RefreshNaturList. SelectTrain joins the two: it takes DOC_ID from the current train,
 * has fillList rewrite the rows in the database and reloads the lower grid from there. The rows
 * stay in the database after the dialog closes, so they are its result.
 */
#include "transport/trains/NaturListForm.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Decodes the literal as UTF-8, which the Cyrillic captions and query names need; QLatin1String is
// kept for the ASCII names.
QString s(const char *text) { return QString::fromUtf8(text); }

// Written into FILENAME for each wagon before the search, so it is also what the user sees for a
// wagon without a letter.
const QString kNotFound = s("НЕ НАЙДЕНО");

// Asked for on each use instead of being cached; the refresh, select and clear methods test the
// result for null.
Database *transp()
{
    return QENDeclarations::GetTranspDatabase();
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip = QString())
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // one of these, for example the one that clears the list.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void NaturListForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<NaturListForm>::install(std::move(answerer));
}

// The form lives on the stack for the length of the call and no result is returned; what a caller
// can use afterwards is the content of NATUR_LIST.
void NaturListForm::ShowModal(QWidget *parent)
{
    NaturListForm form(parent);
    DialogSeam::Answerers<NaturListForm>::run(form);
}

NaturListForm::NaturListForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(s("NaturListForm"));
    setWindowTitle(s("Поиск писем по данным о поезде"));
    buildControls();
    m_trainsClass = std::make_unique<MainGridClass>();
    m_vagonsClass = std::make_unique<MainGridClass>();
    {
        // Both lists are loaded before the signals are connected, so nothing done while building
        // the form can start a second load.
        zavUtilities::BusyCursorGuard busy;
        RefreshTrainList();
        RefreshNaturList();
    }
    m_trainsClass->Create(GridTrains, this, &m_dataTrains, transp());
    m_vagonsClass->Create(GridVagons, this, &m_dataVagons, transp());
    connectControls();
}

NaturListForm::~NaturListForm()
{
    // The helpers were given pointers to the grids and data controls, so they go first. The grids
    // are child widgets, deleted by the base class after the members m_dataTrains and m_dataVagons
    // are gone, so they must let go of both here.
    m_trainsClass.reset();
    m_vagonsClass.reset();
    GridTrains->setDataSource(nullptr);
    GridVagons->setDataSource(nullptr);
}

void NaturListForm::buildControls()
{
    auto *numbers = new QGroupBox(s("Номера поездов"), this);
    auto *numbersRow = new QHBoxLayout(numbers);
    // The index is what trainCondition goes by: 0 adds no condition, 1 asks for even and 2 for odd
    // numbers. A caption moved to another place would change its meaning.
    const char *captions[] = {"Все", "Четные", "Нечетные"};
    for (int i = 0; i < 3; ++i) {
        TrainNums[i] = new QRadioButton(s(captions[i]), numbers);
        TrainNums[i]->setObjectName(QStringLiteral("TrainNums_%1").arg(i));
        numbersRow->addWidget(TrainNums[i]);
    }
    // Ticked before the constructor first calls RefreshTrainList, so the form opens with trains of
    // both parities.
    TrainNums[0]->setChecked(true);
    auto *dates = new QGroupBox(s("Даты поездов"), this);
    auto *datesRow = new QHBoxLayout(dates);
    chkLastDateTrains = new QCheckBox(s("Только текущие сутки"), dates);
    chkLastDateTrains->setObjectName(s("chkLastDateTrains"));
    datesRow->addWidget(chkLastDateTrains);

    cmdSelectTrain = button(this, "cmdSelectTrain", s("↓"), s("Выбрать поезд"));
    cmdSearch = button(this, "cmdSearch", s("?"), s("Поиск"));
    cmdFilter = button(this, "cmdFilter", s("Ф"), s("Фильтр"));
    cmdCancelFilter = button(this, "cmdCancelFilter", s("×"), s("Снять фильтр"));
    cmdSort[0] = button(this, "cmdSort_0", s("▲"), s("Сортировка по возрастанию"));
    cmdSort[1] = button(this, "cmdSort_1", s("▼"), s("Сортировка по убыванию"));
    DropDown = new QCheckBox(s("Результаты поиска"), this);
    DropDown->setObjectName(s("DropDown"));

    auto *top = new QHBoxLayout;
    top->addWidget(numbers);
    top->addWidget(dates);
    for (QPushButton *b : {cmdSelectTrain, cmdSearch, cmdFilter, cmdCancelFilter, cmdSort[0], cmdSort[1]})
        top->addWidget(b);
    top->addStretch();
    top->addWidget(DropDown);

    m_trainsFrame = new QGroupBox(s("Поезда"), this);
    auto *trains = new QVBoxLayout(m_trainsFrame);
    GridTrains = new TDBGrid(m_trainsFrame);
    GridTrains->setObjectName(s("GridTrains"));
    // DOC_ID is selected by RefreshTrainList but gets no column: SelectTrain reads it from the
    // recordset, not from the grid.
    for (const auto &[field, caption] : {std::pair {"TRAIN", "Поезд"}, {"TRAIN_D", "Дата"}, {"DOC_N", "Ведомость"},
                                         {"ST_FROM_N", "Станция отправления"}, {"ST_TO_N", "Станция назначения"}})
        GridTrains->addColumn(QLatin1String(field), s(caption));
    trains->addWidget(GridTrains);

    lblVagons = new QLabel(this);
    lblVagons->setObjectName(s("lblVagons"));
    GridVagons = new TDBGrid(this);
    GridVagons->setObjectName(s("GridVagons"));
    for (const auto &[field, caption] : {std::pair {"VAGON", "Вагон"}, {"SMGS", "Накладная"}, {"FILENAME", "Письмо"}})
        GridVagons->addColumn(QLatin1String(field), s(caption));
    // Both grids are for viewing only; their rows come from snapshots and change through SQL
    // statements followed by a reload.
    for (TDBGrid *grid : {GridTrains, GridVagons}) {
        grid->setAllowAddNew(false);
        grid->setAllowDelete(false);
        grid->setAllowUpdate(false);
    }

    cmdFindLetters = button(this, "cmdFindLetters", s("ОК"));
    cmdCancel = button(this, "cmdCancel", s("Отмена"));
    cmdClear = button(this, "cmdClear", s("Очистить"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdClear);
    bottom->addStretch();
    bottom->addWidget(cmdFindLetters);
    bottom->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_trainsFrame, 1);
    layout->addWidget(lblVagons);
    layout->addWidget(GridVagons, 1);
    layout->addLayout(bottom);
    resize(760, 560);
}

void NaturListForm::connectControls()
{
    // The clicked signal is not raised by setChecked, so code that sets an option has to call
    // RefreshTrainList itself.
    for (QRadioButton *option : TrainNums)
        connect(option, &QRadioButton::clicked, this, [this] { RefreshTrainList(); });
    connect(chkLastDateTrains, &QCheckBox::clicked, this, [this] { RefreshTrainList(); });
    // Dropping a filter means running the query again, which builds a new recordset from the
    // parity and date options alone.
    connect(cmdCancelFilter, &QPushButton::clicked, this, [this] { RefreshTrainList(); });
    connect(cmdSelectTrain, &QPushButton::clicked, this, [this] { SelectTrain(); });
    // OK rewrites the list once more from the current train, so a train picked earlier with
    // cmdSelectTrain no longer counts if the user has since moved to another.
    connect(cmdFindLetters, &QPushButton::clicked, this, [this] {
        SelectTrain();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClear, &QPushButton::clicked, this, [this] { ClearList(); });
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { mdlGrid::ShowColumnFindFilter(this, *GridTrains, &m_dataTrains, false); });
    connect(cmdFilter, &QPushButton::clicked, this,
            [this] { mdlGrid::ShowColumnFindFilter(this, *GridTrains, &m_dataTrains, true); });
    // Button 0 sorts ascending, button 1 descending. The index is captured by value because the
    // loop variable is gone when the click comes.
    for (int i = 0; i < 2; ++i)
        connect(cmdSort[i], &QPushButton::clicked, this,
                [this, i] { mdlGrid::SortGrid(i == 0, this, m_dataTrains, *GridTrains, windowTitle(), false); });
    connect(DropDown, &QCheckBox::toggled, this, [this](bool ticked) { dropDownChanged(ticked); });
}

// The parity of the train numbers and the day, as the options ask.
QString NaturListForm::trainCondition() const
{
    // Parity and day are independent and joined by AND; with neither set the result is empty and
    // the caller leaves WHERE out. Train 4711 gives 4711 Mod 2 = 1 and passes the odd option, 4712
    // gives 0 and passes the even one.
    QStringList conditions;
    if (TrainNums[1]->isChecked())
        conditions << s("([TRAIN] Mod 2)=0");
    else if (TrainNums[2]->isChecked())
        conditions << s("([TRAIN] Mod 2)=1");
    if (chkLastDateTrains->isChecked()) {
        // A half-open range: on 5 March it runs from 5 March up to but not including 6 March, so a
        // train stored with the time 23:40 still counts. The day is read once, so both bounds
        // agree even around midnight.
        const QDate today = Clock::today();
        conditions << s("(TRAIN_D>=") + zavUtilitiesDB::FormatSqlDate(today) + s(" AND TRAIN_D<")
                + zavUtilitiesDB::FormatSqlDate(today.addDays(1)) + QLatin1Char(')');
    }
    return conditions.join(s(" AND "));
}

void NaturListForm::RefreshTrainList()
{
    zavUtilities::BusyCursorGuard busy;
    const QString condition = trainCondition();
    const QString sql = s("SELECT DOC_ID, TRAIN, TRAIN_D, DOC_N, ST_FROM_N, ST_TO_N FROM TRAINS")
        + (condition.isEmpty() ? QString() : s(" WHERE ") + condition) + s(" ORDER BY TRAIN_D DESC, DOC_ID DESC");
    m_dataTrains.database = transp();
    m_dataTrains.recordSource = sql;
    m_dataTrains.recordset = m_dataTrains.database ? Recordset::open(*m_dataTrains.database, sql, Recordset::Snapshot)
                                                   : nullptr;
    // No database, a failed open and a closed recordset end the same way: the data control is left
    // without a recordset, and SelectTrain then answers that there are no trains.
    if (!m_dataTrains.recordset || !m_dataTrains.recordset->isOpen()) {
        m_dataTrains.recordset.reset();
        PendingError::clear();
    }
    GridTrains->setDataSource(&m_dataTrains);
}

void NaturListForm::RefreshNaturList()
{
    m_dataVagons.database = transp();
    m_dataVagons.recordSource = s("SELECT * FROM NATUR_LIST WHERE WORKPLACE = ? ORDER BY ID");
    m_dataVagons.recordset = m_dataVagons.database
        ? Recordset::open(*m_dataVagons.database, m_dataVagons.recordSource, Recordset::Snapshot, {AppDatabases::workPlace()})
        : nullptr;
    // The caption takes its number from the first row. fillList puts the wagons of a single train
    // under a workplace, so one row is enough.
    QString train;
    if (m_dataVagons.recordset && m_dataVagons.recordset->isOpen() && m_dataVagons.recordset->hasCurrent())
        train = m_dataVagons.recordset->value(s("TRAIN")).toString();
    else
        PendingError::clear();
    GridVagons->setDataSource(&m_dataVagons);
    lblVagons->setText(m_dataVagons.recordset && m_dataVagons.recordset->hasCurrent()
                           ? s("Данные по поезду №") + train
                           : s("Нет данных о поезде"));
}

// The train's wagons replace this workplace's list: the empty ones are left out
// (a wagon whose emptiness is not known counts as loaded), each starts as not
// found, and the stored query writes the letter found for it.
bool NaturListForm::fillList(Database &db, const QVariant &trainId)
{
    const QString wp = AppDatabases::workPlace();
    // Limited to this workplace, because the table also holds the lists of others. From here on a
    // failing statement ends the method, so no step works on a list that the step before did not
    // prepare.
    if (!zavUtilitiesDB::ExecuteSqlSafe(db, s("DELETE * FROM NATUR_LIST WHERE WORKPLACE = ?1"), s("cmdFromArc_Click"), {wp}))
        return false;
    // ?1 is the workplace and ?2 the train's DOC_ID. Nz turns a null ISEMPTY into False, and NOT
    // False lets the wagon in; since True is left out, the ISEMPTY copied to NATUR_LIST is False
    // in each row. G442 arrives as SMGS, the field of the waybill column in the lower grid.
    if (!zavUtilitiesDB::ExecuteSqlSafe(
            db,
            s("INSERT INTO NATUR_LIST (WORKPLACE, TRAIN, VAGON, ISEMPTY, SMGS) "
              "SELECT ?1, TRAINS.TRAIN, TRAINS_VAG.VAGON, Nz(TRAINS_VAG.ISEMPTY, False), TRAINS_VAG.G442 "
              "FROM TRAINS INNER JOIN TRAINS_VAG ON TRAINS.DOC_ID = TRAINS_VAG.DOC_ID "
              "WHERE TRAINS.DOC_ID = ?2 AND NOT Nz(TRAINS_VAG.ISEMPTY, False) ORDER BY TRAINS_VAG.ID"),
            s("cmdSelectTrain_Click"), {wp, trainId}))
        return false;
    // Has to come before the stored query: run after it, this would overwrite the names just
    // found.
    if (!zavUtilitiesDB::ExecuteSqlSafe(db, s("UPDATE NATUR_LIST SET FILENAME = ?1 WHERE WorkPlace = ?2"), s("FindLetters"),
                                        {kNotFound, wp}))
        return false;
    return zavUtilitiesDB::ExecuteQueryDef(db, s("Имена писем в натурный лист_New"), s("FindLetters"), {wp});
}

bool NaturListForm::SelectTrain()
{
    Recordset *trains = m_dataTrains.recordset.get();
    // Returns before anything is touched, so the existing list survives when there is no train to
    // replace it with.
    if (!trains || trains->isEmpty()) {
        MsgBox(s("Нет данных о поездах."), MessageSeam::Exclamation);
        return false;
    }
    // From here the stored list is being replaced and Cancel could not bring the old one back, so
    // the button is switched off. Nothing in the form switches it on again.
    cmdCancel->setEnabled(false);
    // A cursor that ran off either end has no row to read DOC_ID from, so it is put on the nearest
    // one. The recordset was found not empty above, so that row exists.
    if (trains->isEOF())
        trains->moveLast();
    else if (trains->isBOF())
        trains->moveFirst();
    Database *db = transp();
    {
        zavUtilities::BusyCursorGuard busy;
        if (db)
            fillList(*db, trains->value(s("DOC_ID")));
        // An error from fillList ends here. The list is reloaded in either case, so the grid shows
        // what the table holds now.
        PendingError::clear();
        RefreshNaturList();
    }
    // True means that there was a database to work on, not that each statement of fillList ran.
    return db != nullptr;
}

// Deletes the rows of this workplace alone. Without a database the delete is skipped and the
// refresh leaves the lower grid without a recordset.
void NaturListForm::ClearList()
{
    zavUtilities::BusyCursorGuard busy;
    if (Database *db = transp())
        zavUtilitiesDB::ExecuteSqlSafe(*db, s("DELETE * FROM NATUR_LIST WHERE WORKPLACE = ?1"), s("cmdClear_Click"),
                                       {AppDatabases::workPlace()});
    PendingError::clear();
    RefreshNaturList();
}

// "Результаты поиска": the list takes the place of the trains, whose tools rest meanwhile.
void NaturListForm::dropDownChanged(bool ticked)
{
    // The train is selected before its grid is hidden, so the list that takes its place belongs to
    // the train that was current. Unticking brings the trains back without running SelectTrain.
    if (ticked)
        SelectTrain();
    m_trainsFrame->setVisible(!ticked);
    // These five work on the train grid, which is hidden while the box is ticked. cmdSelectTrain
    // is not among them and stays usable.
    for (QPushButton *b : {cmdSearch, cmdFilter, cmdCancelFilter, cmdSort[0], cmdSort[1]})
        b->setEnabled(!ticked);
}
