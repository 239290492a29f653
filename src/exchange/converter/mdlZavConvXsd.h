#pragma once

#include <QString>

// The converter's schemes and the journals that hold their documents, as
// qndocs.ini in the schemes folder ties them (key JournalId of a scheme's
// section). The file is read afresh at each look-up.
namespace mdlZavConvXsd {

// The first scheme (in file order) whose JournalId is DocId; "" for -1 or none.
QString GetSchemeIdByJournal(int DocId);
// The JournalId of the scheme; -1 for an empty id, a missing section or key.
int GetSchemeJournalId(const QString &SchemeId);

} // namespace mdlZavConvXsd
