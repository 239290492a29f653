#include "reference/classifiers/ClassifiersInstall.h"

#include "documents/kinds/TdFormBoxHooks.h"
#include "documents/kinds/BoxRuleHooks.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/FormHooks.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/finance/ZavFinanceUtil.h"
#include "reference/info/mdlInfo.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QWidget>

namespace {

using namespace mdlClassificatorCommon;

QWidget *focusIn(QWidget *form)
{
    QWidget *focused = QApplication::focusWidget();
    if (form && focused && !form->isAncestorOf(focused))
        return form->focusWidget();
    return focused;
}

QString specFor(const QString &field) { return field.isEmpty() ? QString() : QStringLiteral(";;") + field; }

// The contract and account boxes are chosen in the finance program: the document is saved,
// handed over, and shown again with what came back.
bool chooseInFinance(const QString &field)
{
    const QString name = field.toUpper();
    const int function = name == QLatin1String("DECLCONTRACTNUM") ? 4 : name == QLatin1String("DECLACCOUNTSNUM") ? 5 : 0;
    if (!function)
        return false;
    mdlButtons::SaveCurrentDocument();
    ZavFinanceUtil::FinanceSelect_doc(function, QString(), -1, false);
    mdlButtons::RefreshActiveDocForm();
    return true;
}

// F4 on a box of a declaration: its classifier, the values of the form given and the choice written back.
void chooseForDeclarationBox(QWidget *form, const QString &field)
{
    QWidget *control = focusIn(form);
    if (chooseInFinance(field.isEmpty() ? BoundBoxes::column(control) : field))
        return;
    FindAndCallClassifOn(form, control, ValuesFromForm | ReturnValues, specFor(field));
}

// The page forms share the rows of the pseudo-form "DOST"; a box without one is looked up under its form.
void chooseForPageBox(QWidget *form, const QString &field)
{
    QWidget *control = focusIn(form);
    ClfContext context;
    BuildClassifContext(context, true, specFor(field), form, control);
    context.FormName = QStringLiteral("DOST");
    QString criteria;
    const bool shared = FindClassifDescriptor(context, false, criteria);
    const QString spec = (shared ? QStringLiteral("DOST") : QString()) + specFor(field);
    FindAndCallClassifOn(form, control, ValuesFromForm | ReturnValues, spec);
}

QVariant selectGoodsItem(const QString &title, const QString &sql)
{
    QStringList values {QString()};
    if (!SelectClassifValues(title, gArchiveDb.get(), sql, QStringLiteral("G32"), QStringLiteral("G312"), 0, values)
        || values.first().isEmpty())
        return QVariant();
    return values.first();
}

// The sample goods item: from the current declaration or from all of them.
bool chooseSample(const mdlGoods::SampleRequest &request, qint16 &g32, QString &nd)
{
    QStringList values {QString(), QString()};
    if (!SelectClassifValuesAlt(request.title, request.currentCaption, request.allCaption, gArchiveDb.get(),
                                request.currentSql, request.allSql, QStringLiteral("G32;ND"), QStringLiteral("G312"), 0,
                                values)
        || values.first().isEmpty())
        return false;
    g32 = qint16(values.first().toInt());
    if (!values.at(1).isEmpty())
        nd = values.at(1);
    return true;
}

} // namespace

void installClassifiers()
{
    BoxRuleHooks &rules = boxRuleHooks();
    rules.ChooseForDeclarationBox = chooseForDeclarationBox;
    rules.ChooseForPageBox = chooseForPageBox;
    rules.InsertConstant = [] { InsertConstant(); };
    rules.SelectGoodsItem = selectGoodsItem;
    mdlGoods::SetSamplePicker(chooseSample);

    TdFormBoxHooks &boxes = tdFormBoxHooks();
    boxes.CheckTnvedCode = [](const QString &code, bool showMessages, const QDate &day) {
        mdlRJDeclarations::CheckTnvedCode(code, showMessages, day);
    };
    boxes.UnitCodeOfCommodity = [](const QString &code) { return mdlRJDeclarations::RJUnitsByPartialCode(code); };
    boxes.UnitName = [](const QString &unitCode) { return mdlInfo::GetUnitName(unitCode); };
    boxes.AutoEnrichClassif = [](QWidget *form, QWidget *control) { AutoEnrichClassif(form, control); };

    FormHooks &forms = formHooks();
    forms.CheckByClassif = [](QWidget *form, QWidget *control) { CheckByClassif(form, control, false); };
    forms.CallClassifByName = [](QWidget *form, bool valuesFromForm, bool returnValues, const QString &objectName) {
        FindAndCallClassifOn(form, focusIn(form), (valuesFromForm ? ValuesFromForm : 0) | (returnValues ? ReturnValues : 0),
                             objectName);
    };
}
