#include "rules/filling/mdlEditAutoFill.h"

#include "rules/totals/TotalsAccess.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "rules/totals/mdlTotal.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsItems.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"

#include <QWidget>

namespace mdlEditAuto {

namespace {

bool available(QWidget *form, const char *field)
{
    return GrafaUtilities::IsGrafaAvailable(QString::fromLatin1(field), form, false, false);
}

bool oneItem(QWidget *form)
{
    return GrafaClass(form).cbValue(QStringLiteral("OnlyOneGds"));
}

void notComputedNotice(QWidget *form, const char *field)
{
    if (TotalsAccess::isActivated(form))
        mdlTotal::ShowTotalNotComputed(mdlTotal::TotalNaturalName(QString::fromLatin1(field)), 0);
}

// Rule 3: the number of goods items.
void fillCount(QWidget *form)
{
    if (!available(form, "G05"))
        return;
    if (oneItem(form))
        notComputedNotice(form, "G05");
    else
        RecalcTotalGrafa(form, TotalsAccess::visibleBox(form, QStringLiteral("G05")));
}

// Rule 12: the currency of the total value, when the goods share one invoice currency.
void fillTotalCurrency(QWidget *form, bool askUser)
{
    if (!available(form, "G221_BUK") || !available(form, "InvcCostCode"))
        return;
    TotalsAccess::save(form);
    std::unique_ptr<Recordset> rs;
    if (!gArchiveDb
        || !zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs,
                                              QStringLiteral("SELECT InvcCostCode AS G221_BUK FROM QENDOP WHERE ND = ? "
                                                             "GROUP BY InvcCostCode"),
                                              QString(), false, Recordset::Snapshot, false, {TotalsAccess::numberOf(form)}))
        return;
    // One currency, several, or none (read as they come: counting would run the query twice).
    const bool none = rs->isEOF();
    QString code = none ? QString() : rs->value(0).toString().trimmed();
    const bool several = !none && rs->moveNext() && !rs->isEOF();
    if (several)
        code.clear();
    if (several && askUser) {
        MsgBox(QStringLiteral("Необходимо проставить одинаковые коды валют в товарах, чтобы автоматически вычислялась общая валюта."),
               MessageSeam::Exclamation);
    }
    if (code.isEmpty())
        return;
    const QString shown = GrafaUtilities::GetGrafaText(QStringLiteral("G221_BUK"), form);
    if (shown == code)
        return;
    if (!shown.isEmpty() && askUser
        && MsgBox(QStringLiteral("Изменить код валюты общей стоимости?"), MessageSeam::YesNo | MessageSeam::Question)
               != MessageSeam::Yes)
        return;
    GrafaUtilities::SetGrafaText(code, QStringLiteral("G221_BUK"), form);
}

// Rule 13: the total value, in the currency of box 22.
void fillTotalValue(QWidget *form, bool askUser)
{
    if (!available(form, "G222") || !available(form, "G42"))
        return;
    if (oneItem(form)) {
        notComputedNotice(form, "G222");
        return;
    }
    TotalsAccess::save(form);
    AutoFillGrafa(form, QStringLiteral("G221_BUK"), askUser);
    AutoTotalCost(form, TotalsAccess::visibleBox(form, QStringLiteral("G222")), askUser);
}

// Rule 15: the customs value of the goods.
void fillCustomsValue(QWidget *form)
{
    if (!available(form, "G12") || !available(form, "G45"))
        return;
    TotalsAccess::save(form);
    const auto sum = TotalsAccess::aggregate(QStringLiteral("SUM(G45)"), QStringLiteral("QENDOP"),
                                             TotalsAccess::numberOf(form), QString(), QString());
    if (sum && !TotalsAccess::sameNumber(*sum, TotalsAccess::boxNumber(form, QStringLiteral("G12"))))
        TotalsAccess::writeNumber(form, QStringLiteral("G12"), *sum);
}

void runRule(QWidget *form, const QString &field, bool askUser)
{
    if (field == QLatin1String("G05"))
        fillCount(form);
    else if (field == QLatin1String("G06"))
        AutoGrafa06(false);
    else if (field == QLatin1String("G221_BUK"))
        fillTotalCurrency(form, askUser);
    else if (field == QLatin1String("G222"))
        fillTotalValue(form, askUser);
    else if (field == QLatin1String("G35_NTF"))
        AutoGrafaTotalWeight(askUser);
    else if (field == QLatin1String("G38_NTF"))
        AutoGrafaTotalNetWeight(askUser);
    else if (field == QLatin1String("G12"))
        fillCustomsValue(form);
    // The rows of the other boxes (sheets, codes and names, offices, dates, the copies from goods item 1)
    // come with the rest of the automatic filling.
}

} // namespace

void AutoFillGrafa(QWidget *form, const QString &fieldName, bool askUser)
{
    if (!form)
        return;
    {
        zavUtilities::BusyCursorGuard busy;
        runRule(form, fieldName, askUser);
    }
    ErrorHandle::ShowPendingError();
    if (auto *data = dynamic_cast<DocumentFormData *>(form))
        if (clsFormExtTextBoxes *texts = data->boxClassTextBoxes())
            texts->Check();
}

void AskRecalcTotals(QWidget *form)
{
    if (MsgBox(QStringLiteral("Пересчитать итоги количества, стоимости и веса товаров?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    const bool declaration = IsTransitDeclarationKind(TotalsAccess::kindOf(form));
    for (const char *field : {"G05", "G35_NTF", "G222"}) {
        if (declaration) {
            AutoFillGrafa(form, QString::fromLatin1(field), false);
        } else if (QWidget *box = TotalsAccess::visibleBox(form, QString::fromLatin1(field))) {
            double total = 0;
            mdlTotal::AutoTotalReceivers(form, box, total);
        }
    }
}

bool KeepHeaviestGoods(QWidget *form)
{
    if (CurrentDocument::DocId() == gcNoDoc)
        return false;
    bool recountFirst = true;
    const int answer = ErrorHandle::ExtMsgBox(
        QString(), QStringLiteral("Автоматически удалить все товары, кроме одного - с наибольшим весом?"),
        MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2, true, QStringLiteral("С&ведения"),
        &recountFirst, QStringLiteral("прежде пересчитать итоги веса, мест, стоимости и числа товаров"));
    if (answer != MessageSeam::Yes)
        return false;
    if (recountFirst) {
        for (const char *field : {"G222", "G35_NTF", "G05"})
            AutoFillGrafa(form, QString::fromLatin1(field), false);
        AutoGrafa06(false);
    }
    const qint16 heaviest = HeaviestGoodsNumber();
    if (heaviest == 0)
        return false;
    GrafaClass finder(form);
    if (!finder.cbValue(QStringLiteral("OnlyOneGds")))
        finder.setCbValue(QStringLiteral("OnlyOneGds"), true);
    return mdlGoods::RemoveCargo(false, 0, 0, heaviest);
}

} // namespace mdlEditAuto
