#pragma once

#include "archive/chooser/clsExtendedSearch.h"

#include <QList>
#include <QVariantList>

class Database;
class Recordset;

// The journal chooser's side of the extended search: which archive tables
// each document kind offers, and moving the journal to a match.
namespace ExtendedSearchJournal {

// The sections of a kind: header, goods and, for IE015, its sub-tables,
// each ordered by the kind's key column and returning that column alone.
// Other kinds give none.
QList<clsExtendedSearch> SectionsForKind(int kind);

// The chooser's InitExtendedSearch: the external archive for purpose 8,
// else the working archive, and the sections of the kind.
void InitExtendedSearch(int purpose, int kind, Database *workingArchive, Database *externalArchive,
                        Database *&DBSearch, QList<clsExtendedSearch> &Tables);

// The chooser's answer to a match: moves the journal to the first row whose
// number is the first returned value. Nothing moves when that value is Null
// or missing or no row has it; false then.
bool MoveToMatch(Recordset &journal, const QVariantList &vRetFieldValues);

} // namespace ExtendedSearchJournal
