#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Подтверждение" — "Перенести суммы в декларацию?": the places and the
// invoice value that the goods list computed, editable. "Да" (DlgResult 6)
// takes both boxes as numbers, with either decimal separator; "Нет" gives 7
// and "Отмена" (or closing) 2, the fields left as they were given.
class FormGetTotals : public QDialog
{
    Q_OBJECT
public:
    explicit FormGetTotals(QWidget *parent = nullptr);

    double PlaceCount = 0;
    double FaktStoim = 0;
    qint16 DlgResult = 2;

    // Shows the two fields and runs the dialog modally (or through the test's answerer).
    void ShowModal();

    using Answerer = DialogSeam::Answerers<FormGetTotals>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<FormGetTotals>::install(std::move(answerer)); }

    QLineEdit *TextTotal[2] {}; // 0 the places, 1 the invoice value
    QPushButton *CmdOK = nullptr;
    QPushButton *cmdNo = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdOK_Click();
    void cmdNo_Click();
    void CmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace mdlEditAuto {
// The dialog over the two totals: 6 with the edited values handed back, 7 or 2.
int ConfirmTotals(double &placeCount, double &invoiceValue);
} // namespace mdlEditAuto
