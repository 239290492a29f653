#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class Recordset;
class TDBGrid;

// "Настройка фильтра\поиска": which columns of a journal's grid take part in
// its filter and search, and how (FilterConfiguration holds the records).
class FormConfigFilter : public QDialog
{
public:
    explicit FormConfigFilter(QWidget *parent = nullptr);
    ~FormConfigFilter() override;

    int DocId = 0;
    TDBGrid *tdbgConfig = nullptr;
    Recordset *rsConfig = nullptr;

    QListWidget *lstAll = nullptr;      // "Все поля"
    QListWidget *lstSelected = nullptr; // "Выбранные поля"
    QPushButton *cmdToSelected = nullptr;
    QPushButton *cmdToAll = nullptr;
    QGroupBox *fraParams = nullptr;     // "Параметры"
    QCheckBox *chkActive = nullptr;
    QLineEdit *txtDefault = nullptr;
    QComboBox *cmbClassif = nullptr;
    QCheckBox *chkRange = nullptr;
    QCheckBox *chkInFilter = nullptr;
    QCheckBox *chkInSearch = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdDefault = nullptr;

    // True when a column of tdbgConfig has the data field sName.
    bool isPresentList(const QString &sName) const;
    const QStringList &records() const { return m_records; }
    bool isLoaded() const { return m_loaded; }

    // False when the dialog closed at once (a damaged configuration left as it was).
    bool Load();
    void ShowModal();
    void cmdOK_Click();
    void cmdDefault_Click();
    // Moves the current entry of the chosen fields, storing the shown field first.
    void SelectField(int row);
    void MoveItems(QListWidget *from, QListWidget *to);

    using Answerer = std::function<void(FormConfigFilter &)>;
    static void setAnswerer(Answerer answerer);

    // Opens the dialog for a journal's grid.
    static void ShowFilterConfiguration(int docKind, TDBGrid *grid, Recordset *rs);

private:
    void buildLayout();
    bool readRecords();
    void showField(int record);
    void storeShownField();
    int recordOf(QListWidget *list, int row) const;

    QStringList m_records; // 0-based here, record n is "Field" + (n + 1)
    int m_shown = -1;
    bool m_changed = false;
    bool m_showing = false;
    bool m_loaded = false;
};
