// The rules that run when a box of a document form is left.
#include "forms/commands/mdlButtonsEdit.h"

#include "foundation/ui/BoundBoxes.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "reference/currency/mdlValuta.h"

#include <QLineEdit>
#include <QMetaObject>

namespace mdlButtons {

namespace {

// The data field of a box: its bound column, or the property the box finder reads; upper case.
QString boxField(const QWidget *box)
{
    const QString bound = BoundBoxes::column(box);
    return (bound.isEmpty() ? box->property("dataField").toString() : bound).toUpper();
}

// The form's box of the field, through the form's own box finder.
QLineEdit *formBox(QWidget *form, const QString &field)
{
    QWidget *box = nullptr;
    QMetaObject::invokeMethod(form, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, field));
    return qobject_cast<QLineEdit *>(box);
}

// A box the user may fill: not closed, not excluded, not read-only (on another page it still counts).
bool isEditable(const QLineEdit *box)
{
    return box && !box->isHidden() && box->isEnabled() && !box->isReadOnly();
}

// A changed currency of box 22 may become the currency of the invoice value of every goods item.
void offerInvoiceCurrency(QWidget *form, const QString &code)
{
    QLineEdit *invoiceCurrency = formBox(form, QStringLiteral("InvcCostCode"));
    if (!isEditable(invoiceCurrency))
        return;
    if (MsgBox(QStringLiteral("Заполнить во всех товарах одинаковый код валюты стоимости?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    invoiceCurrency->setText(code);
    BoundBoxes::setChanged(invoiceCurrency, true);
    QWidget *box = invoiceCurrency;
    SpreadToAllGoods(form, box, true);
}

} // namespace

void OnLostFocusG221(QWidget *Box)
{
    auto *box = qobject_cast<QLineEdit *>(Box);
    QWidget *form = box ? mdlFormUtilities::FormOf(box) : nullptr;
    if (!form || form != mdlFormUtilities::ActiveForm())
        return;
    const QString field = boxField(box);
    const bool changed = BoundBoxes::changed(box);
    if (field == QLatin1String("G221")) {
        mdlValuta::gValutaDoc().setCode(box->text().trimmed());
        bool replaced = false;
        zavUtilities::NormaliseNumericControl(box, false, replaced);
        BoundBoxes::setChanged(box, changed || replaced); // writing the text back keeps the box unsaved
    }
    if ((field == QLatin1String("G221") || field == QLatin1String("G221_BUK")) && changed)
        offerInvoiceCurrency(form, box->text().trimmed());
    ErrorHandle::ShowPendingError(QStringLiteral("OnLostFocusG221"));
}

} // namespace mdlButtons
