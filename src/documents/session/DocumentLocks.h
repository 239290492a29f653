#pragma once

#include <QString>

// Where a session takes and frees the lock of its document: the lock table
// the workplaces sharing its archive keep. A session without one takes no lock.
class DocumentLocks
{
public:
    virtual ~DocumentLocks() = default;

    // Whether the archive keeps locks at all: one without a lock table (made by
    // hand) opens its documents unlocked, unasked.
    virtual bool keepsLocks() = 0;
    // Takes the document for this workplace: false when another workplace holds
    // it (with ask, the holder is named) or the lock table failed (shown).
    virtual bool take(int kind, const QString &nd, bool ask) = 0;
    // Frees this workplace's lock while it still names the document.
    virtual void free(int kind, const QString &nd) = 0;
};
