#include "reference/currency/CurrencyInstall.h"

#include "reference/currency/ValutaForm.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "shell/app/MainWindowServices.h"

void installCurrencies()
{
    auto &s = MainServices();
    s.InitCurrencies = [] {
        mdlValuta::AddNewValuta(false);
        mdlValuta::gValutaEURO().setCode(mdlValutaAdd::GetEuroCode());
        mdlValuta::RefreshEuro();
        mdlValuta::gValutaUSD().setCode(mdlValutaAdd::GetUsdCode());
    };
    s.CheckCoursesOnDate = [](const QDate &day) { return mdlValuta::CheckCoursesOnDate(day); };
    s.ShowValutaForm = [] { ValutaForm::ShowModal(QString(), QDate(), false); };
    // The declaration's currency box (and the goods list) set the document currency.
    s.SetDocumentCurrency = [](const QString &code) {
        mdlValuta::gValutaDoc().setCode(code.trimmed());
    };
}
