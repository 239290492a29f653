#pragma once

#include <QString>

#include <functional>

class Recordset;

// What the field rules of the disk exchange need from the box rules: the
// registration-number formatter, the transport-means texts of boxes 18 and 21
// and the filling of the border-point columns of a new record. The box rules
// fill them at start-up; until then a number is only trimmed, the texts are
// empty and the border points are left alone. The reference data give the
// two-letter code of a country and the letter code of a currency; until then
// those columns are left alone.
struct DiskFieldRuleServices
{
    std::function<QString(const QString &number)> FormatRegNumber;
    std::function<QString(const QString &nd, const QString &box)> TransportMeansText;
    std::function<void(Recordset &record)> FillBorderPointFields;
    std::function<QString(const QString &countryCode)> CountryAbc2;
    std::function<QString(const QString &currencyCode)> CurrencyLetters;
};

DiskFieldRuleServices &DiskFieldRules();
