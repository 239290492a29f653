/*
 * Builds Like patterns and customs-house codes from the code length mdlInfo gives and the number
 * of trailing post places of the country.
 */
#include "reference/info/CustomsCodeMasks.h"

#include "reference/info/mdlInfo.h"

namespace mdlEditAuto {

int CustomsPrefixLength(const QString &country)
{
    const QString c = country.trimmed().toUpper();
    if (c.isEmpty() || c == QLatin1String("RU") || c == QLatin1String("BY"))
        return 3;
    if (c == QLatin1String("KZ"))
        return 2;
    if (c == QLatin1String("KG"))
        return 4;
    return mdlInfo::CustomsCodeLen();
}

QString CustomsCodeMask(const QString &country)
{
    const int n = mdlInfo::CustomsCodeLen();
    const QString c = country.trimmed().toUpper();
    if (c == QLatin1String("KG"))
        return QStringLiteral("4#####00");
    if (c == QLatin1String("BY") || c == QLatin1String("KZ")) {
        QString name;
        // If the classifier gives 112 and codes have eight places, the mask is 112#####; an
        // unknown country leaves only # signs.
        const QString numeric = mdlInfo::GetCountryByAbc2(c, name).left(n);
        return numeric + QString(n - numeric.size(), QLatin1Char('#'));
    }
    return QString(n, QLatin1Char('#'));
}

QString CustomsCodeTemplate(const QString &country, const QString &code)
{
    const int n = mdlInfo::CustomsCodeLen();
    const int p = std::min(CustomsPrefixLength(country), n);
    // For RU with eight places this gives #####000, while the code 12345678 gives 12345### below.
    if (code.isEmpty())
        return QString(n - p, QLatin1Char('#')) + QString(p, QLatin1Char('0'));
    return code.left(n - p) + QString(p, QLatin1Char('#'));
}

QString HeadCustomsCode(const QString &country, const QString &code)
{
    if (code.isEmpty())
        return QString();
    const QString c = country.trimmed().isEmpty() ? mdlInfo::GetCustomsCountry(code) : country;
    const int p = CustomsPrefixLength(c);
    // No leading place means no house to form; this also covers countries whose whole code counts
    // as post places.
    if (code.size() <= p)
        return code;
    const QString head = code.left(code.size() - p) + QString(p, QLatin1Char('0'));
    return mdlInfo::GetCustomsName(head).isEmpty() ? code : head;
}

} // namespace mdlEditAuto
