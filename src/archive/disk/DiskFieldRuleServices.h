#pragma once

#include <QString>

#include <functional>

// The look-ups that give the two-letter code of a country and the letter code
// of a currency for a declaration set read from disk; until they are filled
// those columns are left alone.
struct DiskFieldRuleServices
{
    std::function<QString(const QString &countryCode)> CountryAbc2;
    std::function<QString(const QString &currencyCode)> CurrencyLetters;
};

DiskFieldRuleServices &DiskFieldRules();
