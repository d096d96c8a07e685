#pragma once

// Clocks the window probes share: wall time comparable across processes (the
// probe script stamps the same clock before it starts a program) and the CPU
// time of the whole process, every thread included (the GL driver draws on
// threads of its own); and the process's peak resident memory.
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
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

// A figure of /proc/self/status in KiB ("VmHWM": the peak resident set,
// "VmRSS": the resident set now, "RssAnon": its anonymous part), or -1.
inline long statusKib(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    const size_t length = std::strlen(field);
    while (kib < 0 && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') std::sscanf(line + length + 1, "%ld", &kib);
    }
    std::fclose(status);
    return kib;
}

// "peak MIB now MIB anon MIB": the peak resident set so far, the resident
// set now and its anonymous part.
inline void printMemory() {
    const auto mib = [](const char* field) { return double(statusKib(field)) / 1024; };
    std::printf("peak %.1f now %.1f anon %.1f\n", mib("VmHWM"), mib("VmRSS"), mib("RssAnon"));
}

}  // namespace probe
