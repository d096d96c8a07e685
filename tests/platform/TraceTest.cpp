/*
 * Checks how trace() joins its arguments into a line and hands it to the current sink, with
 * standard error as the fallback. The fixture installs a sink that collects lines before each test
 * and takes it out afterwards, because the sink is shared by the whole process.
 */
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class TraceTest : public testing::Test {
protected:
    std::vector<std::string> lines;
    void SetUp() override {
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink points into this fixture, so it has to go before the fixture does. An empty sink
    // brings back standard error.
    void TearDown() override { platform::setTraceSink({}); }
};

TEST_F(TraceTest, ValuesAreJoinedBySingleBlanks) {
    platform::trace("Sound not found:", std::string("Bell"), 3, true, 2.5, false);
    EXPECT_EQ(lines, std::vector<std::string>{"Sound not found: Bell 3 true 2.5 false"});
}

TEST_F(TraceTest, EmptySinkWritesLinesToStandardError) {
    platform::setTraceSink({});
    testing::internal::CaptureStderr();
    platform::trace("loaded", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loaded 2\n");
    EXPECT_TRUE(lines.empty());
}

TEST_F(TraceTest, LinesFromManyThreadsArriveWholeAndOneAtATime) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The sink appends to a plain vector without a lock, so getting 8 * 200 = 1600 intact
        // lines relies on trace() calling it for one line at a time.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) platform::trace("thread", t, "line", i);
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(lines.size(), 1600u);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

TEST_F(TraceTest, SinkMayReplaceItselfWhileTracing) {
    std::vector<std::string> later;
    platform::setTraceSink([&](const std::string& line) {
        lines.push_back(line);
        // Runs while trace() is still inside the old sink, so setTraceSink() must not wait for
        // that call to end. The current line stays with the old sink, and the next goes to the new
        // one.
        platform::setTraceSink([&](const std::string& next) { later.push_back(next); });
    });
    platform::trace("one");
    platform::trace("two");
    EXPECT_EQ(lines, std::vector<std::string>{"one"});
    EXPECT_EQ(later, std::vector<std::string>{"two"});
}

}  // namespace
