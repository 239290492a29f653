#pragma once

#include <QString>

// The failure in hand: a 32-bit number and a description. An operation that
// fails sets it and hands it, with a place text, to ErrorHandle; it stays set
// until someone clears it, so the caller can retry, skip or give up.
// Numbers 3000-3999 are database-engine failures, 53-76 file and device
// failures, 3059 a database operation interrupted by the user.
class PendingError
{
public:
    static void set(qint32 number, const QString &description);
    static void clear();
    static bool isSet();
    static qint32 number();
    static QString description();
};
