#pragma once

#include <QString>

// The shape of the customs-office codes of the union's countries: the trailing
// places that tell the posts of one customs house apart (zeros in the house's
// own code), the Like pattern of a country's codes and the house of a post.
namespace mdlEditAuto {

// The trailing post places of the country's codes: 3 for "RU", "BY" or no
// country, 2 for "KZ", 4 for "KG", the whole code length for any other.
int CustomsPrefixLength(const QString &country);
// The Like pattern ("#" a digit) of a valid office code of the country.
QString CustomsCodeMask(const QString &country);
// With a code: its leading places and "#" for the post places (the offices of
// its customs house); without: "#" for the leading places and "0" for the post
// places (every customs house).
QString CustomsCodeTemplate(const QString &country, const QString &code);
// The customs house of a post: the code with its post places zeroed, when the
// classifier knows that office; else the code itself. The country, when not
// given, is the code's own.
QString HeadCustomsCode(const QString &country, const QString &code);

} // namespace mdlEditAuto
