#pragma once

#include <QString>

class Database;

// Rows that stand beside a document under its number with no foreign key to
// its header: the vehicles' volumes (TranspVolumes), the reverse-side texts
// (BACKSIDE) and the document list (AllDocuments) hold numbers of every
// journal, so deleting a header leaves them unless they are deleted with it.
namespace ArchiveDocumentRows {

// Deletes those rows whose number names no document of any journal; with
// numbers (SQL text literals joined by ","), only the rows of those numbers.
// Runs inside the caller's transaction. An archive without document tables
// is left alone; false when a statement failed (the failure is pending).
bool DeleteOrphanedRows(Database &db, const QString &quotedNumbers = QString());

// Whether the database is an archive of documents: its structure version row
// (Config with Major, Minor and Revision) and the declarations' header and
// goods tables, which every archive has had since its first structure.
bool IsDocumentArchive(Database &db);

// The documents of every journal (their header rows); -1 when a count failed.
qint64 CountDocuments(Database &db);

} // namespace ArchiveDocumentRows
