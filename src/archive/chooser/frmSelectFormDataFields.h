#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class QListWidget;
class QPushButton;

// "Выбор заполняемых полей": the user picks boxes of a document form whose
// values are then copied into other documents. One line per bound text box
// the user may fill, as its tab position and its status-line hint.
class frmSelectFormDataFields : public QDialog
{
public:
    explicit frmSelectFormDataFields(QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    bool IsOK = false;

    // Lists the boxes of ActForm; the line of ActControl is current and selected.
    void Load(QWidget *ActForm, QWidget *ActControl);
    // The boxes of the selected lines, in list order.
    QList<QWidget *> SelectedBoxes() const;

    // True after "OK", with the chosen boxes in SelectedCollection (which is emptied first).
    static bool SelectFormDataFields(QWidget *ActForm, QWidget *ActControl, QList<QWidget *> &SelectedCollection);

    using Answerer = std::function<void(frmSelectFormDataFields &)>;
    static void setAnswerer(Answerer answerer);

private:
    QList<QWidget *> m_boxes; // element i is the box of line i
};
