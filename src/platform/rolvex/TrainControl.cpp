/*
 * Shows the attached state's wagons in a table and turns the user's clicks into calls on that
 * state. The buttons start or commit a train, the state answers with wagonsChanged, and reload
 * rebuilds the table from it. In the other direction, moving the current row stores that wagon's
 * id in the state, while the multiple selection lives in the view alone. The state is not owned:
 * the QPointer turns null when it is destroyed, hence the checks before its use.
 */
#include "platform/rolvex/TrainControl.h"

#include "platform/rolvex/TrainState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace Rolvex {

namespace {

// The array position is the stored status, so 1 gives "Пропущен"; a value outside 0 to 4, say 7,
// is shown as its number. A new text needs the upper bound raised with it.
QString statusText(int status)
{
    static const char *const texts[] = {"Не обработан", "Пропущен", "Задержан", "Возвращен", "Чужой"};
    return status >= 0 && status <= 4 ? QString::fromUtf8(texts[status]) : QString::number(status);
}

} // namespace

TrainControl::TrainControl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TrainControl"));
    m_trains = new QComboBox(this);
    m_trains->setObjectName(QStringLiteral("cmbTrain"));
    m_open = new QPushButton(QStringLiteral("Открыть поезд"), this);
    m_open->setObjectName(QStringLiteral("cmdOpenTrain"));
    m_close = new QPushButton(QStringLiteral("Закрыть поезд"), this);
    m_close->setObjectName(QStringLiteral("cmdCloseTrain"));
    m_caption = new QLabel(this);
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Вагон"), QStringLiteral("Накладная"), QStringLiteral("ТД"),
                                        QStringLiteral("Статус")});
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("GridWagons"));
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_trains, 1);
    buttons->addWidget(m_open);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_caption);
    layout->addWidget(m_view, 1);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_state && m_trains->currentIndex() >= 0)
            m_state->StartTrain(m_trains->currentData().toInt());
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_state)
            m_state->CommitTrain();
    });
    // setModel creates the selection model, so this connection has to come after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentChanged(); });
    reload();
}

void TrainControl::AttachState(TrainState *state)
{
    // Without this, attaching the same state twice would run reload twice for each change.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &TrainState::wagonsChanged, this, &TrainControl::reload);
    // The train list is filled here and nowhere else, so the state must already be open to have
    // its trains offered. It comes before reload, which enables the open button by the number of
    // entries.
    fillTrains();
    reload();
}

void TrainControl::fillTrains()
{
    m_trains->clear();
    if (!m_state || !m_state->IsStateOpen())
        return;
    for (const TrainState::Train &t : m_state->Trains())
        m_trains->addItem(QStringLiteral("№") + t.train + QStringLiteral(" от ") + t.date.toString(QStringLiteral("dd.MM.yyyy"))
                              + QStringLiteral(" (") + t.docN + QLatin1Char(')'),
                          t.docId);
}

void TrainControl::reload()
{
    const bool open = m_state && m_state->IsTrainOpened();
    m_open->setEnabled(m_state && m_state->IsStateOpen() && !open && m_trains->count() > 0);
    m_close->setEnabled(open);
    m_caption->setText(m_state ? QStringLiteral("Поезд ") + m_state->TrainNumber() : QString());
    m_model->removeRows(0, m_model->rowCount());
    if (!m_state)
        return;
    int current = -1;
    for (const TrainState::Wagon &w : m_state->Wagons()) {
        QList<QStandardItem *> row {new QStandardItem(w.vagon), new QStandardItem(w.g442), new QStandardItem(w.dkdId),
                                    new QStandardItem(statusText(w.status))};
        // The id travels in the first column's UserRole; currentChanged and SelectedRows read it
        // back from there.
        row.first()->setData(w.id, Qt::UserRole);
        // Taken before the append, the row count is the index this wagon is about to get.
        if (w.id == m_state->CurrentWagonId())
            current = m_model->rowCount();
        m_model->appendRow(row);
    }
    // NoUpdate moves the current row without selecting it; the rows selected before the reload are
    // gone with the old items.
    if (current >= 0)
        m_view->selectionModel()->setCurrentIndex(m_model->index(current, 0), QItemSelectionModel::NoUpdate);
}

void TrainControl::currentChanged()
{
    const QModelIndex index = m_view->selectionModel()->currentIndex();
    // Emptying the table in reload leaves no valid current index; ignoring that keeps the state's
    // wagon id, by which reload finds the row again.
    if (m_state && index.isValid())
        m_state->SetCurrentWagonId(m_model->index(index.row(), 0).data(Qt::UserRole).toInt());
}

QList<int> TrainControl::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model does not promise list order: rows picked as 5 and then 2 must come out
    // as 2, 5.
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int row : rows)
        ids << m_model->index(row, 0).data(Qt::UserRole).toInt();
    return ids;
}

void TrainControl::OnHostShown(const QString &caption)
{
    m_hostCaption = caption;
}

// Forgets the remembered caption whatever caption is passed.
void TrainControl::OnHostClosing(const QString &caption)
{
    Q_UNUSED(caption);
    m_hostCaption.clear();
}

} // namespace Rolvex
