/*
 * Checks delayed calls and repeating timers against the virtual clock of a HeadlessPlatform, so no
 * test waits for real time. Nothing fires by itself: callbacks run when a test steps frames with
 * advance() or runFrame(). Most callbacks append a name to the fixture's list, which then shows
 * both what ran and in which order. The later tests destroy a Timer at awkward moments, including
 * from inside its own callbacks.
 */
#include "platform/Timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

using platform::callLater;
using platform::setTimeout;
using platform::Timer;
using platform::headless::HeadlessPlatform;

namespace {

class TimersTest : public testing::Test {
protected:
    HeadlessPlatform platform;
    std::vector<std::string> calls;

    // Returns a callback that notes the name when it is run, not when it is made. It holds the
    // fixture's address, which stays valid for the whole test.
    std::function<void()> record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(TimersTest, TimeoutRunsAtTheFirstFrameAtOrAfterItsTime) {
    setTimeout(100, record("late"));
    platform.advance(99);
    EXPECT_TRUE(calls.empty());
    platform.advance(1);
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(TimersTest, CallsRunByTimeThenInTheOrderTheyWereMade) {
    setTimeout(50, record("b"));
    setTimeout(20, record("a"));
    setTimeout(50, record("c"));
    // Scheduled last but due at once, so it runs first. The two calls due at 50 keep the order in
    // which they were made.
    callLater(record("first"));
    platform.advance(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b", "c"}));
}

TEST_F(TimersTest, ZeroDelayCallFromACallbackWaitsForTheNextFrame) {
    callLater([this] {
        calls.push_back("outer");
        callLater(record("inner"));
        setTimeout(0, record("timeout"));
    });
    // Both nested calls are already due when they are made, yet have to wait a frame; otherwise a
    // callback that reschedules itself could keep one frame running forever.
    platform.runFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
    platform.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "timeout"}));
}

TEST_F(TimersTest, CallLaterRunsBeforeTheFramesTweensAndEnterFrame) {
    platform.stage().addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        calls.push_back("frame");
    });
    callLater(record("later"));
    platform.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "frame"}));
}

TEST_F(TimersTest, CancelledTimeoutNeverRunsAndIsNoLongerPending) {
    platform::TimeoutHandle handle = setTimeout(50, record("cancelled"));
    EXPECT_TRUE(handle.pending());
    handle.cancel();
    EXPECT_FALSE(handle.pending());
    platform.advance(100);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimersTest, HandleIsNotPendingOnceTheCallRanAndDroppingItKeepsTheCall) {
    platform::TimeoutHandle handle = setTimeout(10, record("ran"));
    // The returned handle is dropped at once, which must not cancel the call.
    setTimeout(10, record("kept"));
    platform.advance(20);
    EXPECT_FALSE(handle.pending());
    EXPECT_EQ(calls, (std::vector<std::string>{"ran", "kept"}));
    // A default-made handle refers to no call and must still answer.
    EXPECT_FALSE(platform::TimeoutHandle().pending());
}

TEST_F(TimersTest, GetTimerFollowsTheVirtualClock) {
    EXPECT_EQ(platform::getTimer(), 0);
    platform.advance(250);
    EXPECT_DOUBLE_EQ(platform::getTimer(), 250);
}

TEST_F(TimersTest, CountedTimerTicksItsCountThenCompletesOnce) {
    Timer timer(100, 3);
    int completions = 0;
    // The count is raised before onTick runs, so the first tick reads 1.
    timer.onTick = [&] { calls.push_back("tick " + std::to_string(timer.currentCount())); };
    timer.onComplete = [&] { ++completions; };
    timer.start();
    // There is time for ten ticks of 100, so stopping at three comes from the timer's count.
    platform.advance(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.running());
}

TEST_F(TimersTest, RepeatingTimerKeepsItsCadenceUntilStopped) {
    Timer timer(100);
    timer.onTick = record("tick");
    timer.start();
    platform.advance(1000);
    EXPECT_EQ(timer.currentCount(), 10);
    // stop() keeps the count, unlike reset(), which puts it back to 0.
    timer.stop();
    platform.advance(1000);
    EXPECT_EQ(timer.currentCount(), 10);
}

TEST_F(TimersTest, LongFrameFiresARepeatingTimerOnceThenAFullDelayLater) {
    Timer timer(100);
    timer.start();
    // This runFrame() takes the clock time itself, not a step. The jump to 1000 covers ten delays
    // but gives one tick, and the next is due a full delay after that frame, at 1100, so 1099 is
    // still too early.
    platform.application().runFrame(1000);
    EXPECT_EQ(timer.currentCount(), 1);
    platform.application().runFrame(1099);
    EXPECT_EQ(timer.currentCount(), 1);
    platform.application().runFrame(1100);
    EXPECT_EQ(timer.currentCount(), 2);
}

TEST_F(TimersTest, StartingARunningTimerKeepsItsSchedule) {
    Timer timer(100, 1);
    timer.start();
    platform.advance(60);
    // Had this second start() begun the delay anew, the tick would be due at 160 and the count
    // would still be 0 at 100.
    timer.start();
    platform.advance(40);
    EXPECT_EQ(timer.currentCount(), 1);
}

TEST_F(TimersTest, ResetStopsAndClearsTheCount) {
    Timer timer(100);
    timer.start();
    platform.advance(200);
    timer.reset();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 0);
    platform.advance(200);
    EXPECT_EQ(timer.currentCount(), 0);
}

TEST_F(TimersTest, DestroyedTimerNeverFires) {
    auto timer = std::make_unique<Timer>(50);
    timer->onTick = record("tick");
    timer->start();
    // This is unique_ptr's reset(), which destroys the timer, not Timer::reset().
    timer.reset();
    platform.advance(200);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimersTest, TimerDestroyedInsideItsTickDoesNotCompleteOrTickAgain) {
    auto timer = std::make_unique<Timer>(50, 1);
    timer->onTick = [&] {
        calls.push_back("tick");
        // Destroys the timer while its own onTick is running. With a count of 1 its completion
        // would come next, so the timer must not touch its members again after the callback
        // returns.
        timer.reset();
    };
    timer->onComplete = record("complete");
    timer->start();
    platform.advance(200);
    EXPECT_EQ(calls, std::vector<std::string>{"tick"});
}

TEST_F(TimersTest, RepeatingTimerDestroyedInsideItsTickStopsTicking) {
    auto timer = std::make_unique<Timer>(50);
    int ticks = 0;
    timer->onTick = [&] {
        // The repeating timer has to find out that it is gone before it schedules a third tick.
        if (++ticks == 2) timer.reset();
    };
    timer->start();
    platform.advance(500);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimersTest, TimerDestroyedInsideItsCompletionIsSafe) {
    auto timer = std::make_unique<Timer>(50, 2);
    timer->onComplete = [&] {
        calls.push_back("complete");
        // The completion is the last thing the timer does, and it too may destroy its owner.
        timer.reset();
    };
    timer->start();
    platform.advance(200);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(timer, nullptr);
}

TEST_F(TimersTest, ZeroDelayRepeatingTimerTicksOncePerFrame) {
    // A zero delay is due again immediately, but is held to one tick per frame rather than looping
    // within one.
    Timer timer(0);
    timer.start();
    platform.runFrame();
    platform.runFrame();
    platform.runFrame();
    EXPECT_EQ(timer.currentCount(), 3);
}

}  // namespace
