#pragma once

#include "foundation/db/zavUtilitiesDBRecords.h"

#include <QString>

// The question how records are carried into a table that already has some:
// append, overwrite or edit, the last choice remembered for the next time.
namespace zavUtilitiesDB {

// A TransferMode; TransferNone when there is nothing to carry (no dialog) or
// the user cancels.
int AskTransferMode(bool allowEdit, int sourceCount, int targetCount);
// The transfer mode chosen last ("2" when none was chosen yet).
QString LastTransferModeTag();
void RememberTransferModeTag(const QString &tag);

} // namespace zavUtilitiesDB
