#pragma once

#include <QString>

// The boxes that carry a journal's document number, as its disk files and the
// check before writing name them.
namespace mdlReadWrite {

// The declaration program's set of disk files.
inline constexpr int kDeclarationJournal = 50;

// The box of the document number that the check before writing looks for on
// the form; "-1" names no box.
QString GetJournalNumberField(int journalId);
// The box of the sheet number; empty when the journal has none, "-1" for no box.
QString GetJournalSheetField(int journalId);

} // namespace mdlReadWrite
