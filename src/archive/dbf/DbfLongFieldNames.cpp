/*
 * Builds part names of exactly ten characters and recognises them by building them again, so the
 * two functions cannot disagree.
 */
#include "archive/dbf/DbfLongFieldNames.h"

namespace DbfUtilities {

QString LongFieldPartName(const QString &base, int n)
{
    if (n <= 0 || base.isEmpty() || base.size() > 10)
        return base;
    const QChar digit = QLatin1Char(char('0' + std::min(n, 9)));
    if (base.size() <= 8)
        return base + QString(9 - base.size(), QLatin1Char('_')) + digit;
    // The ninth character must differ from the base's: otherwise the base ABCDEFGH_1 would be its
    // own part 1. Here it gives ABCDEFGH01.
    const QChar ninth = base.at(8) == QLatin1Char('_') ? QLatin1Char('0') : QLatin1Char('_');
    return base.left(8) + ninth + digit;
}

qint16 LongFieldPartNo(const QString &name, const QString &base)
{
    if (name.size() != 10)
        return 0;
    const QChar last = name.at(9);
    if (last < QLatin1Char('1') || last > QLatin1Char('9'))
        return 0;
    const int n = last.unicode() - '0';
    return name.compare(LongFieldPartName(base, n), Qt::CaseInsensitive) == 0 ? qint16(n) : 0;
}

} // namespace DbfUtilities
