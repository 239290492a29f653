#pragma once

#include <QString>

// The columns that carry a journal's document number in its disk files.
namespace mdlReadWrite {

// The box of the document number that the check before writing looks for on
// the form; "-1" names no box.
QString GetJournalNumberField(int journalId);
// The box of the sheet number; empty when the journal has none, "-1" for no box.
QString GetJournalSheetField(int journalId);
// The key column of the journal's disk files; empty for no journal.
QString GetDiskKeyField(int journalId);
// The index file beside a main file of the transit declarations (DECL01.DBF
// gives DECL01.NTX); empty for the other journals.
QString GetDiskIndexFileName(int journalId, const QString &fileName);

} // namespace mdlReadWrite
