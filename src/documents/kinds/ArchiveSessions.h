#pragma once

#include "documents/session/DocumentKindRecord.h"

#include <memory>

class DocumentSession;

// The sessions of the documents of the program's archive.
namespace ArchiveSessions {

// Where a document of the kind keeps its rows: the header table (the
// declarations' shared one told apart by their type code), its key, the goods
// table (none for the IE015 declaration) and, for the declarations, the orders
// of the presented documents and the drivers.
DocumentKindRecord KindRecord(int kind);

// A session of the program's archive (gArchiveDb, open): it takes its
// documents' locks in the archive's lock table, while that archive stays the
// program's (a session of an archive closed since frees nothing there).
std::unique_ptr<DocumentSession> Create();

} // namespace ArchiveSessions
