#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class FilterGridForm;
class QComboBox;
class QListWidget;
class QPushButton;
class Recordset;

// "Список значений ": the values of a field of the filter window's rows, in
// the order of a sort field, to put one into the box being filled. The left
// list holds the sort field's values, the right one the chosen field's value
// of the same row, so a value can be picked by what stands beside it; the
// drop-down list chooses that field among the filter window's fields.
class frmFIlterChoice : public QDialog
{
public:
    explicit frmFIlterChoice(FilterGridForm *filter, QWidget *parent = nullptr);
    ~frmFIlterChoice() override;

    FilterGridForm *frmFilter = nullptr;
    Recordset *Rs_Filter = nullptr; // the rows the filter window works on
    QString m_Field;                // the field shown beside the values
    QString m_Sort;                 // the field whose values are chosen, and their order
    int nItem = -1;                 // the filter window's row being filled

    QComboBox *cboFields = nullptr;
    QListWidget *lstSort = nullptr;
    QListWidget *lstField = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void Load();
    void ShowModal();
    void FillLists();
    // Puts the chosen value into the filter window's box and closes.
    void cmdOK_Click();

    using Answerer = std::function<void(frmFIlterChoice &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildLayout();
    void fieldChosen(int index);
    bool m_filling = false;
};
