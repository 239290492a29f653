/*
 * Lets the user confirm or correct two computed totals before they go into the declaration.
 * ConfirmTotals loads the values into the dialog's public fields, ShowModal puts them into the
 * boxes and runs the dialog, and the click handlers set DlgResult before closing it. DlgResult,
 * not the result code of QDialog, carries the answer, and the caller's values change only when it
 * is 6.
 */
#include "rules/totals/FormGetTotals.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // QDialog makes a focused auto-default button the default one. With that off, Enter pressed in
    // a text box stays with CmdOK, which the constructor makes the default.
    b->setAutoDefault(false);
    return b;
}

// The number of a box typed with "," or "."; none for a text that is no number or too big.
std::optional<double> numberOf(const QLineEdit *box)
{
    // NormaliseDecimal runs first so that either separator reaches ReadNumericText in one form; a
    // result other than Number gives none, and CmdOK_Click then keeps the dialog open.
    double value = 0;
    if (mdlDecimalInString::ReadNumericText(mdlDecimalInString::NormaliseDecimal(box->text()), &value)
        != mdlDecimalInString::NumericText::Number)
        return std::nullopt;
    return value;
}

} // namespace

FormGetTotals::FormGetTotals(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGetTotals"));
    setWindowTitle(QStringLiteral("Подтверждение"));
    auto *frame = new QGroupBox(QStringLiteral("Перенести суммы в декларацию?"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(frame);
    const char *const labels[2] = {"Общее количество мест", "Обшая фактурная стоимость"};
    for (int i = 0; i < 2; ++i) {
        TextTotal[i] = new QLineEdit(frame);
        TextTotal[i]->setObjectName(QStringLiteral("TextTotal_%1").arg(i));
        // The dialog watches both boxes itself; eventFilter tells them apart from other objects by
        // comparing pointers.
        TextTotal[i]->installEventFilter(this);
        form->addRow(QString::fromUtf8(labels[i]), TextTotal[i]);
    }
    CmdOK = button(this, QStringLiteral("Да"), "CmdOK");
    CmdOK->setDefault(true);
    cmdNo = button(this, QStringLiteral("Нет"), "cmdNo");
    CmdCancel = button(this, QStringLiteral("Отмена"), "CmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOK);
    buttons->addWidget(cmdNo);
    buttons->addWidget(CmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, &FormGetTotals::CmdOK_Click);
    connect(cmdNo, &QPushButton::clicked, this, &FormGetTotals::cmdNo_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FormGetTotals::CmdCancel_Click);
}

void FormGetTotals::ShowModal()
{
    const double values[2] = {PlaceCount, FaktStoim};
    for (int i = 0; i < 2; ++i) {
        TextTotal[i]->setText(mdlDecimalInString::NumberToLocaleText(values[i]));
        TextTotal[i]->selectAll();
    }
    DlgResult = 2; // closing the window is "Отмена"
    DialogSeam::Answerers<FormGetTotals>::run(*this);
}

bool FormGetTotals::eventFilter(QObject *watched, QEvent *event)
{
    // The text is selected as the focus leaves, so it is already marked when the user comes back.
    // The event is then passed to the base class and not swallowed, since the box must still
    // handle its own loss of focus.
    if (event->type() == QEvent::FocusOut)
        for (QLineEdit *box : TextTotal)
            if (watched == box)
                box->selectAll();
    return QDialog::eventFilter(watched, event);
}

void FormGetTotals::CmdOK_Click()
{
    // Both boxes are read into locals before a field is set. With "5" in the first and "abc" in
    // the second, PlaceCount keeps its old value, the second box gets the focus and the dialog
    // stays open.
    double values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = numberOf(TextTotal[i]);
        if (!value) {
            MsgBox(QStringLiteral("Введено некорректное значение"), MessageSeam::Exclamation);
            TextTotal[i]->setFocus();
            return;
        }
        values[i] = *value;
    }
    PlaceCount = values[0];
    FaktStoim = values[1];
    DlgResult = 6;
    accept();
}

void FormGetTotals::cmdNo_Click()
{
    // "Нет" closes through accept() just as "Да" does, so code that looked at the QDialog result
    // alone could not tell the two apart; 7 does.
    DlgResult = 7;
    accept();
}

void FormGetTotals::CmdCancel_Click()
{
    DlgResult = 2;
    reject();
}

namespace mdlEditAuto {

int ConfirmTotals(double &placeCount, double &invoiceValue)
{
    FormGetTotals dialog;
    dialog.PlaceCount = placeCount;
    dialog.FaktStoim = invoiceValue;
    dialog.ShowModal();
    if (dialog.DlgResult == 6) {
        placeCount = dialog.PlaceCount;
        invoiceValue = dialog.FaktStoim;
    }
    return dialog.DlgResult;
}

} // namespace mdlEditAuto
