#pragma once

#include "reference/currency/ValutaClass.h"

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsExtraExpenses;

// "Распределить расходы по товарам": the four extra expenses of a declaration,
// each with its currency (F4, a double click or the right button on the
// letter code changes it, offering to recalculate the amount), which of them
// take part and which value is computed. It edits the record handed in
// Expenses, only on OK; clsExtraExpenses::ShowDialog opens it.
class FormGetExpenses : public QDialog
{
    Q_OBJECT
public:
    explicit FormGetExpenses(QWidget *parent = nullptr);

    clsExtraExpenses *Expenses = nullptr;
    bool IsOK = false;
    QString CurND;
    bool ShowExpModeSelection = false;
    QString DisabledExpModes;
    bool ShowCheckAfterDistr = false;
    qint16 SelectedExpMode() const { return m_selectedExpMode; }
    void setSelectedExpMode(qint16 mode) { m_selectedExpMode = mode; }

    // Loads the form from the members above and shows it modally (or hands it to the test's answerer).
    void ShowModal();

    using Answerer = DialogSeam::Answerers<FormGetExpenses>::Answerer;
    static void setAnswerer(Answerer answerer)
    {
        DialogSeam::Answerers<FormGetExpenses>::install(std::move(answerer));
    }

    static constexpr int Rows = 4;
    static constexpr int Modes = 3;
    QFrame *FrameExpenses = nullptr;
    QLabel *lblExpenses[Rows] {};
    QLineEdit *TextExpenses[Rows] {};
    QLineEdit *TextAbbr[Rows] {};
    QFrame *FrameInclude = nullptr;
    QCheckBox *chkInclude[Rows] {};
    QFrame *FrameExpMode = nullptr;
    QRadioButton *optExpMode[Modes] {};
    QCheckBox *chkCheckAfterDistr = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    // The currency chooser for row i; a chosen currency is applied to the row.
    void ChooseCurrency(int i);
    // Code c becomes row i's currency, the amount recalculated when the user agrees.
    void ApplyCurrency(int i, const QString &c);
    // The row's current currency.
    const ValutaClass &RowCurrency(int i) const { return m_currency[i]; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void FillRows();
    void ArrangeModes();
    void HideDisabledModes();
    void SelectMode();
    int rowOf(const QObject *widget) const;
    bool abbrEvent(int i, QEvent *event);
    void AskAndChooseCurrency(int i);

    ValutaClass m_currency[Rows];
    qint16 m_selectedExpMode = 0;
};
