#pragma once

#include <QtGlobal>

// A time-out of a waiting loop: started when made, it expires once the given
// number of seconds has passed. Time is measured on the monotonic clock, so
// neither midnight nor a change of the wall clock moves it.
class TimeoutSeconds
{
public:
    TimeoutSeconds();

    // The time-out lasts that many seconds from the start; a value that is no
    // number counts as 0, an infinite one never expires.
    void setExpiresInSeconds(double seconds);
    double ExpiresInSeconds() const { return m_expiresIn; }

    bool TimeoutExpired() const;
    double ElapsedSeconds() const;

private:
    qint64 m_startMs;
    double m_expiresIn = 0;
};
