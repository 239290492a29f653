#pragma once

#include <QString>

// The currency codes the program treats specially: roubles, the euro and the US dollar.
namespace mdlValutaAdd {

// True for a code of fewer than three characters (an empty code too) or one found within "643,810".
bool IsRouble(const QString &code);
// The rouble code in use: the setting when it is "643" or "810", else "643".
QString GetRubCode();
QString GetRubCode1();
// The euro's and the US dollar's numeric codes of the settings ("978", "840" written there when empty).
QString GetEuroCode();
QString GetUsdCode();

// The settings key of the currencies: MAIN\ВАЛЮТА under the program's key.
QString CurrencyKey();

} // namespace mdlValutaAdd
