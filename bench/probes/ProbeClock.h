#pragma once

// Clocks the window probes share: wall time comparable across processes (the
// probe script stamps the same clock before it starts a program) and the CPU
// time of the whole process, every thread included (the GL driver draws on
// threads of its own).
#include <sys/resource.h>

#include <cstdint>
#include <ctime>

namespace probe {

inline int64_t wallNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

inline int64_t cpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& t) { return int64_t(t.tv_sec) * 1'000'000'000 + int64_t(t.tv_usec) * 1000; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// CPU use between two readings, in percent of one core.
struct CpuWindow {
    int64_t wallStart = wallNs();
    int64_t cpuStart = cpuNs();

    double percent() const { return 100.0 * double(cpuNs() - cpuStart) / double(wallNs() - wallStart); }
    double seconds() const { return double(wallNs() - wallStart) / 1e9; }
};

}  // namespace probe
