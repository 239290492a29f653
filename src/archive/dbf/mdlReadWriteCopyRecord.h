#pragma once

#include "archive/dbf/ConverterPair.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class Recordset;

// The copy of one record through a converter that every DBF exchange uses.
namespace mdlReadWrite {

// Copies the current record of source into the record being added to target,
// pair by pair: customs office codes may be brought to the width of the file's
// field (writing), long texts go through the part columns of the file, and
// every other value through the program's field copy (with the upper-case
// setting "MAIN\QENOptions", value "UpperCase"). Failures are reported and
// the next pair follows.
void CopyRecordByConverter(bool writing, Recordset *source, Recordset *target, const QList<ConverterPair> &converter,
                           bool *dontShowAgain = nullptr);

// The columns that hold customs office codes.
bool IsCustomsCodeField(const QString &name);

// The conversion of a customs office code of 5 characters into one of 8, or
// back, to fit the target field (value, source field, target recordset and
// field, the new code out, document number, ask); true when it gave a code.
// Filled at start-up by the reference data; none: codes are copied as they are.
using CustomsCodeConverter = std::function<bool(const QVariant &value, const QString &fieldName, Recordset &target,
                                                const QString &targetField, QString &newCode,
                                                const QString &documentNumber, bool ask)>;
void setCustomsCodeConverter(CustomsCodeConverter converter);
// What the converter does at the start of each write to disk (it asks again); none: nothing.
void setCustomsCodeConverterReset(std::function<void()> reset);
void ResetCustomsCodeConverter();

} // namespace mdlReadWrite
