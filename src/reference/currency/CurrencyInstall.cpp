#include "reference/currency/CurrencyInstall.h"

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
