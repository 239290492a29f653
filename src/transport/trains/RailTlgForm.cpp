/*
 * Lets the user pick a payment confirmation telegram and hands its id and expeditor back through
 * public fields. The caller sets ExpeditorId and TlgId, calls ShowModal and then reads OK.
 * InitData builds the list: it joins firm names where there is a firm table, narrows the rows to
 * the caller's expeditor unless the box for all is ticked, and moves to the telegram given. It
 * runs again when the box is toggled or the filter dropped. The box itself is read from the
 * registry in ShowModal and written back by the destructor.
 */
#include "transport/trains/RailTlgForm.h"

#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/DialogSeam.h"
#include "transport/trains/TrainFirms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name of the registry value behind the check box, not its caption. ShowModal reads it and the
// destructor writes it, so changing the text loses the saved choice.
const QString kAllExpeditors = QStringLiteral("Все экспедиторы");

QString settingsKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\RAILTLG"));
}

} // namespace

void RailTlgForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<RailTlgForm>::install(std::move(answerer));
}

RailTlgForm::RailTlgForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RailTlgForm"));
    setWindowTitle(QStringLiteral("Телеграммы подтверждения оплаты"));
    buildControls();
}

RailTlgForm::~RailTlgForm()
{
    // Saved here rather than on OK, so the choice is kept after Cancel too.
    clsRegistry().PutBoolean(HKEY_CURRENT_USER, settingsKey(), kAllExpeditors, m_all->isChecked());
    // The helper and the grid let go of m_data now: the member dies before the grid, which is a
    // child widget deleted by the base class.
    m_gridClass.reset();
    m_grid->setDataSource(nullptr);
}

void RailTlgForm::buildControls()
{
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("GridTlg"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->addColumn(QStringLiteral("DOC_NO"), QStringLiteral("Номер телеграммы"));
    m_grid->addColumn(QStringLiteral("DATE"), QStringLiteral("Дата"));
    m_grid->addColumn(QStringLiteral("EXPNAME"), QStringLiteral("Экспедитор"));
    m_grid->addColumn(QStringLiteral("EXPEDITORID"), QStringLiteral("Код экспедитора"));
    m_grid->addColumn(QStringLiteral("DOC_ID"), QStringLiteral("Ид."));
    m_all = new QCheckBox(QStringLiteral("Показывать данные по всем экспедиторам"), this);
    m_all->setObjectName(QStringLiteral("chkAllExpeditors"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_all, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    m_menu = new QMenu(QStringLiteral("Сервис"), this);
    m_menu->setObjectName(QStringLiteral("mnuService"));
    const auto add = [this](QMenu *menu, const char *name, const QString &text, std::function<void()> slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(slot));
    };
    add(m_menu, "mnuSearch", QStringLiteral("Поиск"), [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, false); });
    add(m_menu, "mnuFilter", QStringLiteral("Фильтр"), [this] { mdlGrid::ShowColumnFindFilter(this, *m_grid, &m_data, true); });
    // Reloading is what drops a filter; InitData then applies the narrowing to the caller's own
    // expeditor again if its conditions still hold.
    add(m_menu, "mnuCancelFilter", QStringLiteral("Снять Фильтр"), [this] { InitData(); });
    QMenu *sort = m_menu->addMenu(QStringLiteral("Сортировка"));
    add(sort, "mnuSortAsc", QStringLiteral("По возрастанию"),
        [this] { mdlGrid::SortGrid(true, this, m_data, *m_grid, QString(), false); });
    add(sort, "mnuSortDesc", QStringLiteral("По убыванию"),
        [this] { mdlGrid::SortGrid(false, this, m_data, *m_grid, QString(), false); });

    connect(ok, &QPushButton::clicked, this, &RailTlgForm::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Until ShowModal has made the first load, a change of the box must not start one.
    connect(m_all, &QCheckBox::toggled, this, [this] {
        if (m_loaded)
            InitData();
    });
    // The find, filter and sort calls are given the grid but no column, so a click on a heading
    // makes its column the current one first.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { m_grid->setCol(column); });
    connect(m_grid, &TDBGrid::MouseDown, this, [this](int button, int shift, int, int) {
        // Bit 0 of shift holds the menu back: shift 2 gives 2 & 1 = 0 and the menu opens, shift 1
        // or 3 gives 1 and it does not.
        if (button == 2 && (shift & 1) == 0)
            showMenu();
    });
}

void RailTlgForm::showMenu()
{
    m_menu->popup(QCursor::pos());
}

bool RailTlgForm::InitData()
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    m_data.database = transp;
    // The grid is detached before the old recordset is destroyed. After an early return it stays
    // detached.
    m_grid->setDataSource(nullptr);
    m_data.recordset.reset();
    if (!transp)
        return false;
    // An empty name means there is no firm table: the join is then left out, while NameColumn
    // still supplies the expression for EXPNAME. With a table, LEFT JOIN keeps telegrams whose
    // expeditor is not in it.
    const QString firms = TrainFirms::RusFirmTable(*transp);
    m_data.recordSource = QStringLiteral("SELECT TRAINS_CONF_OF_PAYMENT.*, ") + TrainFirms::NameColumn(firms, QStringLiteral("f"))
        + QStringLiteral(" AS EXPNAME FROM TRAINS_CONF_OF_PAYMENT ")
        + (firms.isEmpty() ? QString() : QStringLiteral("LEFT JOIN ") + firms + QStringLiteral(" AS f ON TRAINS_CONF_OF_PAYMENT.EXPEDITORID = f.RusFirmID "))
        + QStringLiteral("ORDER BY TRAINS_CONF_OF_PAYMENT.DOC_ID DESC");
    // Each failed pass asks through HandleDbError: Retry opens again, another answer gives up
    // without a recordset. The pending error is cleared either way, so the next attempt does not
    // start with the old one.
    while (!(m_data.recordset = Recordset::open(*transp, m_data.recordSource, Recordset::Snapshot)) || !m_data.recordset->isOpen()) {
        m_data.recordset.reset();
        const int answer = ErrorHandle::HandleDbError(QStringLiteral("InitData"));
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
    // Without an expeditor there is nothing to narrow by, so the box is disabled. With one, the
    // telegrams are counted first: 3 give a list of 3, while 0 leaves the full list and disables
    // the box instead of showing an empty grid. Nothing here enables it again, so later reloads
    // skip the narrowing.
    if (ExpeditorId == 0) {
        m_all->setEnabled(false);
    } else if (!m_all->isChecked() && m_all->isEnabled()) {
        const QString own = QStringLiteral("EXPEDITORID=") + QString::number(ExpeditorId);
        if (zavUtilitiesDB::CountTableRecords(*transp, QStringLiteral("TRAINS_CONF_OF_PAYMENT"), own) > 0)
            zavUtilitiesDB::FilterDataControl(m_data, own);
        else
            m_all->setEnabled(false);
    }
    PendingError::clear();
    m_grid->setDataSource(&m_data);
    // Made once, on the first load that succeeds. Later calls replace the recordset inside the
    // same m_data, so the pointer given here stays valid.
    if (!m_gridClass) {
        m_gridClass = std::make_unique<MainGridClass>();
        m_gridClass->Create(m_grid, this, &m_data, transp);
    }
    Recordset *rs = m_data.recordset.get();
    // A TlgId of 0 means no telegram to look for. When the narrowed list lacks the id, the search
    // fails and the grid is not moved.
    if (TlgId != 0 && rs && rs->findFirst(QStringLiteral("DOC_ID=") + QString::number(TlgId)))
        m_grid->followRecordset();
    PendingError::clear();
    return m_data.recordset != nullptr;
}

void RailTlgForm::ShowModal()
{
    {
        // On a second call m_loaded is already true, and setting the box would run InitData in
        // addition to the call below.
        const QSignalBlocker quiet(m_all);
        m_all->setChecked(clsRegistry().GetValueAsBoolean(HKEY_CURRENT_USER, settingsKey(), kAllExpeditors, false));
    }
    m_loadFailed = !InitData();
    m_loaded = true;
    // After a failed load the dialog is not run at all, and OK and both ids keep the values they
    // had.
    if (m_loadFailed)
        return;
    DialogSeam::Answerers<RailTlgForm>::run(*this);
}

void RailTlgForm::cmdOK_Click()
{
    Recordset *rs = m_data.recordset.get();
    // The dialog is accepted with or without a current row, so the caller has to test OK. On an
    // empty list it is false and the ids stay as they were. A null EXPEDITORID comes back as 0,
    // the value that also means no expeditor on the way in.
    OK = rs && rs->isOpen() && rs->hasCurrent();
    if (OK) {
        TlgId = rs->value(QStringLiteral("DOC_ID")).toInt();
        const QVariant expeditor = rs->value(QStringLiteral("EXPEDITORID"));
        ExpeditorId = expeditor.isNull() ? 0 : expeditor.toInt();
    }
    accept();
}
