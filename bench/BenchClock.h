// bench/BenchClock.h
#pragma once
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>
namespace bench {
// Processor time of the process in milliseconds.
inline double cpuMs() { timespec t {}; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }
// The median processor time of five runs of work, in milliseconds.
inline double medianMs(const std::function<void()> &work, int runs = 5)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) { const double start = cpuMs(); work(); times.push_back(cpuMs() - start); }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
// The median of some timings, in milliseconds.
inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
// The processor time of one run of work, in milliseconds.
inline double timedMs(const std::function<void()> &work)
{
    const double start = cpuMs();
    work();
    return cpuMs() - start;
}
// One goal line for bench/run-all: project and baseline in milliseconds, the goal a ratio.
inline void goal(const char *work, double projectMs, double baselineMs, double maxRatio)
{
    const double ratio = baselineMs > 0 ? projectMs / baselineMs : 0;
    std::printf("GOAL|%s|%.2f ms|%.2f ms|%.2f|<=%.2f|%s\n", work, projectMs, baselineMs, ratio, maxRatio,
                ratio <= maxRatio ? "met" : "NOT met");
}
} // namespace bench
