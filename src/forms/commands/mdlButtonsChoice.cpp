// F4 on a box of a document form: the box's classifier, or the finance program for the contract and account boxes.
#include "forms/commands/mdlButtonsEdit.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/ui/BoundBoxes.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/finance/ZavFinanceUtil.h"

#include <QWidget>

namespace mdlButtons {

namespace {

using namespace mdlClassificatorCommon;

QString specFor(const QString &field) { return field.isEmpty() ? QString() : QStringLiteral(";;") + field; }

// The contract and account boxes are chosen in the finance program: the document is saved,
// handed over, and shown again with what came back.
bool chooseInFinance(const QString &field)
{
    const QString name = field.toUpper();
    const int function = name == QLatin1String("DECLCONTRACTNUM") ? 4 : name == QLatin1String("DECLACCOUNTSNUM") ? 5 : 0;
    if (!function)
        return false;
    SaveCurrentDocument();
    ZavFinanceUtil::FinanceSelect_doc(function, QString(), -1, false);
    RefreshActiveDocForm();
    return true;
}

} // namespace

void ChooseForDeclarationBox(QWidget *form, const QString &field)
{
    QWidget *control = FocusedControlOf(form);
    if (chooseInFinance(field.isEmpty() ? BoundBoxes::column(control) : field))
        return;
    FindAndCallClassifOn(form, control, ValuesFromForm | ReturnValues, specFor(field));
}

// The page forms share the rows of the pseudo-form "DOST"; a box without one is looked up under its form.
void ChooseForPageBox(QWidget *form, const QString &field)
{
    QWidget *control = FocusedControlOf(form);
    ClfContext context;
    BuildClassifContext(context, true, specFor(field), form, control);
    context.FormName = QStringLiteral("DOST");
    QString criteria;
    const bool shared = FindClassifDescriptor(context, false, criteria);
    const QString spec = (shared ? QStringLiteral("DOST") : QString()) + specFor(field);
    FindAndCallClassifOn(form, control, ValuesFromForm | ReturnValues, spec);
}

} // namespace mdlButtons
