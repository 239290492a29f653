#pragma once

#include <QString>
#include <QVariant>

// The text form of converter values for messages and traces. An array is a
// QVariantList; a list whose elements are all lists of one size is one
// dimension more (a name/value list is n x 2), up to five dimensions.
namespace mdlZavConvValuesAsText {

// "<EMPTY>", "<NULL>", a text in double quotes, an array as JoinVariantArray,
// anything else as its plain text.
QString JoinVariant(const QVariant &Value, const QString &Separator);
// "ARRAY" and the elements row by row: ARRAY(1, 2)(3, 4) for a 2 x 2 array.
QString JoinVariantArray(const QVariant &Value, const QString &Separator);

} // namespace mdlZavConvValuesAsText
