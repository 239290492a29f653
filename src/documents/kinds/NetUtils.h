#pragma once

#include <QString>

class Database;

// The locks of documents that workplaces have open: the archive table
// NET_LOCKS (WorkPlace, DocId, ND), at most one row per workplace.
namespace NetUtils {

// The workplace that holds the document: another workplace's id when its row
// names this kind and number, else this workplace's id after its row was set
// to the document; "" when the lock table fails.
QString LockDocument(int kind, const QString &nd);
QString LockDocument(Database &db, int kind, const QString &nd);

} // namespace NetUtils
