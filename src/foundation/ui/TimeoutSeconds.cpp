/*
 * Compares the time since construction with a limit, which starts at 0 and so counts as expired at
 * once.
 */
#include "foundation/ui/TimeoutSeconds.h"

#include "foundation/system/Clock.h"

#include <cmath>

TimeoutSeconds::TimeoutSeconds() : m_startMs(Clock::monotonicMs()) {}

void TimeoutSeconds::setExpiresInSeconds(double seconds)
{
    // Comparing with NaN is false, so a stored NaN would never expire.
    m_expiresIn = std::isnan(seconds) ? 0.0 : seconds;
}

double TimeoutSeconds::ElapsedSeconds() const
{
    return double(Clock::monotonicMs() - m_startMs) / 1000.0;
}

bool TimeoutSeconds::TimeoutExpired() const
{
    return ElapsedSeconds() >= m_expiresIn;
}
