#include "util/packageFormats/DecodeOnAllCores.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void decodeOnAllCores(size_t count, const std::function<void(size_t)>& decodeOne) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t index = next++; index < count; index = next++) decodeOne(index);
    };
    const size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}
