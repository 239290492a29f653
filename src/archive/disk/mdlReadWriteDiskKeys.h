#pragma once

#include "documents/kinds/mdlReadWriteNumberBoxes.h"

#include <QString>

// The columns that carry a journal's document number in its disk files.
namespace mdlReadWrite {

// The key column of the journal's disk files; empty for no journal.
QString GetDiskKeyField(int journalId);
// The index file beside a main file of the transit declarations (DECL01.DBF
// gives DECL01.NTX); empty for the other journals.
QString GetDiskIndexFileName(int journalId, const QString &fileName);

} // namespace mdlReadWrite
