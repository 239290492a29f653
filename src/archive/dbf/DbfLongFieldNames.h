#pragma once

#include <QString>

// The names of the parts of a long text column. A type "C" column wider than
// 255 characters is kept in a working copy as the column itself (255
// characters) followed by up to nine parts of 255 characters each:
// GB1, GB1______1, GB1______2 ...
namespace DbfUtilities {

// The most characters a long column can hold across its base and nine parts.
inline constexpr int PartWidth = 255;
inline constexpr int MaxParts = 9;
inline constexpr int MaxLongWidth = PartWidth * (MaxParts + 1);

// Part n of base: a base of up to 8 characters padded with "_" to 9 and the
// digit n; a base of 9 or 10 characters: its first 8, then "_" ("0" when its
// 9th character is "_"), then the digit. n above 9 gives the digit 9; n of 0
// or less, an empty base or one over 10 characters gives the base itself.
QString LongFieldPartName(const QString &base, int n);

// n when name is part n (1 to 9) of base, ignoring case; otherwise 0.
qint16 LongFieldPartNo(const QString &name, const QString &base);

// The same operations under the names the file copies use.
inline QString PartFieldName(const QString &base, int n) { return LongFieldPartName(base, n); }
inline qint16 PartNumberOfField(const QString &name, const QString &base) { return LongFieldPartNo(name, base); }

} // namespace DbfUtilities
