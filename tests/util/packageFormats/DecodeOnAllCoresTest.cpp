/*
 * Checks that decodeOnAllCores runs each index once and returns those whose job threw bad_alloc.
 */
#include "util/packageFormats/DecodeOnAllCores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

namespace {

TEST(DecodeOnAllCoresTest, EveryIndexRunsOnceAndThoseOutOfMemoryAreAnsweredInsteadOfEndingTheProcess) {
    std::vector<std::atomic<int>> runs(40);
    const std::vector<size_t> outOfMemory = decodeOnAllCores(runs.size(), [&](size_t index) {
        ++runs[index];
        // Counted before it throws, so failed indices must show one run too. Below 40, the
        // remainder 3 occurs at 3, 16 and 29.
        if (index % 13 == 3) throw std::bad_alloc();
    });
    for (size_t index = 0; index < runs.size(); ++index) EXPECT_EQ(runs[index], 1) << index;
    EXPECT_EQ(outOfMemory, (std::vector<size_t>{3, 16, 29}));
    EXPECT_TRUE(decodeOnAllCores(0, [](size_t) { throw std::bad_alloc(); }).empty());
}

}  // namespace
