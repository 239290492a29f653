#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class Database;
class MainGridClass;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDBGrid;

// "Поиск писем по данным о поезде": the trains of the border station's data
// above, this workplace's train list below. Selecting a train fills the list
// with the train's loaded wagons and, for each, the letter found for it; the
// letters journal then filters by that list. Everything runs on the
// transport-documents database, the workplace id bound into every statement.
class NaturListForm : public QDialog
{
    Q_OBJECT
public:
    explicit NaturListForm(QWidget *parent = nullptr);
    ~NaturListForm() override;

    // Shown modally over parent (through the dialog seam).
    static void ShowModal(QWidget *parent);
    using Answerer = std::function<void(NaturListForm &)>;
    static void setAnswerer(Answerer answerer);

    // The find and filter dialogs' callback: nothing to do here.
    Q_INVOKABLE void OnFilterChange() {}

    void RefreshTrainList();
    void RefreshNaturList();
    // Fills this workplace's list from the current train; false when nothing was done.
    bool SelectTrain();
    void ClearList();

    TDBGrid *GridTrains = nullptr;
    TDBGrid *GridVagons = nullptr;
    QLabel *lblVagons = nullptr;
    std::array<QRadioButton *, 3> TrainNums {};
    QCheckBox *chkLastDateTrains = nullptr;
    QCheckBox *DropDown = nullptr;
    QPushButton *cmdFindLetters = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdSelectTrain = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdFilter = nullptr;
    QPushButton *cmdCancelFilter = nullptr;
    std::array<QPushButton *, 2> cmdSort {};

private:
    void buildControls();
    void connectControls();
    void dropDownChanged(bool ticked);
    QString trainCondition() const;
    bool fillList(Database &db, const QVariant &trainId);

    DataControl m_dataTrains;
    DataControl m_dataVagons;
    std::unique_ptr<MainGridClass> m_trainsClass;
    std::unique_ptr<MainGridClass> m_vagonsClass;
    QGroupBox *m_trainsFrame = nullptr;
};
