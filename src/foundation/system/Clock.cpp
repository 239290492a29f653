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
    return now().date();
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
