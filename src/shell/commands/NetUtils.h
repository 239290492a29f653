#pragma once

#include <QString>

#include <optional>

// Document locks between workstations sharing one archive. The archive's
// table NET_LOCKS holds at most one row per workplace, naming the document
// open there. A lock is looked up and written inside one immediate
// transaction, so two workplaces can never both take one document.
namespace NetUtils {

// Takes the document for this workplace (moving its row). The result is the
// workplace that holds the document afterwards: the own id when the lock is
// ours, another id when another workplace holds it, "" when the lock table
// could not be used (the failure has been shown).
QString LockDocument(int DocId, const QString &ND);

// The workplace id of another workplace that holds the document, "" when
// none does; nothing when the lock table could not be read (the failure has
// been shown), so a failed read never passes for a free document.
std::optional<QString> GetLockOwner(int DocId, const QString &ND);

// Deletes this workplace's row, or with All every row. False when the
// deletion failed and the user gave up.
bool FreeOwnLocks(bool All = false);

// What a closing document window calls: deletes this workplace's row only
// while it still names that window's document, so a lock just taken for the
// next document survives the closing of the previous windows.
bool FreeDocumentLock(int DocId, const QString &ND);

// The menu command "Разблокировать архив": warns, clears the whole table and
// says "Разблокировка завершена" when the rows were deleted.
void UnlockArchive(bool Ask);

// The lock step of the document check: true when this workplace now holds
// the document; otherwise false, and when Ask the holder is named
// ("Документ № ... занят пользователем на рабочем месте '03'.").
bool TakeDocument(int DocId, const QString &ND, bool Ask);

// The text naming the workplace that holds a document.
QString LockedMessage(const QString &ND, const QString &owner);

} // namespace NetUtils
