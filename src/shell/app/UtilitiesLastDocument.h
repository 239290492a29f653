#pragma once

#include <QString>

// The memory of the journal used last and of each journal's current document,
// kept per workstation under MAIN\ND.
namespace Utilities {

// The stored number of a journal's last document; "" when none or the kind keeps none.
QString GetLastNd(int docId);
void SaveLastNd(int docId, const QString &nd);
// The name of the value that holds a journal's last number; "" for kinds without one.
QString LastNdValueName(int docId);

} // namespace Utilities

int ReadJournalId(int defaultId);
void WriteJournalId(int docId);
