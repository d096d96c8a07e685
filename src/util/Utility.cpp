/*
 * Backs the general helpers: links, garbage collection, byte array copies and the random numbers
 * that shuffle draws on.
 */
#include "util/Utility.h"

#include <random>

#include "platform/Device.h"
#include "platform/Links.h"
#include "platform/Trace.h"

void Utility::openLink(const std::string& url) {
    if (url.empty()) return;
    try {
        platform::openLink(url);
    } catch (...) {
        platform::trace("Error occurred! Utility::openLink");
    }
}

void Utility::runGC() { platform::requestGarbageCollection(); }

ByteArray Utility::cloneByteArray(const ByteArray& bytes) {
    ByteArray copy(bytes.bytes());
    copy.setPosition(bytes.position());
    return copy;
}

double Utility::randomPercent() {
    // Seeded once, at the first call, and then shared by the later ones.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}

size_t Utility::pickIndex(size_t i, size_t n, double g) {
    double j = std::floor(static_cast<double>(i) + static_cast<double>(n - i) * g);
    // Written as a negated comparison so that NaN, which fails every comparison, also lands on i.
    // A g of 1 gives n, which the next line pulls back to n - 1.
    if (!(j >= static_cast<double>(i))) return i;
    if (j > static_cast<double>(n - 1)) return n - 1;
    return static_cast<size_t>(j);
}
