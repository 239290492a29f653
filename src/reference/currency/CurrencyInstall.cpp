#include "reference/currency/CurrencyInstall.h"

#include "documents/kinds/TdFormBoxHooks.h"
#include "documents/kinds/BoxRuleHooks.h"
#include "foundation/db/AppDatabases.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

void InitCurrencies()
{
    if (!AppDatabases::firms())
        return; // a window shown before the firms database is open has no currency list
    mdlValuta::AddNewValuta(false);
    mdlValuta::gValutaEURO().setCode(mdlValutaAdd::GetEuroCode());
    mdlValuta::RefreshEuro();
    mdlValuta::gValutaUSD().setCode(mdlValutaAdd::GetUsdCode());
}

void installCurrencies()
{
    boxRuleHooks().SetDocumentCurrency = [](const QString &code) { mdlValuta::gValutaDoc().setCode(code.trimmed()); };
    tdFormBoxHooks().SetDocumentCurrency = [](const QString &code) {
        ValutaClass &currency = mdlValuta::gValutaDoc();
        currency.setCode(code);
        return TdFormBoxHooks::CurrencyFacts {currency.Name(), currency.Cours(), currency.Za(), currency.ABR(false),
                                              mdlValutaAdd::IsRouble(code)};
    };
}
