#include "foundation/system/Clock.h"

#include <QElapsedTimer>

namespace {
QDateTime &fixedNow()
{
    static QDateTime value;
    return value;
}
}

QDateTime Clock::now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    if (fixedNow().isValid())
        return fixedNow().date();
    // Asked for by every date that a copy of thousands of records turns over:
    // the local date is looked up again once a second at most.
    thread_local QDate date;
    thread_local qint64 lookedUpAt = 0;
    const qint64 ms = monotonicMs();
    if (!date.isValid() || ms - lookedUpAt >= 1000) {
        date = QDate::currentDate();
        lookedUpAt = ms;
    }
    return date;
}

qint64 Clock::monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void Clock::setFixedNow(const QDateTime &fixed)
{
    fixedNow() = fixed;
}

void Clock::reset()
{
    fixedNow() = QDateTime();
}

bool Clock::isFixed()
{
    return fixedNow().isValid();
}
