#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;
class TDBGrid;
struct DataControl;

// "Поиск" over several fields of a recordset at once: one labelled box per
// field, the filled boxes joined with AND, "Поиск" for the first match and
// "Следующий" for the next one.
class SearchForm : public QDialog
{
public:
    explicit SearchForm(QWidget *parent = nullptr);
    ~SearchForm() override;

    // The recordset searched; setting it marks the dialog as ready.
    void setRecordset(Recordset *rs);
    Recordset *recordset() const { return m_rs; }
    TDBGrid *GridObject = nullptr;
    qint16 FieldsCount = 0; // the first fields of the recordset; 0 all
    bool IsGridSet = false;

    QList<QLabel *> lblField;
    QList<QLineEdit *> txtField;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdExit = nullptr;

    // The label of the recordset's field i.
    QString FieldLabel(int i) const;
    // The criterion of the filled boxes; empty when none counts.
    QString BuildCriteria() const;

    void Load();
    void ShowModal();
    void cmdFind_Click();

    using Answerer = std::function<void(SearchForm &)>;
    static void setAnswerer(Answerer answerer);

    // The simple search over a data control's recordset, shown modally; the
    // grid then shows the record found.
    static void ShowSimpleSearch(DataControl *Data, TDBGrid *Grid = nullptr, int Count = 0);

private:
    void buildRows();
    int boxWidth(int field) const;
    void startOver();

    Recordset *m_rs = nullptr;
    bool m_ready = false;
    QString m_criteria;
};
