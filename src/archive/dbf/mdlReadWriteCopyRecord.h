#pragma once

#include "archive/dbf/ConverterPair.h"

#include <QList>
#include <QString>
#include <QVariant>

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

// A customs office code of 5 characters written into a field of 8, or back,
// is converted through the offices' classifier, asking first; each write to
// disk asks again.
void ResetCustomsCodeConverter();

} // namespace mdlReadWrite
