/*
 * Shows the firms directory as a grid with a record card beside it, lets the user edit, filter,
 * sort and delete rows, and hands the chosen row back as named values. MainMode picks one of three
 * tables; LoadData() builds the SQL for it, opens the recordset, rebuilds the grid when the table
 * has changed and moves to the row that matches the caller's values. Callers set the input members
 * first, then call ShowModal(), then read OK and Response. Grid, card and search share m_data, so
 * a pending edit is committed before its recordset is replaced. IsLoaded and m_loading keep
 * control handlers from starting a second load during the first.
 */
#include "reference/firms/NewFirmForm.h"

#include "reference/classifiers/mdlClassificatorCommon.h"

#include "reference/classifiers/ClfCardControl.h"
#include "reference/currency/CurrencyDb.h"
#include "reference/firms/mdlFirmsService.h"

#include "documents/kinds/UtilitiesKinds.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsGridSearch.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridFocus.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

using zavUtilitiesDB::QuoteSqlText;

namespace {

Database *firmsDb()
{
    return CurrencyDb::firms();
}

// What differs between the three tables. The columns text becomes the SELECT list and so also the
// set and order of grid columns. The hidden text starts and ends with a comma, and a field is
// looked up in it with commas on both sides, so that INN does not match inside FirmINN.
struct KindInfo
{
    const char *caption;
    const char *table;
    const char *key;
    const char *columns;
    const char *hidden;
    const char *order;
};

const KindInfo &kindInfo(int kind)
{
    // The index is MainMode and also the number of the radio button. Individuals has no OKPO or
    // KPP of its own in this list; constants take their place under the same names, so code that
    // reads those fields works for each kind. WorkingID is hidden but must stay selected for the
    // first two kinds, because the role boxes of the card read and write it.
    static const KindInfo kinds[] = {
        {"Российские предприятия", "RusFirm", "RusFirmId",
         "Name, Adress, [Index], Region, City, Street, Phone, OKPO, INN, Code, SOATO, ITN, OGRN, OKATO, KPP, "
         "TransprLicenseNo, TransprLicenseDate, RailStationCode, RailCode, WorkingID, RusFirmId",
         ",WorkingID,RusFirmId,", " ORDER BY NAME"},
        {"Иностранные предприятия", "InoFirm", "InoFirmCode",
         "Name, Adress, CountryCode, Country, [Index], Region, City, Street, OKPO, INN, FirmINN, RailStationCode, "
         "RailCode, WorkingID, InoFirmCode",
         ",WorkingID,InoFirmCode,OKPO,INN,", " ORDER BY Name "},
        {"Физические лица", "Individuals", "Counter",
         "'00000001' AS OKPO, NAME, ADDRESS, [Index], Region, City, Street, INN, CODE, SOATO, OKATO, OGRN, "
         "'' AS KPP, DocCode, DocName, PassportSeries, PassportNumber, DocOrg, DocDate, Counter",
         ",OKPO,KPP,Counter,", " ORDER BY NAME"},
    };
    // An index outside 0 to 2 falls back to the Russian firms instead of reading past the array.
    return kinds[kind >= 0 && kind <= 2 ? kind : 0];
}

// The role filters of the Russian firms, in the order they are tried.
struct RoleFilter
{
    // A bit of the caller's ModeOptions, not of WorkingID. The two scales differ: option 16 asks
    // for principals, whose bit in WorkingID is 4.
    quint8 option;
    int bit; // 0: the broker condition
    const char *caption;
};

// The order matters when the caller sets several options. With ModeOptions 36 (32 + 4) carriers
// are tried, and forwarders are not reached even if the table has no carrier.
const RoleFilter kRoleFilters[] = {
    {2, 0, "Только таможенные брокеры"}, {4, 2, "Только перевозчики"},  {16, 4, "Только доверители"},
    {32, 8, "Только экспедиторы"},       {64, 16, "Только отправители"}, {128, 32, "Только получатели"},
};

// WorkingID holds several roles at once, so the bit is masked and not compared: a row with 6
// passes for carrier (2) as well as for principal (4).
QString bitCondition(int bit)
{
    return QStringLiteral("((WorkingID BAnd %1) <> 0)").arg(bit);
}

// A firm counts as a broker by a filled BrokerCode or by role bit 1, so rows with a code but no
// role mark are found too. The outer brackets keep the OR together if another condition is added.
QString brokerCondition()
{
    return QStringLiteral("((") + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("BrokerCode"), false)
        + QStringLiteral(") OR ") + bitCondition(1) + QStringLiteral(") ");
}

const char *const kOldIndividuals = "Физические Лица";

// The caller must pass text already in lower case, and the words must be lower case as well;
// nothing is converted here. A word may match anywhere, also inside a longer word.
bool containsAny(const QString &lower, const QStringList &words)
{
    for (const QString &w : words)
        if (lower.contains(w))
            return true;
    return false;
}

// A region that names a kind of its own (a republic, a krai, a federal city) gets no " обл.".
bool regionNamesKind(const QString &region)
{
    // Stems are used so that inflected and shortened forms match: "обл" covers both "обл." and
    // "область". "Тверская" matches none of them and later gets " обл.".
    static const QStringList kinds = {QStringLiteral("обл"),  QStringLiteral("край"), QStringLiteral("респ"),
                                      QStringLiteral("г."),   QStringLiteral("автономн")};
    const QString lower = region.toLower();
    if (containsAny(lower, kinds))
        return true;
    // The two letters are compared as a whole word and in capitals. As a lower-case substring they
    // could turn up inside an ordinary name and suppress the suffix there.
    for (const QString &word : region.split(QRegularExpression(QStringLiteral("[\\s.,]+")), Qt::SkipEmptyParts))
        if (word == QStringLiteral("АО"))
            return true;
    return false;
}

QString countryName(const QString &code)
{
    // A code of two characters is taken as the letter code, whatever else as the numeric one, so
    // this works before and after buildResponse() has turned 643 into letters.
    const QString sql = code.size() == 2 ? QStringLiteral("SELECT KRNAIM FROM OKSMT WHERE ABC2 = ?")
                                         : QStringLiteral("SELECT KRNAIM FROM OKSMT WHERE KOD = ?");
    const QVariant name = CurrencyDb::scalar(CurrencyDb::reference(), sql, {code});
    // A failed look-up is treated like an unknown country: the error is dropped and the name stays
    // empty, so that a later error message does not report it.
    PendingError::clear();
    return name.isValid() ? name.toString().trimmed() : QString();
}

QString countryAbc2(const QString &code)
{
    const QVariant abc2 =
        CurrencyDb::scalar(CurrencyDb::reference(), QStringLiteral("SELECT ABC2 FROM OKSMT WHERE KOD = ?"), {code});
    PendingError::clear();
    return abc2.isValid() ? abc2.toString().trimmed() : QString();
}

// Tells the numeric country code from the letter code. Leading zeros count, so "040" passes, while
// "40" and an empty text do not.
bool threeDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{3}$"));
    return digits.match(text).hasMatch();
}

// Line breaks must become blanks before blanks are collapsed; the other way round, a break next to
// a blank would leave two blanks in the result.
QString oneLine(const QString &text)
{
    return StringUtilities::CollapseBlanks(StringUtilities::LineBreaksToBlanks(text, false), false).trimmed();
}

} // namespace

// The answerer is installed for the class and not for one form, and ShowModal() runs each form
// through the same seam.
void NewFirmForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<NewFirmForm>::install(std::move(answerer));
}

NewFirmForm::NewFirmForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewFirmForm"));
    buildControls();
}

// The order counts. unloadWindow() still needs the grid and its recordset to commit and to save
// the layout; then the helper bound to the grid goes, and last the grid lets go of m_data, which
// is a member and dies before the child widgets do.
NewFirmForm::~NewFirmForm()
{
    unloadWindow();
    m_gridClass.reset();
    if (m_grid)
        m_grid->setDataSource(nullptr);
}

// A failed load has already shown its error, so the dialog is not run at all. unloadWindow() is
// called in both cases, and its own flag makes the later call from the destructor do nothing.
void NewFirmForm::ShowModal()
{
    Load();
    if (!m_loadFailed)
        DialogSeam::Answerers<NewFirmForm>::run(*this);
    unloadWindow();
}

QAction *NewFirmForm::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Creates what lasts as long as the form. The grid is not among it: newGrid() makes one for each
// kind, so the handlers here reach it through m_grid when they run and do not capture the pointer.
void NewFirmForm::buildControls()
{
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // whichever has the focus. Only OK is made the default below, and cmdEdit_Click() switches
        // that off during editing.
        b->setAutoDefault(false);
        return b;
    };
    m_picMainMode = new QWidget(this);
    m_picMainMode->setObjectName(QStringLiteral("picMainMode"));
    auto *kinds = new QHBoxLayout(m_picMainMode);
    kinds->setContentsMargins(0, 0, 0, 0);
    for (int kind = 0; kind < 3; ++kind) {
        auto *opt = new QRadioButton(QString::fromUtf8(kindInfo(kind).caption), m_picMainMode);
        opt->setObjectName(QStringLiteral("optRusIno_%1").arg(kind));
        // The clicked signal comes from the user alone. LoadData() ticks these buttons with
        // setChecked(), which does not emit it, so loading does not call SwitchKind() again.
        connect(opt, &QRadioButton::clicked, this, [this, kind] { SwitchKind(kind); });
        kinds->addWidget(opt);
        m_optRusIno << opt;
    }
    kinds->addStretch(1);

    m_gridHost = new QSplitter(Qt::Horizontal, this);
    m_gridHost->setObjectName(QStringLiteral("VertSplitter"));
    m_gridHost->setChildrenCollapsible(false);
    m_card = new ClfCardControl(m_gridHost);
    m_card->setObjectName(QStringLiteral("objCardVCE"));
    m_card->ControlName = QStringLiteral("objCardVCE");
    m_gridHost->addWidget(m_card);
    connect(m_card, &ClfCardControl::GridSaveRequest, this, [this] { commitRow(); });
    // The card and the menu item can both change the card's visibility. A request that agrees with
    // the menu state is ignored, which stops the two from answering each other.
    connect(m_card, &ClfCardControl::VisibilityChangeRequest, this, [this](bool visible) {
        if (visible != action(QStringLiteral("mnuViewInCardMode"))->isChecked())
            SetCardView(visible);
    });
    // The role boxes have no column of their own. The card asks for a field such as IsSender;
    // RoleBit() turns it into 16 and the answer is whether WorkingID has that bit. An unknown
    // field or a missing current row answers false.
    connect(m_card, &ClfCardControl::UnboundDataRequest, this, [this](QVariant &value, const QString &field) {
        const int bit = RoleBit(field);
        Recordset *rs = m_data.recordset.get();
        const bool usable = bit && rs && rs->isOpen() && rs->hasCurrent();
        value = usable && (workingId() & bit) != 0;
    });

    auto *countPanel = new QHBoxLayout;
    m_lblCount = new QLabel(this);
    m_lblCount->setObjectName(QStringLiteral("LabelCount"));
    m_lblFilter = new QLabel(QStringLiteral("ФИЛЬТР"), this);
    m_lblFilter->setObjectName(QStringLiteral("lblFilter"));
    m_lblFilter->hide();
    countPanel->addWidget(m_lblCount, 1);
    countPanel->addWidget(m_lblFilter);

    auto *filterPanel = new QHBoxLayout;
    m_modeFilter = new QCheckBox(QStringLiteral("Фильтр по входным параметрам"), this);
    m_modeFilter->setObjectName(QStringLiteral("chkModeDependentFilter"));
    connect(m_modeFilter, &QCheckBox::clicked, this, &NewFirmForm::ToggleModeFilter);
    m_lblINNName = new QLabel(QStringLiteral("ИНН"), this);
    m_lblINN = new QLabel(this);
    m_lblINN->setObjectName(QStringLiteral("lblINN"));
    m_lblOKPOName = new QLabel(QStringLiteral("ОКПО"), this);
    m_lblOKPO = new QLabel(this);
    m_lblOKPO->setObjectName(QStringLiteral("lblOKPO"));
    filterPanel->addWidget(m_modeFilter, 1);
    for (QLabel *l : {m_lblINNName, m_lblINN, m_lblOKPOName, m_lblOKPO})
        filterPanel->addWidget(l);

    m_menu = new QMenu(QStringLiteral("Сервис"), this);
    m_menu->setObjectName(QStringLiteral("mnuService"));
    // An empty slot means no connection to triggered. The card view item uses this, because it is
    // checkable and works through toggled instead, which also fires when code changes its state.
    const auto add = [this](const char *name, const QString &text, const std::function<void()> &slot) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (slot)
            connect(a, &QAction::triggered, this, [slot] { slot(); });
        return a;
    };
    add("mnuSearch", QStringLiteral("Поиск"), [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, false); })
        ->setShortcut(Qt::Key_F3);
    add("mnuFilter", QStringLiteral("Фильтр"), [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, true); });
    add("mnuCancelFilter", QStringLiteral("Снять фильтр"), [this] { CancelFilter(); });
    QMenu *sort = m_menu->addMenu(QStringLiteral("Сортировка"));
    // The layout is stored under the kind's number before the user can choose a sort order, so the
    // current widths and column order are on record when SortGrid() runs.
    connect(sort, &QMenu::aboutToShow, this, [this] { mdlGrid::SaveGridLayout(*m_grid, QString::number(MainMode)); });
    const auto sortBy = [this](bool ascending) {
        mdlGrid::SortGrid(ascending, this, m_data, *m_grid, QString::number(MainMode), false);
    };
    QAction *asc = sort->addAction(QStringLiteral("По возрастанию"));
    asc->setObjectName(QStringLiteral("mnuSortAsc"));
    connect(asc, &QAction::triggered, this, [sortBy] { sortBy(true); });
    QAction *desc = sort->addAction(QStringLiteral("По убыванию"));
    desc->setObjectName(QStringLiteral("mnuSortDesc"));
    connect(desc, &QAction::triggered, this, [sortBy] { sortBy(false); });
    m_menu->addSeparator();
    add("mnuEdit", QStringLiteral("Редактировать таблицу"), [this] { cmdEdit_Click(); })->setShortcut(Qt::Key_F5);
    add("mnuDelete", QStringLiteral("Удалить"), [this] { DeleteRows(); });
    add("mnuAccount", QStringLiteral("Список счетов"), [this] { ShowAccounts(); });
    m_menu->addSeparator();
    QAction *view = add("mnuViewInCardMode", QStringLiteral("Показывать карточку записи"), {});
    view->setCheckable(true);
    connect(view, &QAction::toggled, this, [this](bool on) { SetCardView(on); });
    add("mnuResetView", QStringLiteral("Восстановить вид"), [this] { ResetView(); });
    add("mnuClose", QStringLiteral("Закрыть"), [this] { cmdCancel_Click(); });
    // The menu is shown only on demand, so its actions are also added to the form. With the
    // shortcut context below, F3 and F5 then work whenever the focus is on the form or one of its
    // children.
    addActions(m_menu->actions());
    for (QAction *a : m_menu->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    m_cmdOK = button("cmdOK", QStringLiteral("OK"));
    m_cmdCancel = button("cmdCancel", QStringLiteral("Отмена"));
    m_cmdEdit = button("cmdEdit", QStringLiteral("Редактировать таблицу (F5)"));
    m_cmdDelete = button("cmdDelete", QStringLiteral("Удалить"));
    m_cmdAccount = button("cmdAccount", QStringLiteral("Список счетов"));
    m_cmdSearch = button("cmdSearch", QStringLiteral("Поиск (F3)"));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &NewFirmForm::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &NewFirmForm::cmdCancel_Click);
    connect(m_cmdEdit, &QPushButton::clicked, this, &NewFirmForm::cmdEdit_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &NewFirmForm::DeleteRows);
    connect(m_cmdAccount, &QPushButton::clicked, this, &NewFirmForm::ShowAccounts);
    connect(m_cmdSearch, &QPushButton::clicked, this,
            [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, false); });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_cmdDelete, m_cmdEdit, m_cmdAccount})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {m_cmdOK, m_cmdCancel, m_cmdSearch})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picMainMode);
    layout->addWidget(m_gridHost, 1);
    layout->addLayout(countPanel);
    layout->addLayout(filterPanel);
    layout->addLayout(buttons);
    resize(900, 560);
}

// Every kind has its own columns: a new kind gets a new grid.
void NewFirmForm::newGrid()
{
    // Whatever holds on to the old grid goes before the grid itself: the validation helper, the
    // search object, then the link to m_data. LoadData() creates the first two anew once the
    // recordset is open.
    m_gridClass.reset();
    delete m_search;
    m_search = nullptr;
    if (m_grid) {
        m_grid->setDataSource(nullptr);
        delete m_grid;
    }
    m_grid = new TDBGrid(m_gridHost);
    m_grid->setObjectName(QStringLiteral("GridFirms"));
    // A new grid starts read-only; cmdEdit_Click() is the way into editing. A switch of kind
    // during editing therefore ends up in a grid that cannot be changed until editing is turned on
    // again.
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    // The card is already in the splitter, so the grid must go in at position 0 to stand left of
    // it. With stretch factors 1 and 0 the grid takes the extra width when the window grows.
    m_gridHost->insertWidget(0, m_grid);
    m_gridHost->setStretchFactor(0, 1);
    m_gridHost->setStretchFactor(1, 0);
    m_card->setParentGrid(m_grid);
    m_card->setParentData(&m_data);
    connectGrid();
}

// Must run for each new grid, since its connections vanish with the old one. Key handlers get the
// key by reference and set it to 0 once they have dealt with it. m_gridClass is tested each time
// because it does not exist between newGrid() and the end of the load.
void NewFirmForm::connectGrid()
{
    connect(m_grid, &TDBGrid::KeyDown, this, [this](int &key, int &shift) {
        if (key == 0x73) { // F4: the classifier of the current column
            using namespace mdlClassificatorCommon;
            // The classifier may read values from the form at any time, but it may write back only
            // while the table is being edited.
            FindAndCallClassifOn(this, FocusedControlOf(this), ValuesFromForm | (m_grid->AllowUpdate() ? ReturnValues : 0),
                                 QStringLiteral(";;"));
            key = 0;
            return;
        }
        if (key == 0x78) { // F9
            FillComposedAddress();
            key = 0;
            return;
        }
        if (key == 0x0D && shift == 0) { // Enter: the next column while editing, else the choice
            // While a cell is being edited Enter moves on; in a read-only grid it chooses the row,
            // provided that OK is on offer. In the remaining cases, such as an editable grid with
            // no open cell, the key is left untouched for the grid.
            if (m_grid->AllowUpdate() && m_grid->EditActive())
                mdlGrid::MoveToNextEditableColumn(*m_grid, true);
            else if (!m_grid->AllowUpdate() && !m_cmdOK->isHidden() && m_cmdOK->isEnabled())
                cmdOK_Click();
            else
                return;
            key = 0;
            return;
        }
        // Without selected rows the key goes on to the grid helper, so Delete in a cell keeps its
        // meaning there.
        if (key == 0x2E && m_grid->SelBookmarksCount() > 0) { // Delete
            DeleteRows();
            key = 0;
            return;
        }
        if (m_gridClass)
            m_gridClass->OnKeyDown(key, shift);
    });
    connect(m_grid, &TDBGrid::KeyPress, this, [this](int &key) {
        if (m_gridClass && m_grid->AllowUpdate())
            m_gridClass->OnKeyPressValidate(key);
    });
    connect(m_grid, &TDBGrid::BeforeUpdate, this, [this](bool &cancel) {
        if (m_gridClass)
            m_gridClass->OnBeforeUpdateValidate(cancel);
    });
    connect(m_grid, &TDBGrid::BeforeColEdit, this, [this](int column, int &key, bool &cancel) {
        if (m_gridClass)
            m_gridClass->OnBeforeColEdit(column, key, cancel);
    });
    connect(m_grid, &TDBGrid::RowColChange, this, [this](int lastRow, int lastCol) {
        // Validation of the row just left comes first; then the counter and the card are brought
        // up to the new row.
        if (m_gridClass)
            m_gridClass->OnRowColChange(lastRow, lastCol);
        showCount();
        m_card->Refresh();
    });
    connect(m_grid, &TDBGrid::MouseDown, this, [this](int button, int shift, int, int) {
        if (button == 2 && shift == 0)
            m_menu->popup(QCursor::pos());
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        // isHidden() tells whether the button itself was hidden, which is how a view-only form
        // marks it. isVisible() would also be false while the form is not on screen.
        if (!m_cmdOK->isHidden() && m_cmdOK->isEnabled())
            cmdOK_Click();
    });
}

void NewFirmForm::Load()
{
    // The flags are reset here so that a form can be loaded again after unloadWindow(). IsLoaded
    // becomes true at the end even after a failed load, so the window's settings are still saved
    // on unloading.
    IsLoaded = false;
    m_loadFailed = false;
    m_unloaded = false;
    if (ModeDontGiveAChoice) {
        m_cmdOK->hide();
        m_cmdCancel->setText(QStringLiteral("Закрыть"));
    }
    // Bit 1 of ModeOptions ties the user to the kind the caller asked for. The bits from 2 upwards
    // are the role filters.
    m_picMainMode->setVisible((ModeOptions & 1) == 0);
    if (MainMode < 0 || MainMode > 2)
        MainMode = Russian;
    m_loadFailed = !LoadData();
    mdlFormUtilities::RestoreFormPlacement(this, placementKey());
    IsLoaded = true;
}

// The key contains MainMode, so each kind remembers its own window placement. Save under the old
// kind before MainMode changes, or the placement goes to the wrong kind.
QString NewFirmForm::placementKey() const
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("Grid\\") + objectName() + QStringLiteral("\\GridFirms\\")
                                          + QString::number(MainMode));
}

QString NewFirmForm::tableName() const
{
    return QString::fromUtf8(kindInfo(MainMode).table);
}

// Asks for a single row, as it matters only whether there is one. A missing database and a failing
// query both answer false, so a filter that cannot be evaluated is dropped and the full list is
// shown.
bool NewFirmForm::selectsRows(const QString &condition) const
{
    Database *db = firmsDb();
    if (!db)
        return false;
    auto rs = Recordset::open(*db, QStringLiteral("SELECT TOP 1 1 FROM ") + tableName() + QStringLiteral(" WHERE ")
                                       + condition,
                              Recordset::Snapshot);
    const bool found = rs && rs->isOpen() && !rs->isEmpty();
    PendingError::clear();
    return found;
}

// The first role filter the caller offers decides; one that selects nobody filters nothing.
QString NewFirmForm::roleFilter()
{
    for (const RoleFilter &f : kRoleFilters) {
        if ((ModeOptions & f.option) == 0)
            continue;
        // The broker entry has bit 0 in the table because its condition is more than a bit test.
        const QString condition = f.bit ? bitCondition(f.bit) : brokerCondition();
        if (!selectsRows(condition))
            return QString();
        // Caption and m_showModeFilter are set only once the filter is known to find rows;
        // LoadData() reads the flag to decide whether the check box appears.
        m_modeFilter->setText(QString::fromUtf8(f.caption));
        m_showModeFilter = true;
        return condition;
    }
    return QString();
}

// Foreign carriers, else the foreign partners of the Russian firm of the box.
QString NewFirmForm::partnerFilter()
{
    // Carriers have priority, and if no foreign firm has that role the search goes on with the
    // INN. This differs from roleFilter(), where a first option without rows ends the search.
    if ((ModeOptions & 4) != 0 && selectsRows(bitCondition(2))) {
        m_modeFilter->setText(QStringLiteral("Только перевозчики"));
        m_showModeFilter = true;
        return bitCondition(2);
    }
    const QString inn = INN.trimmed();
    if (inn.isEmpty())
        return QString();
    // In InoFirm the INN column holds the number of the Russian firm a foreign one is tied to, so
    // comparing it with the caller's INN finds that firm's partners.
    const QString condition = QStringLiteral("INN = ") + QuoteSqlText(inn);
    if (!selectsRows(condition))
        return QString();
    m_modeFilter->setText(QStringLiteral("Только предприятия, связанные с текущим ")
                          + (Utilities::IsImportDocument() ? QStringLiteral("получателем")
                                                           : QStringLiteral("отправителем")));
    m_showModeFilter = true;
    return condition;
}

// Besides returning the query it sets the window title, the hidden columns and, through the filter
// functions, the check box caption. It must therefore run before SetVisible(), which reads the
// hidden columns.
QString NewFirmForm::ListSql()
{
    const KindInfo &k = kindInfo(MainMode);
    m_hiddenColumns = QString::fromUtf8(k.hidden);
    setWindowTitle(QString::fromUtf8(k.caption));
    QString sql = QStringLiteral("SELECT ") + QString::fromUtf8(k.columns) + QStringLiteral(" FROM ")
        + (MainMode == Individual ? QStringLiteral("[Individuals]") : tableName()) + QLatin1Char(' ');
    QString condition;
    // The filter functions run only while the box is ticked. After the user clears it, caption and
    // m_showModeFilter keep their values, so the box stays on screen and can be ticked again.
    if (m_modeFilter->isChecked())
        condition = MainMode == Russian ? roleFilter() : MainMode == Foreign ? partnerFilter() : QString();
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql + QString::fromUtf8(k.order);
}

// Brings older data into the current shape before the list is read: rows of the old individuals
// table move to Individuals, and house numbers move into Street. It must run before the recordset
// is opened, or the list would show the state before the move.
void NewFirmForm::RunMaintenance(int kind)
{
    Database *db = firmsDb();
    if (!db || kind < 0 || kind > 2)
        return;
    if (kind == Individual && db->tableExists(QString::fromUtf8(kOldIndividuals))) {
        const QString old = QStringLiteral("[") + QString::fromUtf8(kOldIndividuals) + QLatin1Char(']');
        QStringList columns;
        const QList<DbTypes::FieldInfo> fields = db->columns(QString::fromUtf8(kOldIndividuals));
        // The first column is left out and the rest are taken only if Individuals has a column of
        // the same name. Both halves of the INSERT use the same list, so values meet their columns
        // by name whatever the order in the two tables.
        for (qsizetype i = 1; i < fields.size(); ++i)
            if (CurrencyDb::hasColumn(db, QStringLiteral("Individuals"), fields.at(i).name))
                columns << QLatin1Char('[') + fields.at(i).name + QLatin1Char(']');
        const int rows = zavUtilitiesDB::CountTableRecords(*db, old);
        if (rows > 0 && !columns.isEmpty()) {
            const QString list = columns.join(QLatin1Char(','));
            // Copy and delete form one transaction. If the delete failed after a committed copy,
            // the old rows would be copied again at the next load and appear twice.
            db->beginTrans();
            if (db->execute(QStringLiteral("INSERT INTO Individuals (") + list + QStringLiteral(") SELECT ") + list
                            + QStringLiteral(" FROM ") + old)
                && db->execute(QStringLiteral("DELETE FROM ") + old))
                db->commitTrans();
            else {
                db->rollback();
                ErrorHandle::ShowPendingError(QStringLiteral("ArcRestruct_Individuals"));
            }
        }
    }
    const QString table = QString::fromUtf8(kindInfo(kind).table);
    // Nothing writes HOME any more: once per opened file is enough.
    static QSet<QString> merged;
    // The serial separates database files and the table name separates kinds. The set is static,
    // so later forms in the same run skip the work too.
    const QString done = QString::number(db->serial()) + QLatin1Char('/') + table;
    if (merged.contains(done) || !CurrencyDb::hasColumn(db, table, QStringLiteral("HOME")))
        return;
    // Noted before the write, so a failing update is reported once and not at each further load in
    // this run.
    merged.insert(done);
    // The rows with a house are found through the table's partial index on
    // HOME: a directory without any is not written at all.
    const QString withHouse = QStringLiteral(" WHERE HOME <> ''");
    // An error left over from earlier would make the test below take a clean empty answer for a
    // failure.
    PendingError::clear();
    const QVariant any = CurrencyDb::scalar(db, QStringLiteral("SELECT 1 FROM ") + table + withHouse + QStringLiteral(" LIMIT 1"));
    if (!any.isValid() && PendingError::number() == 0)
        return; // a failing look-up leaves it to the write below to report
    // The house joins the street in the same write that clears it, and only
    // where the joined text fits the street's column: no house is lost.
    const QString joined = QStringLiteral("CASE WHEN COALESCE(Street, '') = '' THEN HOME ELSE Street || ', ' || HOME END");
    // With Street "Садовая" and HOME "5" the row becomes "Садовая, 5"; with an empty Street it
    // becomes "5". If the joined text would exceed 255 characters the row keeps both columns as
    // they are.
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Street = ") + joined
        + QStringLiteral(", HOME = NULL") + withHouse + QStringLiteral(" AND length(") + joined + QStringLiteral(") <= 255");
    if (!db->executeScript(sql))
        ErrorHandle::ShowPendingError(QStringLiteral("ArcRestruct_FirmsProcessStreetHome"));
}

// The one way to (re)fill the form: at opening, on a change of kind or filter, after deletions and
// after a reset of the view. It reopens the recordset, so callers commit a pending edit first. It
// returns false, with the error shown, when the database or the query is not available.
bool NewFirmForm::LoadData()
{
    m_loading = true;
    m_lblFilter->hide();
    const bool first = !m_loadedOnce;
    m_loadedOnce = true;
    // The caller's filter is offered anew in each kind: another kind may have rows it keeps.
    const bool newKind = first || m_filterKind != MainMode;
    m_filterKind = MainMode;
    // The box must be ticked before ListSql() runs, because that function builds the filter only
    // for a ticked box. On a reload of the same kind the user's own choice stays.
    if (newKind) {
        m_modeFilter->setChecked(true);
        m_showModeFilter = false;
    }
    const bool russian = MainMode == Russian;
    for (QLabel *l : {m_lblINNName, m_lblINN, m_lblOKPOName, m_lblOKPO})
        l->setVisible(russian);
    m_optRusIno.at(MainMode)->setChecked(true);
    RunMaintenance(MainMode);
    const QString sql = ListSql();
    m_cmdAccount->hide();
    action(QStringLiteral("mnuAccount"))->setVisible(false);
    m_loading = false;

    // The old grid's layout is saved under m_gridKind, the kind it was built for, as MainMode may
    // already be the new one. m_gridKind stays -1 until the columns exist, so a load that fails in
    // between builds a fresh grid next time.
    if (m_gridKind != MainMode || !m_grid) {
        saveKindLayout();
        newGrid();
        m_gridKind = -1;
    }
    Database *db = firmsDb();
    m_data.database = db;
    m_data.recordSource = sql;
    m_data.recordset.reset();
    bool ok = db != nullptr;
    if (db) {
        m_data.recordset = Recordset::open(*db, sql, Recordset::Dynaset);
        if (!m_data.recordset || !m_data.recordset->isOpen()) {
            m_data.recordset.reset();
            ok = false;
        }
    }
    if (!ok) {
        ErrorHandle::ShowPendingError(QStringLiteral("NewFirmForm_Load"));
        return false;
    }
    m_grid->setDataSource(&m_data);
    // Columns come from the open recordset, so they can be added no earlier than here. A reload of
    // the same kind keeps them together with the widths the user has set.
    if (m_gridKind != MainMode) {
        addColumns();
        m_gridKind = MainMode;
    }
    // Made anew at each load because it is given the recordset's SQL, which changes with the
    // filter.
    m_gridClass = std::make_unique<MainGridClass>();
    m_gridClass->Create(m_grid, this, &m_data, db, sql);
    m_gridClass->ConnectValidation();
    mdlGrid::SortGrid(true, this, m_data, *m_grid, QString::number(MainMode), true);
    SetVisible();
    if (!m_search) {
        m_search = new clsGridSearch(this);
        m_search->Init(this, m_grid, &m_data, true, false);
    }
    setUpCard();
    // The row is looked up after sorting and layout are done, so that the position found is the
    // one in the final order.
    position();
    // Now it is known whether a filter was found for this kind. If not, the box is hidden and
    // cleared, so that it does not claim a filter that is not in force.
    if (newKind) {
        m_modeFilter->setVisible(m_showModeFilter);
        if (!m_showModeFilter)
            m_modeFilter->setChecked(false);
    }
    return true;
}

void NewFirmForm::addColumns()
{
    for (const QString &name : m_data.recordset->fieldNames())
        m_grid->addColumn(name, name);
}

// Falls back to the field name when the table has no caption, an empty one, or cannot be read.
QString NewFirmForm::fieldCaption(const QString &field) const
{
    const QVariant caption = CurrencyDb::scalar(
        firmsDb(), QStringLiteral("SELECT Description FROM FieldCaptions WHERE TableName = ? AND FieldName = ?"),
        {tableName(), field});
    PendingError::clear();
    return caption.isValid() && !caption.toString().isEmpty() ? caption.toString() : field;
}

// Default widths are set first and the saved layout is restored over them; in the opposite order
// each load would undo the user's widths for name, address and OGRN.
void NewFirmForm::SetVisible()
{
    if (!m_grid)
        return;
    for (int c = 0; c < m_grid->ColumnCount(); ++c) {
        const TDBColumn column = m_grid->Columns(c);
        const QString field = column.DataField().toUpper();
        if (field == QLatin1String("NAME") || field == QLatin1String("ADRESS") || field == QLatin1String("ADDRESS"))
            column.setWidth(Twips::toPixels(4420));
        else if (field == QLatin1String("OGRN"))
            column.setWidth(Twips::toPixels(1000));
        // Captions are fetched for shown columns only, which saves a query for each hidden one.
        if (m_hiddenColumns.contains(QLatin1Char(',') + field + QLatin1Char(','), Qt::CaseInsensitive))
            column.setVisible(false);
        else
            column.setCaption(fieldCaption(column.DataField()));
    }
    mdlGrid::RestoreGridLayout(*m_grid, QString::number(MainMode));
    mdlGrid::SetColumnsWrapText(*m_grid);
    showCount();
}

void NewFirmForm::showCount()
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || rs->isEmpty()) {
        m_lblCount->setText(QStringLiteral("Таблица не содержит записей"));
    } else {
        // The recordset counts from 0 and the label from 1, so position 4 is shown as record 5.
        m_lblCount->setText(QStringLiteral("Запись ") + QString::number(rs->absolutePosition() + 1)
                            + QStringLiteral(" : Всего ") + QString::number(zavUtilitiesDB::CountDataRecords(m_data)));
    }
    // The two labels belong to Russian firms; for the other kinds, or without a current row, they
    // are emptied so that no number of an earlier row remains.
    const bool russian = MainMode == Russian && rs && rs->isOpen() && rs->hasCurrent();
    m_lblINN->setText(russian ? rs->value(QStringLiteral("INN")).toString() : QString());
    m_lblOKPO->setText(russian ? rs->value(QStringLiteral("OKPO")).toString() : QString());
}

void NewFirmForm::setUpCard()
{
    m_card->setParentGrid(m_grid);
    m_card->setParentData(&m_data);
    m_card->InitVertSplitter(true, true, {m_grid});
    QStringList roles;
    // The middle part of each text is the field name that RoleBit() translates, so a new role
    // needs an entry there too. Brokers get no box here although RoleBit() knows them. Individuals
    // have no WorkingID and therefore no roles.
    if (MainMode == Russian)
        roles = {QStringLiteral("Перевозчик&IsTransporter&1"), QStringLiteral("Доверитель&IsPrincipal&1"),
                 QStringLiteral("Экспедитор&IsExpeditor&1"), QStringLiteral("Отправитель&IsSender&1"),
                 QStringLiteral("Получатель&IsReceiver&1")};
    else if (MainMode == Foreign)
        roles = {QStringLiteral("Перевозчик&IsTransporter&1")};
    m_card->InitLayout(true, QString::number(MainMode), true, roles);
    for (const ClfCardControl::Shown &shown : m_card->shownFields()) {
        const int bit = RoleBit(shown.dataField);
        // Connected to clicked and not to toggled: a refresh that sets the box for another row
        // must not write into that row.
        if (bit && shown.checkBox)
            connect(static_cast<QCheckBox *>(shown.box), &QCheckBox::clicked, this,
                    [this, bit](bool on) { WriteRole(bit, on); });
    }
    m_card->Refresh();
}

// A role ticked or cleared on the card: the row's WorkingID gains or loses the bit.
void NewFirmForm::WriteRole(int bit, bool on)
{
    for (int c = 0; c < m_grid->ColumnCount(); ++c) {
        const TDBColumn column = m_grid->Columns(c);
        if (column.DataField().compare(QLatin1String("WorkingID"), Qt::CaseInsensitive) != 0)
            continue;
        // An empty or non-numeric cell counts as no roles at all.
        static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)"));
        const QRegularExpressionMatch number = leading.match(column.Text());
        const int old = number.hasMatch() ? number.captured(1).toInt() : 0;
        // The other roles are kept. From 5, ticking carrier (2) gives 7; clearing principal (4)
        // from 7 gives 3. The value goes into the grid cell as a pending change and reaches the
        // table with the next commitRow().
        column.setText(QString::number(on ? (old | bit) : (old & ~bit)));
        return;
    }
}

// The roles of the current row as the grid shows them (with a pending change).
int NewFirmForm::workingId() const
{
    for (int c = 0; m_grid && c < m_grid->ColumnCount(); ++c)
        if (m_grid->Columns(c).DataField().compare(QLatin1String("WorkingID"), Qt::CaseInsensitive) == 0)
            return m_grid->Columns(c).Text().toInt();
    return 0;
}

// Case does not matter. The answer 0 for an unknown name also serves as the test whether a card
// field is a role at all.
int NewFirmForm::RoleBit(const QString &dataField)
{
    static const QHash<QString, int> bits = {
        {QStringLiteral("ISBROKER"), 1},   {QStringLiteral("ISTRANSPORTER"), 2}, {QStringLiteral("ISPRINCIPAL"), 4},
        {QStringLiteral("ISEXPEDITOR"), 8}, {QStringLiteral("ISSENDER"), 16},    {QStringLiteral("ISRECEIVER"), 32},
    };
    return bits.value(dataField.toUpper(), 0);
}

// Moves recordset and grid together. A failing search counts as not found and leaves no pending
// error, so position() can go on to its next criterion.
bool NewFirmForm::findRow(const QString &criteria)
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || rs->isEmpty())
        return false;
    const bool found = rs->findFirst(criteria) && !rs->noMatch();
    PendingError::clear();
    if (found)
        m_grid->followRecordset();
    return found;
}

// The key decides; then, but for foreign firms, OKPO or INN; then the name.
void NewFirmForm::position()
{
    const QString key = QString::fromUtf8(kindInfo(MainMode).key);
    m_grid->recordModel()->showRecords(1); // the grid may not have been shown yet
    if (FirmID != 0 && findRow(key + QLatin1Char('=') + QString::number(FirmID)))
        return;
    // The INN of a foreign row is that of its Russian partner and would lead to the wrong firm, so
    // foreign firms go from the key straight to the name. INN is tried only if no OKPO was given;
    // an OKPO that is not found leads on to the name.
    if (MainMode != Foreign) {
        if (!OKPO.isEmpty() && findRow(QStringLiteral("OKPO=") + QuoteSqlText(OKPO)))
            return;
        if (OKPO.isEmpty() && !INN.isEmpty() && findRow(QStringLiteral("INN=") + QuoteSqlText(INN)))
            return;
    }
    if (!findRow(QStringLiteral("Name=") + QuoteSqlText(FirmName)))
        m_grid->followRecordset();
    showCount();
}

// Criteria add up: after "A" and then "B OR C" the text is "(A) AND (B OR C)". The brackets keep
// an OR inside its own part. An empty text clears everything, and the filter label follows the
// result.
void NewFirmForm::SetFilterCriteria(const QString &sFilterCriteria)
{
    if (sFilterCriteria.isEmpty())
        m_filterCriteria.clear();
    else
        m_filterCriteria += (m_filterCriteria.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(')
            + sFilterCriteria + QLatin1Char(')');
    m_lblFilter->setVisible(!m_filterCriteria.isEmpty());
}

// Finds the data by the grid's object name, so the name given in newGrid() and the one here must
// stay the same.
DataControl *NewFirmForm::GetGridDataSource(QObject *grid)
{
    return grid && grid->objectName().toUpper() == QLatin1String("GRIDFIRMS") ? &m_data : nullptr;
}

// Writes a pending edit to the table. Call it before anything that reopens the recordset or leaves
// the row; otherwise the edit is lost with the old recordset. Without a grid or recordset it does
// nothing.
void NewFirmForm::commitRow()
{
    if (m_grid && m_data.recordset && (m_grid->EditActive() || m_grid->DataChanged()))
        m_grid->Update();
}

// The list again without the filter of the find dialog: its criteria are
// forgotten too, so a later deletion does not bring the filter back.
void NewFirmForm::CancelFilter()
{
    commitRow();
    SetFilterCriteria(QString());
    LoadData();
}

void NewFirmForm::ToggleModeFilter(bool)
{
    // IsLoaded is false while LoadData() runs, which keeps SwitchKind() and this handler from
    // starting another load in between.
    if (!IsLoaded)
        return;
    commitRow();
    IsLoaded = false;
    LoadData();
    IsLoaded = true;
}

// Does nothing while m_gridKind is -1, which ResetView() uses to keep the old layout from being
// written back.
void NewFirmForm::saveKindLayout()
{
    if (m_grid && m_gridKind >= 0)
        mdlGrid::SaveGridLayout(*m_grid, QString::number(m_gridKind));
}

void NewFirmForm::SwitchKind(int kind)
{
    if (!IsLoaded || m_loading || kind == MainMode || kind < 0 || kind > 2)
        return;
    // Layout and placement are saved while MainMode still names the old kind. Only then does it
    // change, and the placement restored after the load is that of the new kind.
    saveKindLayout();
    mdlFormUtilities::SaveFormPlacement(this, placementKey());
    MainMode = kind;
    IsLoaded = false;
    commitRow();
    LoadData();
    mdlFormUtilities::RestoreFormPlacement(this, placementKey());
    // Criteria from the find dialog name columns of the old table, so they are dropped with it.
    SetFilterCriteria(QString());
    IsLoaded = true;
}

void NewFirmForm::cmdEdit_Click()
{
    const int column = m_grid->Col();
    QString caption;
    const int address = [this] {
        for (int c = 0; c < m_grid->ColumnCount(); ++c)
            if (m_grid->Columns(c).DataField().compare(QLatin1String("Adress"), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }();
    // One button serves both directions, and the grid's AllowUpdate is the state it goes by.
    // AllowAddNew is switched along with it, which FillComposedAddress() relies on.
    if (!m_grid->AllowUpdate()) {
        caption = QStringLiteral("Завершить ред.");
        m_grid->setAllowUpdate(true);
        m_grid->setAllowAddNew(true);
        if (MainMode == Russian && address >= 0)
            m_grid->Columns(address).setCaption(fieldCaption(QStringLiteral("Adress"))
                                                + QStringLiteral(" (F9 - сформировать)"));
    } else {
        // The pending row must be written while the grid still allows updates.
        commitRow();
        caption = QStringLiteral("Редактировать таблицу");
        m_grid->setAllowUpdate(false);
        m_grid->setAllowAddNew(false);
        m_grid->setFocus();
        if (MainMode == Russian && address >= 0)
            m_grid->Columns(address).setCaption(fieldCaption(QStringLiteral("Adress")));
    }
    const bool editing = m_grid->AllowUpdate();
    m_grid->followRecordset(); // the add-new row came or went
    // Following the recordset may move the cursor, so the column noted at the start is set again.
    m_grid->setCol(column);
    m_card->OnGridEditablePropertiesChanged(); // the card's rows take typing only while the table is edited
    m_cmdEdit->setText(caption + QStringLiteral(" (F5)"));
    action(QStringLiteral("mnuEdit"))->setText(caption);
    // Without a default button Enter stays with the grid during editing and does not close the
    // form.
    m_cmdOK->setDefault(!editing);
    m_card->Refresh();
}

// Joins the parts with commas and skips blank ones, so no empty places appear. "170000",
// "Тверская", "Тверь" and "Советская, 5" give "170000, Тверская обл., Тверь, ул. Советская, 5".
// Nothing filled in gives an empty text.
QString NewFirmForm::ComposeAddress(const QString &index, const QString &region, const QString &city,
                                    const QString &street)
{
    static const QStringList streetWords = {
        QStringLiteral("ул."),     QStringLiteral("улица"), QStringLiteral("пр."),     QStringLiteral("проспект"),
        QStringLiteral("просп."),  QStringLiteral("пр-т"),  QStringLiteral("пр-кт"),   QStringLiteral("п-кт"),
        QStringLiteral("аллея"),   QStringLiteral("пер."),  QStringLiteral("проезд"),  QStringLiteral("прзд."),
        QStringLiteral("переулок"), QStringLiteral("п-к"),  QStringLiteral("пер-к"),   QStringLiteral("линия"),
        QStringLiteral("лин."),
    };
    QStringList parts;
    const auto append = [&parts](const QString &part) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    };
    append(index);
    const QString r = region.trimmed();
    append(r.isEmpty() || regionNamesKind(r) ? r : r + QStringLiteral(" обл."));
    append(city);
    const QString s = street.trimmed();
    // "ул. " is put in front only if the street names no kind of its own: "Невский проспект" stays
    // as it is.
    append(s.isEmpty() || containsAny(s.toLower(), streetWords) ? s : QStringLiteral("ул. ") + s);
    return parts.join(QStringLiteral(", "));
}

QString NewFirmForm::ComposeAddress() const
{
    Recordset *rs = m_data.recordset.get();
    if (MainMode != Russian || !m_grid)
        return QString();
    // The grid's text comes first because it includes what has been typed but not yet saved. The
    // recordset is asked only for a field without a column.
    const auto cell = [this, rs](const char *field) {
        for (int c = 0; c < m_grid->ColumnCount(); ++c)
            if (m_grid->Columns(c).DataField().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return m_grid->Columns(c).Text();
        return rs && rs->hasCurrent() ? rs->value(QLatin1String(field)).toString() : QString();
    };
    return ComposeAddress(cell("Index"), cell("Region"), cell("City"), cell("Street"));
}

void NewFirmForm::FillComposedAddress()
{
    // AllowAddNew stands for "the table is being edited". Outside the address column F9 does
    // nothing, so no other cell can be overwritten by mistake.
    if (!m_grid->AllowAddNew() || m_grid->Columns(m_grid->Col()).DataField().compare(QLatin1String("Adress"),
                                                                                     Qt::CaseInsensitive) != 0)
        return;
    QString address = ComposeAddress();
    // Also the way out for foreign firms, which have this column but for which ComposeAddress()
    // returns an empty text.
    if (address.isEmpty())
        return;
    Recordset *rs = m_data.recordset.get();
    const int index = rs ? rs->fieldIndex(QStringLiteral("Adress")) : -1;
    const int size = index >= 0 ? rs->fieldInfo(index).size : 0;
    // The text is cut to the column's length: 300 characters for a column of 255 keep the first
    // 255. A size of 0 means that no limit is known, and nothing is cut.
    if (size > 0 && address.size() > size)
        address = address.left(size);
    m_grid->Columns(m_grid->Col()).setText(address);
    m_card->Refresh();
}

void NewFirmForm::DeleteRows()
{
    commitRow();
    Recordset *rs = m_data.recordset.get();
    if (!zavUtilitiesDB::IsRecordsetUsable(rs, true))
        return;
    // With nothing selected the current row is selected, so the question and the loop below work
    // on the same list in both cases.
    if (m_grid->SelBookmarksCount() == 0 && rs->hasCurrent())
        m_grid->SelBookmarksAdd(rs->bookmark());
    if (MsgBox(QStringLiteral("Удалить запись (записи)?"), MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<int> marks = m_grid->SelBookmarks();
    bool failed = false;
    // One row that cannot be deleted does not stop the others; the error is shown once after the
    // loop.
    for (int bookmark : marks) {
        if (rs->setBookmark(bookmark) && !rs->deleteRecord())
            failed = true;
    }
    if (failed)
        ErrorHandle::ShowPendingError(QStringLiteral("NewFirmForm_Delete"));
    m_grid->clearSelBookmarks();
    LoadData();
    // LoadData() opens the list without the find dialog's filter, so the remembered criteria are
    // applied again and the grid is bound to the filtered data.
    if (!m_filterCriteria.isEmpty() && zavUtilitiesDB::FilterDataControl(m_data, m_filterCriteria)) {
        m_grid->setDataSource(&m_data);
        showCount();
    }
    // No return may be added between here and the point where the cursor is set, or the wait
    // cursor would stay.
    QApplication::restoreOverrideCursor();
}

void NewFirmForm::SetCardView(bool visible)
{
    QAction *view = action(QStringLiteral("mnuViewInCardMode"));
    if (view->isChecked() != visible) {
        view->setChecked(visible); // comes back here through toggled
        return;
    }
    // Reached once menu state and request agree. The pending edit is written before the card
    // appears or goes, so both views start from the saved row.
    commitRow();
    m_card->OnVisibilityChange(visible);
}

void NewFirmForm::ResetView()
{
    if (!mdlGrid::ConfirmResetGridLayout())
        return;
    mdlGrid::ResetGridLayout(*m_grid, QString::number(MainMode));
    mdlGrid::ResetRowHeight(*m_grid);
    // Forces LoadData() to build a new grid and tells saveKindLayout() that there is nothing to
    // save. Otherwise the old widths would be stored again right after the reset.
    m_gridKind = -1;
    LoadData();
}

void NewFirmForm::ShowAccounts()
{
    Recordset *rs = m_data.recordset.get();
    if (!zavUtilitiesDB::IsRecordsetUsable(rs, true) || !rs->hasCurrent())
        return;
    const QString inn = rs->value(QStringLiteral("INN")).toString().trimmed();
    // The accounts are looked up by INN, so without one there is no list to show.
    if (inn.isEmpty()) {
        MsgBox(QStringLiteral("Для работы со списком счетов необходима информация об ИНН фирмы."),
               MessageSeam::Information);
        return;
    }
    // Required by the call, but the account picked there is not used: the list is opened here just
    // to be worked in.
    BankAccountInfo account;
    mdlFirmsService::ShowBankAccounts(inn, QString(), account);
}

// Copies the current row into the form's members. One loop serves all kinds, since fields are told
// apart by upper-case name and not by position. Members without a column in the current kind keep
// the value they had. The caller must make sure that there is a current row.
void NewFirmForm::takeRow()
{
    Recordset *rs = m_data.recordset.get();
    const bool foreign = MainMode == Foreign;
    // The foreign firm's own number waits here until the loop is over, so the result does not
    // depend on whether INN or FirmINN comes first in the row.
    QString ownInn;
    const auto text = [rs](int i) { return StringUtilities::TrimBlanks(rs->value(i).toString()); };
    const auto date = [rs](int i) { return DateUtilities::FormatDateText(rs->value(i), true); };
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const QString name = rs->fieldInfo(i).name.toUpper();
        if (name == QLatin1String("INN")) INN = foreign ? QString() : text(i);
        else if (name == QLatin1String("FIRMINN")) ownInn = foreign ? text(i) : QString();
        else if (name == QLatin1String("OKPO")) OKPO = foreign ? QString() : text(i);
        else if (name == QLatin1String("NAME")) FirmName = text(i);
        else if (name == QLatin1String("ADRESS") || name == QLatin1String("ADDRESS")) Adress = text(i);
        else if (name == QLatin1String("CODE")) Code = text(i);
        else if (name == QLatin1String("SOATO")) SOATO = foreign ? QString() : text(i);
        else if (name == QLatin1String("OKATO")) OKATO = foreign ? QString() : text(i).left(5);
        else if (name == QLatin1String("OGRN")) OGRN = text(i);
        else if (name == QLatin1String("ITN")) ITN = text(i);
        else if (name == QLatin1String("BROKERCODE")) BrokerCode = text(i);
        else if (name == QLatin1String("BROKERDATE")) BrokerDate = date(i);
        else if (name == QLatin1String("REG_CARD_N")) RegN = foreign ? QString() : text(i);
        else if (name == QLatin1String("REG_CARD_D")) RegD = foreign ? QString() : date(i);
        else if (name == QLatin1String("KPP")) KPP = foreign ? QString() : text(i);
        else if (name == QLatin1String("INOFIRMCODE") || name == QLatin1String("RUSFIRMID")
                 || name == QLatin1String("COUNTER")) FirmID = rs->value(i).toInt();
        else if (name == QLatin1String("COUNTRYCODE")) CountryCode = text(i);
        else if (name == QLatin1String("COUNTRY")) Country = text(i);
        else if (name == QLatin1String("DOCCODE")) DocCode = text(i);
        else if (name == QLatin1String("DOCNAME")) DocName = text(i);
        else if (name == QLatin1String("PASSPORTSERIES")) PassportSeries = text(i);
        else if (name == QLatin1String("PASSPORTNUMBER")) PassportNumber = text(i);
        else if (name == QLatin1String("DOCORG")) DocOrg = text(i);
        else if (name == QLatin1String("DOCDATE")) DocDate = date(i);
        else if (name == QLatin1String("TRANSPRLICENSENO")) TranspLicNo = text(i);
        else if (name == QLatin1String("TRANSPRLICENSEDATE")) TranspLicDate = date(i);
        else if (name == QLatin1String("INDEX")) PostIndex = text(i);
        else if (name == QLatin1String("REGION")) Region = text(i);
        else if (name == QLatin1String("CITY")) City = text(i);
        else if (name == QLatin1String("STREET")) Street = text(i);
        else if (name == QLatin1String("PHONE")) Phone = text(i);
        else if (name == QLatin1String("RAILSTATIONCODE")) RailStationCode = text(i);
    }
    // Neither Russian firms nor individuals have country columns in their lists, so Russia is
    // filled in for both. For a foreign firm INN now means its own number: a row with INN "111"
    // and FirmINN "222" gives INN "222" and an empty OKPO.
    if (!foreign) {
        CountryCode = QStringLiteral("643");
        Country = QStringLiteral("РОССИЯ");
    } else {
        OKPO.clear();
        INN = ownInn;
    }
    PendingError::clear();
}

void NewFirmForm::buildResponse()
{
    // The name is looked up before the code is converted, because a numeric code missing from
    // OKSMT turns into an empty text below and could no longer be used.
    if (Country.isEmpty() && !CountryCode.isEmpty())
        Country = countryName(CountryCode);
    // Callers get the two-letter code, so 643 becomes RU. A code that is not three digits is
    // passed on unchanged.
    if (threeDigits(CountryCode))
        CountryCode = countryAbc2(CountryCode);
    // The house is part of Street, as RunMaintenance() joins the two. The answer therefore carries
    // an empty HOME and the same text under both street names.
    StreetAndHome = Street;
    const qint32 none = 0;
    // The row's id goes under the one key that fits the kind and the other two ids are 0, so the
    // caller can tell which table the firm came from. ISREG is the length of RegN, thus 0 without
    // a registration number. Name and address are put on one line; the other texts go as they are.
    Response = {
        {QStringLiteral("NAME"), oneLine(FirmName)},
        {QStringLiteral("ADDRESS"), oneLine(Adress)},
        {QStringLiteral("OKPO"), OKPO},
        {QStringLiteral("INN"), INN},
        {QStringLiteral("CODE"), Code},
        {QStringLiteral("OKATO"), OKATO},
        {QStringLiteral("OGRN"), OGRN},
        {QStringLiteral("BROKERCODE"), BrokerCode},
        {QStringLiteral("BROKERDATE"), BrokerDate},
        {QStringLiteral("REG_CARD_N"), RegN},
        {QStringLiteral("REG_CARD_D"), RegD},
        {QStringLiteral("ISREG"), qint32(RegN.size())},
        {QStringLiteral("KPP"), KPP},
        {QStringLiteral("INOFIRMID"), MainMode == Foreign ? FirmID : none},
        {QStringLiteral("COUNTRYCODE"), CountryCode},
        {QStringLiteral("COUNTRYNAME"), Country},
        {QStringLiteral("DOCCODE"), DocCode},
        {QStringLiteral("DOCNAME"), DocName},
        {QStringLiteral("DOCSERIA"), PassportSeries},
        {QStringLiteral("DOCNUMBER"), PassportNumber},
        {QStringLiteral("DOCORG"), DocOrg},
        {QStringLiteral("DOCDATE"), DocDate},
        {QStringLiteral("ITN"), ITN},
        {QStringLiteral("TRANSPLICNO"), TranspLicNo},
        {QStringLiteral("TRANSPLICDATE"), TranspLicDate},
        {QStringLiteral("POSTINDEX"), PostIndex},
        {QStringLiteral("REGION"), Region},
        {QStringLiteral("CITY"), City},
        {QStringLiteral("STREET"), Street},
        {QStringLiteral("HOME"), QString()},
        {QStringLiteral("STREETANDHOME"), StreetAndHome},
        {QStringLiteral("SOATO"), SOATO},
        {QStringLiteral("RUSFIRMID"), MainMode == Russian ? FirmID : none},
        {QStringLiteral("PERSONID"), MainMode == Individual ? FirmID : none},
        {QStringLiteral("RAILSTATIONCODE"), RailStationCode},
    };
}

// Commits first, so that a row still being edited is returned with its new values. An empty list
// or a missing current row ends the form as a cancel, and Response is not built.
void NewFirmForm::cmdOK_Click()
{
    commitRow();
    // The caller's id served to find the starting row; it is cleared so that it cannot be returned
    // for a different one.
    FirmID = 0;
    Recordset *rs = m_data.recordset.get();
    if (!rs || !rs->isOpen() || rs->isEmpty() || !rs->hasCurrent()) {
        OK = false;
        hide();
        done(Rejected);
        return;
    }
    takeRow();
    buildResponse();
    OK = true;
    hide();
    done(Accepted);
}

void NewFirmForm::cmdCancel_Click()
{
    OK = false;
    hide();
    done(Rejected);
}

// Escape ends up here in a QDialog, so it takes the same way as the cancel button and OK is false
// afterwards.
void NewFirmForm::reject()
{
    cmdCancel_Click();
}

// Closing by the window frame counts as a cancel. Saving the layout is left to unloadWindow(),
// which ShowModal() calls afterwards.
void NewFirmForm::closeEvent(QCloseEvent *event)
{
    OK = false;
    event->accept();
    QDialog::closeEvent(event);
}

// Runs once per load: the flag blocks a second pass, and a form that was never loaded has nothing
// to save. The edit is committed even after a cancel, since cancelling refuses the choice and not
// the changes made to the table.
void NewFirmForm::unloadWindow()
{
    if (m_unloaded || !IsLoaded)
        return;
    m_unloaded = true;
    commitRow();
    saveKindLayout();
    mdlFormUtilities::SaveFormPlacement(this, placementKey());
    IsLoaded = false;
}

// Runs the form once for a caller that has just box values. Missing keys become empty texts, and a
// missing or non-numeric FIRMID becomes 0, which position() skips. On a cancel the response is
// left as the caller passed it.
bool ShowFirmPicker(int mainMode, int modeOptions, const QHash<QString, QString> &boxValues,
                    NewFirmForm::Answer &response, bool viewOnly)
{
    NewFirmForm form;
    form.ModeDontGiveAChoice = viewOnly;
    form.MainMode = mainMode;
    // The low eight bits are kept, which is enough for the options in use, the highest being 128.
    form.ModeOptions = quint8(modeOptions);
    form.FirmName = boxValues.value(QStringLiteral("NAME"));
    form.INN = boxValues.value(QStringLiteral("INN"));
    form.OKPO = boxValues.value(QStringLiteral("OKPO"));
    form.FirmID = boxValues.value(QStringLiteral("FIRMID")).toInt();
    form.ShowModal();
    if (form.OK)
        response = form.Response;
    return form.OK;
}

bool PickFirmForClassifier(const mdlClassificatorCommon::FirmPickRequest &request, ClfResponse &response)
{
    // The request brings no id, so the starting row is found by OKPO, INN or name.
    const QHash<QString, QString> values {{QStringLiteral("NAME"), request.FirmName},
                                          {QStringLiteral("INN"), request.INN},
                                          {QStringLiteral("OKPO"), request.OKPO}};
    NewFirmForm::Answer answer;
    if (!ShowFirmPicker(request.MainMode, request.ModeOptions, values, answer, request.ModeDontGiveAChoice))
        return false;
    // The response is filled only after a choice; on a cancel it stays as it was.
    response.setItems(answer);
    return true;
}
