#pragma once

#include <QDate>
#include <QDateTime>

// The program's one source of "now". Every routine that asks for the date or
// the time asks here, so a test can fix the clock. Waits and pauses use the
// monotonic milliseconds, which do not jump at midnight or when the wall clock
// is set.
class Clock
{
public:
    static QDateTime now();
    static QDate today();
    static qint64 monotonicMs();

    // Fixes "now" for tests; the fixed time stands still until set again.
    static void setFixedNow(const QDateTime &fixed);
    static void reset();
    static bool isFixed();
};
