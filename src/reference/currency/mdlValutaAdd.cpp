/*
 * Tells rouble codes from others and supplies the rouble, euro and dollar codes in use, the rouble
 * ones checked against a fixed list and the other two read from the registry under CurrencyKey at
 * each call.
 */
#include "reference/currency/mdlValutaAdd.h"

#include "shell/settings/ConfigClass.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

namespace mdlValutaAdd {
namespace {

const QString kRoubleCodes = QStringLiteral("643,810");

QString checkedRouble(const QString &setting)
{
    return setting.size() >= 3 && kRoubleCodes.contains(setting) ? setting : QStringLiteral("643");
}

// A blank or missing value is replaced in the registry by the fallback, so the first call for USD
// leaves 840 there; a value already stored is returned trimmed but otherwise unchecked.
QString codeSetting(const QString &name, const QString &fallback)
{
    const QString value = Registry().GetValueAsString(HKEY_CURRENT_USER, CurrencyKey(), name, QString()).trimmed();
    if (!value.isEmpty())
        return value;
    Registry().PutString(HKEY_CURRENT_USER, CurrencyKey(), name, fallback);
    return fallback;
}

} // namespace

QString CurrencyKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВАЛЮТА"));
}

bool IsRouble(const QString &code)
{
    return code.size() < 3 || kRoubleCodes.contains(code);
}

QString GetRubCode()
{
    return checkedRouble(ConfigClass::sRubCode2());
}

QString GetRubCode1()
{
    return checkedRouble(ConfigClass::sRubCode1());
}

QString GetEuroCode()
{
    return codeSetting(QStringLiteral("EURO"), QStringLiteral("978"));
}

QString GetUsdCode()
{
    return codeSetting(QStringLiteral("USD"), QStringLiteral("840"));
}

} // namespace mdlValutaAdd
