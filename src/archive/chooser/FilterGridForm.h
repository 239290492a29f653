#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class Recordset;
class TDBGrid;
struct DataControl;

// "Поиск/Фильтр" over several fields: one row of conditions per visible
// column of the host's grid, joined with AND or OR; the rows' states and
// values are remembered per host form, grid, context and field. The opener
// sets the public variables, shows the dialog and reads FilterValue.
class FilterGridForm : public QDialog
{
public:
    // One row of conditions.
    struct Row
    {
        QString field;
        bool isDate = false;
        int type = 0;
        QCheckBox *chkField = nullptr;   // captioned with the column's caption
        QLabel *lblFrom = nullptr;       // "от", date rows
        QLineEdit *txtValue = nullptr;
        QCheckBox *chkTill = nullptr;    // "до", date rows
        QLineEdit *txtTill = nullptr;    // the upper date, date rows
        QPushButton *cmdList = nullptr;  // opens the list of the field's values
    };

    explicit FilterGridForm(QWidget *parent = nullptr);
    ~FilterGridForm() override;

    bool isFilter = false;
    QObject *frmFind = nullptr;
    TDBGrid *tdbgFind = nullptr;
    DataControl *Data1 = nullptr;   // the host's data control: searched, and given the filtered rows
    QString RegistryContextId;
    QString FilterValue;            // out: the criterion applied last
    bool FilterChanged = false;     // out: a filter was applied or taken off

    QScrollArea *scrRows = nullptr;
    QCheckBox *chkHideUnchecked = nullptr; // "скрыть неотмеченные"
    QPushButton *cmdCheckAll = nullptr;
    QPushButton *cmdUncheckAll = nullptr;
    QRadioButton *optAnd = nullptr;   // "все условия (И)"
    QRadioButton *optOr = nullptr;    // "хотя бы одно (ИЛИ)"
    QPushButton *cmdOK = nullptr;     // "Фильтр" / "Поиск"
    QPushButton *cmdCancelFilter = nullptr; // "Снять фильтр"
    QPushButton *cmdClose = nullptr;
    QListWidget *lstValues = nullptr;
    QLineEdit *ActiveTextField = nullptr; // the value box the user was in last

    const QList<Row> &rows() const { return m_rows; }
    int listRow() const { return m_listRow; }

    void Load();
    void ShowModal();
    void BuildFieldRows();
    void AddField(const QString &DataField, const QString &Caption);
    // The criterion of the checked rows (empty when none); invalid values are reported and left out.
    QString BuildCriteria();
    void cmdOK_Click();
    void cmdCancelFilter_Click();
    void cmdList_Click(int row);
    // F4 in a value box: the value chooser of the row's field, whose choice goes into the box.
    void OpenValueChooser(int row);
    void SaveSettings();

    // "GRID\<FORM>\<GRID>\<context>\<field>\Filter_Params" under the program's key.
    QString FieldKey(const QString &field) const;

    using Answerer = std::function<void(FilterGridForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildLayout();
    void clearRows();
    void layoutRow(Row &row, int index);
    void setAllChecked(bool checked);
    void markChanged();
    void applyFilter(const QString &criteria);
    void findRow(const QString &criteria);
    void fillValueList(const Row &row);
    void placeValueList(const Row &row);
    void chooseListValue();
    void hideValueList();
    bool isDateBox(const QObject *watched) const;
    int valueRowOf(const QObject *watched) const; // the row of a value box, -1 for any other
    void takeSearchedRecordset();
    Recordset *hostRecordset() const;

    QList<Row> m_rows;
    QWidget *m_rowsPanel = nullptr;
    QGridLayout *m_rowsLayout = nullptr;
    std::unique_ptr<Recordset> rsFind; // the rows filtered: the host's rows when the dialog opened
    int m_listRow = -1;
    bool m_restart = false;
    bool m_loaded = false;
};
