#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace Rolvex {

class TrainState;

// The border-station program's wagon list: the wagons of the attached state's open train, several
// of them selectable, with the program's own buttons to open a train and to close it (the state
// then raises OnStartTrain and OnCommitTrain).
class TrainControl : public QWidget
{
    Q_OBJECT
public:
    explicit TrainControl(QWidget *parent = nullptr);

    // Shows and moves through the wagons of state; nullptr detaches it.
    void AttachState(TrainState *state);
    // The ids of the selected wagons, in the list's order.
    QList<int> SelectedRows() const;
    void OnHostShown(const QString &caption);
    void OnHostClosing(const QString &caption);
    QString hostCaption() const { return m_hostCaption; }

    QTableView *view() const { return m_view; }
    QComboBox *trainChoice() const { return m_trains; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *closeButton() const { return m_close; }

private:
    void reload();
    void fillTrains();
    void currentChanged();

    QPointer<TrainState> m_state;
    QComboBox *m_trains = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_caption = nullptr;
    QTableView *m_view = nullptr;
    QStandardItemModel *m_model = nullptr;
    QString m_hostCaption;
};

} // namespace Rolvex
