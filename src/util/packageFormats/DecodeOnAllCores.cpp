#include "util/packageFormats/DecodeOnAllCores.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>

std::vector<size_t> decodeOnAllCores(size_t count, const std::function<void(size_t)>& decodeOne) {
    std::atomic<size_t> next{0};
    std::mutex outOfMemoryMutex;
    std::vector<size_t> outOfMemory;
    // An exception leaving a thread would end the process: a picture that
    // does not fit in memory is a damaged one, not a crash.
    auto work = [&] {
        for (size_t index = next++; index < count; index = next++) {
            try {
                decodeOne(index);
            } catch (const std::bad_alloc&) {
                std::lock_guard lock(outOfMemoryMutex);
                outOfMemory.push_back(index);
            }
        }
    };
    const size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    std::sort(outOfMemory.begin(), outOfMemory.end());
    return outOfMemory;
}
