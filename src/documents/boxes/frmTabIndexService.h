#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Перечень граф документа": the boxes of a document form in tab order with
// their descriptions; the user jumps to a box by its data field. The same
// service finds the next box in tab order and the limits of the tab order,
// and, for a client form that allows it (its property TabIndexChangeEnabled
// with a TabIndexesContextID), keeps the user's own tab order and tab stops
// under MAIN\TABINDEXES\<form name>\<context> of the program's settings key.
class frmTabIndexService : public QDialog
{
    Q_OBJECT
public:
    // One box of the list.
    struct BoxRow
    {
        QString grafaNo;       // always empty
        QString key;           // data field of a text box or check box, Tag of a grid or button
        QString hint;          // status-line hint, only in the dialog's list
        int tabIndex = 0;
        bool tabStop = false;
        bool tabStopChangeable = true;
    };

    explicit frmTabIndexService(QWidget *parent = nullptr);

    QPointer<QWidget> ClientForm;
    bool OK = false;
    bool bTabIndexChangeEnabled = false;

    // The next visible tab stop with a TabIndex above 0 and above the current
    // control's; False (result = current) when there is none.
    bool FindNextControl(QWidget *CurrentControl, QWidget *&ResultControl);
    bool FindNextGrafa(QWidget *CurrentControl, QWidget *&ResultControl);
    bool MoveNextControl(QWidget *CurrentControl);
    bool MoveNextGrafa(QWidget *CurrentControl);
    bool FindLimitTabIndexes(int &MaxTabIndex, int &MinTabIndex);
    // Applies the user's stored order to the client form; True when applied.
    bool SetTabIndexes();

    static QString BoxKey(const QWidget *control);
    // The boxes of the client form sorted by TabIndex, hints only withHints.
    QVector<BoxRow> BuildBoxList(bool withHints);

    // Loads the list into the dialog; ShowDialog loads and shows it modally, giving OK.
    void Form_Load();
    bool ShowDialog();

    // A test answers the modal dialog here (it reads the list and presses its buttons).
    using Answerer = std::function<void(frmTabIndexService &)>;
    static void setAnswerer(Answerer answerer);

    // The dialog's commands.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRestore_Click();
    void MoveSelectedRows(int step);

    const QVector<BoxRow> &rows() const { return m_rows; }
    QLineEdit *jumpBox() const { return txtGrafa; }
    QTableWidget *grid() const { return grdGrafas; }
    bool changeMode() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString userOrderKey() const;
    QString contextId() const;
    bool clientAllowsChange() const;
    QWidget *controlOf(const QString &key) const;
    void SaveTabOrder();
    void refreshGrid();
    void selectRows(int first, int count);
    void onCurrentRowChanged(int row);
    void onCellChanged(int row, int column);
    void onDoubleClicked(int row, int column);
    void rememberDesignedOrder();

    QLineEdit *txtGrafa = nullptr;
    QTableWidget *grdGrafas = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdUp = nullptr;
    QPushButton *cmdDown = nullptr;
    QPushButton *cmdRestore = nullptr;

    QVector<BoxRow> m_rows;
    QHash<QString, QWidget *> m_controls;
    bool m_changed = false;
    bool m_filling = false;
};
