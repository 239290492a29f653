/*
 * Lists the boxes of ClientForm in tab order, moves the focus to a chosen one and lets the user
 * change the order, which is stored in the registry. ShowDialog calls Form_Load, which fills
 * m_rows through BuildBoxList; the buttons and check boxes then edit m_rows and set m_changed, and
 * cmdOK_Click saves only if that is set. SaveTabOrder writes the rows and SetTabIndexes applies
 * them to the form; the latter also works without the dialog. ClientForm has to be set before
 * these calls, while the methods that find or move to the next control work on the form of the
 * control they are given.
 */
#include "documents/boxes/frmTabIndexService.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/GrafaClass.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const QString Caption = QStringLiteral("Перечень граф документа");
// Kept on the form itself, so the order outlives this dialog and a later one can restore it.
const char *const DesignedOrderProperty = "designedTabOrder";

enum Column { ColGrafaNo = 0, ColKey = 1, ColHint = 2, ColTabStop = 3 };

// Positions count from 0. A widget outside the tab chain has no entry, and the lookups by control
// read it as 0.
QHash<QWidget *, int> tabIndexes(QWidget *form)
{
    QHash<QWidget *, int> indexes;
    const QList<QWidget *> chain = BoxControl::tabChain(form);
    for (int i = 0; i < chain.size(); ++i)
        indexes.insert(chain.at(i), i);
    return indexes;
}

// Index 0 is refused, because it also stands for a widget that is not in the chain.
bool isCandidate(QWidget *control, int index)
{
    return index > 0 && BoxControl::tabStop(control) && BoxControl::isVisible(control);
}

} // namespace

frmTabIndexService::frmTabIndexService(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTabIndexService"));
    setWindowTitle(Caption);

    auto *lblGrafa = new QLabel(QStringLiteral("Перейти к графе"), this);
    lblGrafa->setObjectName(QStringLiteral("lblGrafa"));
    txtGrafa = new QLineEdit(this);
    txtGrafa->setObjectName(QStringLiteral("txtGrafa"));
    lblGrafa->setBuddy(txtGrafa);
    txtGrafa->installEventFilter(this);

    grdGrafas = new QTableWidget(0, 4, this);
    grdGrafas->setObjectName(QStringLiteral("grdGrafas"));
    grdGrafas->setHorizontalHeaderLabels({QStringLiteral("№ графы"), QStringLiteral("Имя поля"),
                                          QStringLiteral("Наименование поля"), QStringLiteral("Курсор заходит")});
    grdGrafas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrafas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdGrafas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrafas->horizontalHeader()->setSectionResizeMode(ColHint, QHeaderView::Stretch);
    grdGrafas->verticalHeader()->hide();

    cmdUp = new QPushButton(QStringLiteral("Выше"), this);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdDown = new QPushButton(QStringLiteral("Ниже"), this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdRestore = new QPushButton(QStringLiteral("Исходный порядок"), this);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(lblGrafa);
    top->addWidget(txtGrafa, 1);
    auto *strip = new QVBoxLayout;
    strip->addWidget(cmdUp);
    strip->addWidget(cmdDown);
    strip->addWidget(cmdRestore);
    strip->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(grdGrafas, 1);
    middle->addLayout(strip);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(640, 480);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveSelectedRows(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveSelectedRows(1); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(grdGrafas, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        onCurrentRowChanged(row);
    });
    connect(grdGrafas, &QTableWidget::cellChanged, this, [this](int row, int column) { onCellChanged(row, column); });
    connect(grdGrafas, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { onDoubleClicked(row, column); });
}

// The key identifies a box in the list and in the registry: the data field for text and check
// boxes, the tag for grids and buttons. Other controls give an empty key, which keeps them out of
// the list.
QString frmTabIndexService::BoxKey(const QWidget *control)
{
    switch (BoxControl::kindOf(control)) {
    case BoxControl::TextBox:
    case BoxControl::CheckBox:
        return BoxControl::dataField(control);
    case BoxControl::Grid:
    case BoxControl::CommandButton:
        return BoxControl::tag(control);
    default:
        return QString();
    }
}

// Reads the boxes from the live form and refills m_controls, so controlOf answers for the latest
// call. Of boxes sharing a key only the first is kept. Boxes outside the chain get 0 and come
// first in the order found, because the sort is stable. Hints are fetched only when asked for,
// since working out the order does not need them.
QVector<frmTabIndexService::BoxRow> frmTabIndexService::BuildBoxList(bool withHints)
{
    QVector<BoxRow> rows;
    m_controls.clear();
    if (!ClientForm)
        return rows;
    const QHash<QWidget *, int> indexes = tabIndexes(ClientForm);
    for (QWidget *control : FormControls::of(ClientForm)) {
        const QString key = BoxKey(control);
        if (key.isEmpty() || m_controls.contains(key))
            continue;
        m_controls.insert(key, control);
        BoxRow row;
        row.key = key;
        row.tabIndex = indexes.value(control, 0);
        row.tabStop = BoxControl::tabStop(control);
        if (withHints)
            row.hint = mdlStatusLine::GetControlHint(ClientForm, control);
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BoxRow &a, const BoxRow &b) { return a.tabIndex < b.tabIndex; });
    return rows;
}

// Searches for the smallest tab index above the current one: from 4, candidates at 9, 6 and 7 give
// 6. There is no wrap to the start, so after the last candidate the result is the current control
// and the return is false. A current control outside the chain counts as 0.
bool frmTabIndexService::FindNextControl(QWidget *CurrentControl, QWidget *&ResultControl)
{
    ResultControl = CurrentControl;
    if (!CurrentControl)
        return false;
    QWidget *form = mdlFormUtilities::FormOf(CurrentControl);
    const QHash<QWidget *, int> indexes = tabIndexes(form);
    const int current = indexes.value(CurrentControl, 0);
    int best = std::numeric_limits<int>::max();
    for (QWidget *control : FormControls::of(form)) {
        const int index = indexes.value(control, 0);
        if (control != CurrentControl && index > current && index < best && isCandidate(control, index)) {
            best = index;
            ResultControl = control;
        }
    }
    return ResultControl != CurrentControl;
}

bool frmTabIndexService::FindNextGrafa(QWidget *CurrentControl, QWidget *&ResultControl)
{
    return FindNextControl(CurrentControl, ResultControl);
}

bool frmTabIndexService::MoveNextControl(QWidget *CurrentControl)
{
    QWidget *next = nullptr;
    if (!FindNextControl(CurrentControl, next))
        return false;
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return true;
}

bool frmTabIndexService::MoveNextGrafa(QWidget *CurrentControl)
{
    // The next box is the next control in tab order.
    return MoveNextControl(CurrentControl);
}

// Only widens the range passed in, so the caller has to preset it: with maximum 0 and minimum
// 1000, candidates at 3 and 8 give 8 and 3. Without a form or candidates the values stay as
// passed.
bool frmTabIndexService::FindLimitTabIndexes(int &MaxTabIndex, int &MinTabIndex)
{
    if (!ClientForm)
        return true;
    const QHash<QWidget *, int> indexes = tabIndexes(ClientForm);
    for (auto it = indexes.constBegin(); it != indexes.constEnd(); ++it) {
        if (!isCandidate(it.key(), it.value()))
            continue;
        MaxTabIndex = std::max(MaxTabIndex, it.value());
        MinTabIndex = std::min(MinTabIndex, it.value());
    }
    return true;
}

bool frmTabIndexService::clientAllowsChange() const
{
    return ClientForm && ClientForm->property("TabIndexChangeEnabled").toBool();
}

QString frmTabIndexService::contextId() const
{
    return ClientForm ? ClientForm->property("TabIndexesContextID").toString() : QString();
}

// Stricter than the test in SetTabIndexes: a stored order is applied whenever the form allows it,
// but editing it also needs bTabIndexChangeEnabled.
bool frmTabIndexService::changeMode() const
{
    return clientAllowsChange() && bTabIndexChangeEnabled;
}

// Each form name and context has its own stored order. ClientForm is used unchecked, so callers
// test it first.
QString frmTabIndexService::userOrderKey() const
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\TABINDEXES\\") + ClientForm->objectName()
                                          + QLatin1Char('\\') + contextId());
}

QWidget *frmTabIndexService::controlOf(const QString &key) const
{
    return m_controls.value(key);
}

// Reads the order from the form as it is now, so it has to run before the first applyTabChain.
// Later calls find the property set and keep the first list.
void frmTabIndexService::rememberDesignedOrder()
{
    if (ClientForm->property(DesignedOrderProperty).isValid())
        return;
    QStringList keys;
    for (const BoxRow &row : BuildBoxList(false))
        keys.append(row.key);
    ClientForm->setProperty(DesignedOrderProperty, keys);
}

// Returns false and changes nothing when the form does not allow it or has no registry key.
// Otherwise stored places are read, boxes without one are inserted, the table is sorted and
// written back, and the chain and tab stops are set.
bool frmTabIndexService::SetTabIndexes()
{
    if (!clientAllowsChange())
        return false;
    clsRegistry &registry = Registry();
    const QString key = userOrderKey();
    if (!registry.SubKeyExists(HKEY_CURRENT_USER, key))
        return false;
    rememberDesignedOrder();
    const QVector<BoxRow> rows = BuildBoxList(false);

    struct Entry
    {
        QString key;
        int place;
        bool tabStop;
    };
    QVector<Entry> table;
    QVector<int> stored(rows.size(), -1);
    for (int i = 0; i < rows.size(); ++i) {
        stored[i] = registry.GetValueAsNumber(HKEY_CURRENT_USER, key, rows[i].key, -1);
        if (stored[i] >= 0) {
            const bool stop = registry.GetValueAsBoolean(HKEY_CURRENT_USER, key, rows[i].key + QStringLiteral("_TABSTOP"),
                                                         rows[i].tabStop);
            table.append({rows[i].key, stored[i], stop});
        }
    }
    // A box added to the form later goes before the next box that has a stored place.
    for (int i = 0; i < rows.size(); ++i) {
        if (stored[i] >= 0)
            continue;
        // With boxes A, N, M, B and stored places A = 0, B = 1, N takes place 1 and B moves to 2;
        // then M takes 2 and B moves to 3. New neighbours thus keep their order. A new box with no
        // stored box after it gets no entry.
        int next = i + 1;
        while (next < rows.size() && stored[next] < 0)
            ++next;
        if (next >= rows.size())
            continue;
        // This is always found: a stored place at next means the first loop added that box to the
        // table.
        const auto follower = std::find_if(table.begin(), table.end(),
                                           [&](const Entry &e) { return e.key == rows[next].key; });
        const int place = follower->place;
        for (Entry &entry : table) {
            if (entry.place >= place)
                ++entry.place;
        }
        table.append({rows[i].key, place, rows[i].tabStop});
    }
    std::stable_sort(table.begin(), table.end(), [](const Entry &a, const Entry &b) { return a.place < b.place; });

    QList<QWidget *> chain;
    RegistryStore::Batch batch;
    for (const Entry &entry : table) {
        QWidget *control = controlOf(entry.key);
        chain.append(control);
        // Writing the shifted places back gives inserted boxes a stored place for the next run.
        registry.PutNumber(HKEY_CURRENT_USER, key, entry.key, entry.place);
        BoxControl::setTabStop(control, entry.tabStop);
    }
    BoxControl::applyTabChain(chain);
    batch.finish();
    // Called by name after the chain is set and the batch finished; if the form has no invokable
    // method of that name, Qt only warns.
    QMetaObject::invokeMethod(ClientForm, "CorrectUsersTabIndexes");
    return true;
}

// Numbers the rows from 0 in list order and then applies them by way of SetTabIndexes, so a fresh
// order and a stored one take the same path.
void frmTabIndexService::SaveTabOrder()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clsRegistry &registry = Registry();
    const QString key = userOrderKey();
    {
        // The inner block ends this batch before SetTabIndexes reads the values and opens its own.
        RegistryStore::Batch batch;
        registry.CreateCurrentKey(HKEY_CURRENT_USER, key);
        registry.CloseCurrentKey();
        for (int i = 0; i < m_rows.size(); ++i) {
            registry.PutNumber(HKEY_CURRENT_USER, key, m_rows[i].key, i);
            registry.PutBoolean(HKEY_CURRENT_USER, key, m_rows[i].key + QStringLiteral("_TABSTOP"), m_rows[i].tabStop);
        }
    }
    SetTabIndexes();
    QApplication::restoreOverrideCursor();
}

// Starts each showing afresh: the flags are cleared, the list is rebuilt from the form and the row
// of the box with the focus becomes current. The move and restore buttons appear only in change
// mode.
void frmTabIndexService::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OK = false;
    m_changed = false;
    m_rows = BuildBoxList(true);
    refreshGrid();
    QWidget *active = ClientForm ? ClientForm->focusWidget() : nullptr;
    const QString activeKey = BoxKey(active);
    txtGrafa->setText(activeKey);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!activeKey.isEmpty() && m_rows[i].key == activeKey) {
            grdGrafas->setCurrentCell(i, ColKey);
            break;
        }
    }
    const bool change = changeMode();
    cmdUp->setVisible(change);
    cmdDown->setVisible(change);
    cmdRestore->setVisible(change);
    setWindowTitle(change ? Caption + QStringLiteral(" (") + contextId() + QLatin1Char(')') : Caption);
    if (!change)
        resize(width() - cmdRestore->sizeHint().width(), height());
    QApplication::restoreOverrideCursor();
}

void frmTabIndexService::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmTabIndexService>::install(std::move(answerer));
}

// Form_Load clears OK and cmdOK_Click sets it, so closing the dialog in another way returns false.
bool frmTabIndexService::ShowDialog()
{
    Form_Load();
    DialogSeam::Answerers<frmTabIndexService>::run(*this);
    return OK;
}

void frmTabIndexService::refreshGrid()
{
    // Filling raises the grid's change signals; the flag keeps the handlers from treating them as
    // the user's.
    m_filling = true;
    const bool change = changeMode();
    grdGrafas->setRowCount(static_cast<int>(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const BoxRow &row = m_rows[i];
        const QStringList texts {row.grafaNo, row.key, row.hint};
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grdGrafas->setItem(i, column, item);
        }
        auto *stop = new QTableWidgetItem;
        stop->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled
                       | (change && row.tabStopChangeable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
        stop->setCheckState(row.tabStop ? Qt::Checked : Qt::Unchecked);
        grdGrafas->setItem(i, ColTabStop, stop);
    }
    m_filling = false;
}

void frmTabIndexService::onCurrentRowChanged(int row)
{
    if (!m_filling && row >= 0 && row < m_rows.size())
        txtGrafa->setText(m_rows[row].key);
}

void frmTabIndexService::onCellChanged(int row, int column)
{
    if (m_filling || column != ColTabStop || row < 0 || row >= m_rows.size() || !changeMode())
        return;
    const bool stop = grdGrafas->item(row, column)->checkState() == Qt::Checked;
    if (stop != m_rows[row].tabStop) {
        m_rows[row].tabStop = stop;
        m_changed = true;
    }
}

void frmTabIndexService::onDoubleClicked(int row, int column)
{
    // In the check box column a double click must not close the dialog while the user is toggling.
    if (row >= 0 && column != ColTabStop)
        cmdOK_Click();
}

bool frmTabIndexService::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtGrafa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys only move the focus to the list; the press itself is consumed, so the current
        // row changes from the next press on.
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
            grdGrafas->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == txtGrafa && event->type() == QEvent::FocusIn) {
        // Selecting right away could be undone by the mouse press that gave the focus, so it waits
        // for the event loop.
        QTimer::singleShot(0, txtGrafa, [box = txtGrafa] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Looks for an exact key first, then for grafaNo without regard to case. When several rows share a
// number, the first is the fallback but the first visible one wins. With no match the focus is not
// moved and the dialog still closes with OK.
void frmTabIndexService::cmdOK_Click()
{
    // Hidden first, so that the form can take the focus set below.
    hide();
    const QString text = txtGrafa->text();
    QString target;
    for (const BoxRow &row : m_rows) {
        if (row.key == text) {
            target = row.key;
            break;
        }
    }
    if (target.isEmpty() && ClientForm) {
        GrafaClass finder(ClientForm);
        const QString wanted = text.toUpper();
        for (const BoxRow &row : m_rows) {
            if (row.grafaNo.toUpper() != wanted)
                continue;
            if (target.isEmpty())
                target = row.key;
            QWidget *control = finder.FindAnyControl(row.key);
            if (control && BoxControl::isVisible(control)) {
                target = row.key;
                break;
            }
        }
    }
    if (!target.isEmpty() && ClientForm)
        GrafaClass(ClientForm).SetFocus(target, false, false);
    if (m_changed && ClientForm)
        SaveTabOrder();
    OK = true;
    accept();
}

void frmTabIndexService::cmdCancel_Click()
{
    hide();
    reject();
}

void frmTabIndexService::cmdRestore_Click()
{
    if (!changeMode())
        return;
    if (MsgBox(QStringLiteral("Восстановить порядок прохождения граф?"), MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    // The stored order goes first, then the order remembered on the form is applied. A form
    // without a remembered list has had no stored order applied by SetTabIndexes, so its chain is
    // left as it is.
    Registry().DeleteKey(HKEY_CURRENT_USER, userOrderKey());
    const QStringList designed = ClientForm->property(DesignedOrderProperty).toStringList();
    if (!designed.isEmpty()) {
        // Refills m_controls, which controlOf reads just below; keys without a control are
        // skipped.
        BuildBoxList(false);
        QList<QWidget *> chain;
        for (const QString &key : designed) {
            if (QWidget *control = controlOf(key))
                chain.append(control);
        }
        BoxControl::applyTabChain(chain);
    }
    m_rows = BuildBoxList(true);
    // Moves not yet saved are dropped with the old rows, so OK has nothing to store.
    m_changed = false;
    refreshGrid();
}

void frmTabIndexService::selectRows(int first, int count)
{
    grdGrafas->clearSelection();
    for (int i = first; i < first + count; ++i)
        grdGrafas->selectionModel()->select(grdGrafas->model()->index(i, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Moves the first unbroken block of selected rows: of 2, 3 and 5 only 2 and 3 move. With nothing
// selected the current row is taken. The step is cut at the ends of the list, so a block at the
// top does not move up.
void frmTabIndexService::MoveSelectedRows(int step)
{
    if (m_rows.isEmpty() || step == 0)
        return;
    QList<int> selected;
    for (const QModelIndex &index : grdGrafas->selectionModel()->selectedRows())
        selected.append(index.row());
    if (selected.isEmpty() && grdGrafas->currentRow() >= 0)
        selected.append(grdGrafas->currentRow());
    if (selected.isEmpty())
        return;
    std::sort(selected.begin(), selected.end());
    int count = 1;
    while (count < selected.size() && selected[count] == selected[0] + count)
        ++count;
    const int first = selected[0];
    const int last = first + count - 1;
    step = step < 0 ? std::max(step, -first) : std::min(step, static_cast<int>(m_rows.size()) - 1 - last);
    if (step == 0)
        return;
    auto moveRow = [this, step](int row) {
        // Swap all but the TabIndex, so that column keeps its sequence.
        for (int at = row; at != row + step; at += step > 0 ? 1 : -1) {
            const int other = at + (step > 0 ? 1 : -1);
            std::swap(m_rows[at], m_rows[other]);
            std::swap(m_rows[at].tabIndex, m_rows[other].tabIndex);
        }
    };
    // The row at the leading edge goes first. Moving B, C of A, B, C, D up gives B, A, C, D and
    // then B, C, A, D; starting with C would give C, A, B, D and tear the block apart.
    if (step < 0) {
        for (int row = first; row <= last; ++row)
            moveRow(row);
    } else {
        for (int row = last; row >= first; --row)
            moveRow(row);
    }
    // The refill and the new current cell can scroll the list, so the top row is noted here and
    // put back last.
    const int top = grdGrafas->rowAt(0);
    refreshGrid();
    selectRows(first + step, count);
    // NoUpdate moves the current cell without collapsing the selection just made.
    grdGrafas->setCurrentCell(first + step, ColKey, QItemSelectionModel::NoUpdate);
    if (top >= 0)
        grdGrafas->scrollToItem(grdGrafas->item(top, 0), QAbstractItemView::PositionAtTop);
    m_changed = true;
}
