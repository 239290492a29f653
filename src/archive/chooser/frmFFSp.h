#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class Recordset;
struct DataControl;

// "Поиск/Фильтр" for one field: the value of one column is found row by row
// or the host's rows are filtered by it; a date field takes a day or an
// interval of days. On a lookup column (UnboundFieldMode) the typed text is
// handed to the host's UnboundFind. The opener sets the public variables,
// shows the dialog and reads Criteria and FilterValue.
class frmFFSp : public QDialog
{
public:
    explicit frmFFSp(QWidget *parent = nullptr);
    ~frmFFSp() override;

    QObject *FindForm = nullptr;
    DataControl *FindData = nullptr;
    bool isFilter = false;
    QString NameField;
    bool UnboundFieldMode = false;
    QString Criteria;    // out: the criterion of the last find or filter
    QString FilterValue; // out: the criterion of the filter applied

    QLineEdit *txtFind = nullptr;
    QCheckBox *chkTill = nullptr; // "До"
    QLineEdit *txtTill = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblHint = nullptr;

    // The days typed in the boxes; a null date when a box holds no valid date.
    QDate DateFrom() const;
    QDate DateTo() const;
    QString CriteriaDate() const;
    QString CriteriaDateInterval(const QDate &from, const QDate &to) const;
    QString CriteriaDateTo() const;
    bool isDateField() const { return m_dateField; }

    void Load();
    void ShowModal();
    // "Поиск" / "Фильтр": the find, the filter or the host's own lookup.
    void cmdFind_Click();
    void DoFind();

    using Answerer = std::function<void(frmFFSp &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildLayout();
    void prepareDateField();
    bool buildCriteria();
    void applyFilter();
    void findRow();
    void startNewSearch();
    void release();

    Recordset *m_rs = nullptr;
    bool m_firstSearch = true;
    bool m_dateField = false;
    int m_fieldType = 0;
};
