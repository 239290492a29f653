/*
 * Settles a conversion factor by passing one text through stages: the default, then the stored
 * setting, then the user's input, and last the parse that decides whether it is stored and
 * returned.
 */
#include "foundation/ui/PowerFactorQuestion.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/frmAskParams.h"

#include <cmath>

namespace mdlCargoUnitsConversion {

double AskPowerFactor(bool ask, const QString &subKey, const QString &valueName, double defaultFactor)
{
    QString text = zavUtilities::CommaToDot(QString::number(defaultFactor, 'g', 15));
    if (!subKey.isEmpty())
        text = Registry().GetValueAsString(HKEY_CURRENT_USER, subKey, valueName, text);
    if (ask && !InputBox(text, QString(), QStringLiteral("Укажите коэффициент пересчета мощности автомобиля из лошадиных сил в киловатты"),
                         QStringLiteral("Коэффициент")))
        return defaultFactor;
    bool ok = false;
    const double factor = zavUtilities::CommaToDot(text.trimmed()).toDouble(&ok);
    // Text that is no finite number is neither stored nor returned: "abc" gives the default,
    // "0,7355" gives 0.7355.
    if (!ok || !std::isfinite(factor))
        return defaultFactor;
    if (!subKey.isEmpty())
        Registry().PutString(HKEY_CURRENT_USER, subKey, valueName, text);
    return factor;
}

} // namespace mdlCargoUnitsConversion
