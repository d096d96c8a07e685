/*
 * Checks the main loop: one application at a time, driven by hand through runFrame with the time
 * in milliseconds. Work enters by post, from any thread, or by schedule with a delay, and a frame
 * runs posted calls first, then due entries, frame hooks and the enter-frame event. Work added
 * while its own kind is being run waits for the next frame. The last tests cover timers whose
 * lifetime crosses that of the application they were started under.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Timers.h"

using platform::Application;
using platform::Event;

namespace {

// The instance registers itself on construction and clears that on destruction, which is why the
// inner scope must end before another can be made. A refused second construction must leave the
// first one registered.
TEST(ApplicationTest, OnlyOneExistsAtATime) {
    EXPECT_FALSE(Application::exists());
    EXPECT_THROW(Application::shared(), std::logic_error);
    {
        Application first(320, 200);
        EXPECT_EQ(&Application::shared(), &first);
        EXPECT_THROW(Application(320, 200), std::logic_error);
        EXPECT_EQ(&Application::shared(), &first);
    }
    EXPECT_FALSE(Application::exists());
    Application next(640, 480);
    EXPECT_EQ(next.stage()->stageWidth(), 640);
    EXPECT_EQ(next.stage()->stageHeight(), 480);
}

// The callbacks are registered in the reverse of the expected order, so registration order cannot
// make this pass. At time 20 the entry for 10 is due and the one for 30 is not.
TEST(ApplicationTest, FrameRunsPostedThenDueThenHooksThenEnterFrame) {
    Application application(100, 100);
    std::vector<std::string> order;
    application.stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("enterFrame"); });
    application.addFrameHook([&](double now) { order.push_back("hook " + std::to_string(int(now))); });
    application.schedule(10, [&] { order.push_back("due"); });
    application.schedule(30, [&] { order.push_back("not yet"); });
    application.post([&] { order.push_back("posted"); });
    application.runFrame(20);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "due", "hook 20", "enterFrame"}));
    EXPECT_EQ(application.now(), 20);
}

// Delays 5, 1 and 5 run as 1, 2, 3: the earliest due time goes first, and the two entries for 5
// keep the order in which they were made.
TEST(ApplicationTest, ScheduledEntriesRunInDueThenCreationOrder) {
    Application application(100, 100);
    std::vector<int> order;
    application.schedule(5, [&] { order.push_back(2); });
    application.schedule(1, [&] { order.push_back(1); });
    application.schedule(5, [&] { order.push_back(3); });
    application.runFrame(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The inner entry has no delay and is already due at 10, yet it runs only at 20. Otherwise an
// entry that keeps rescheduling itself with delay 0 would never let the frame end.
TEST(ApplicationTest, EntryMadeDuringTheDuePassWaitsForTheNextFrame) {
    Application application(100, 100);
    int inner = 0;
    application.schedule(0, [&] { application.schedule(0, [&] { ++inner; }); });
    application.runFrame(10);
    EXPECT_EQ(inner, 0);
    application.runFrame(20);
    EXPECT_EQ(inner, 1);
}

TEST(ApplicationTest, CancelledEntryIsNotScheduledAndNeverRuns) {
    Application application(100, 100);
    bool ran = false;
    uint64_t id = application.schedule(5, [&] { ran = true; });
    EXPECT_TRUE(application.isScheduled(id));
    application.cancel(id);
    EXPECT_FALSE(application.isScheduled(id));
    application.runFrame(10);
    EXPECT_FALSE(ran);
}

// Both entries are due in the same frame, so the loop must notice a cancellation made after the
// frame began.
TEST(ApplicationTest, EntryCanCancelALaterEntryOfTheSameFrame) {
    Application application(100, 100);
    bool ran = false;
    // Declared first and captured by reference, because the id is known only once the second entry
    // exists.
    uint64_t later = 0;
    application.schedule(1, [&] { application.cancel(later); });
    later = application.schedule(2, [&] { ran = true; });
    application.runFrame(10);
    EXPECT_FALSE(ran);
}

TEST(ApplicationTest, PostedFromOtherThreadsRunOnTheMainLoopAtTheNextFrame) {
    Application application(100, 100);
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain int is enough: the workers only post, and the counting happens on the main thread,
    // as allOnMain confirms.
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                application.post([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // Joining first ensures that all 4 x 50 = 200 calls are queued before the single frame that
    // must run them.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(ran, 0);
    application.runFrame(1);
    EXPECT_EQ(ran, 200);
    EXPECT_TRUE(allOnMain);
}

// Posted calls follow the same rule as due entries: the frame runs what was queued before it, and
// a call added meanwhile stays for the next one.
TEST(ApplicationTest, PostFromAPostedFunctionRunsAtTheFrameAfter) {
    Application application(100, 100);
    int second = 0;
    application.post([&] { application.post([&] { ++second; }); });
    application.runFrame(1);
    EXPECT_EQ(second, 0);
    application.runFrame(2);
    EXPECT_EQ(second, 1);
}

// A new application counts as active, so the first call changes nothing. Of the two deactivations
// only the first sends an event.
TEST(ApplicationTest, ActivationEventsOnlyOnChange) {
    Application application(100, 100);
    std::vector<std::string> events;
    auto record = [&](Event& event) { events.push_back(event.type()); };
    application.addEventListener(Event::ACTIVATE, record);
    application.addEventListener(Event::DEACTIVATE, record);
    application.setActive(true);
    application.setActive(false);
    application.setActive(false);
    EXPECT_FALSE(application.active());
    application.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(ApplicationTest, PendingWorkThatStopsATimerMayBeDroppedWithTheApplication) {
    auto application = std::make_unique<Application>(100, 100);
    auto timer = std::make_shared<platform::Timer>(1000);
    timer->start();
    // The only owner of the timer is a pending call; its destructor cancels
    // the timer's entry while the application goes.
    application->schedule(500, [timer] {});
    // The copy captured by the pending call now keeps the timer alive. No frame has run, so both
    // that call and the timer's own entry are still waiting.
    timer.reset();
    application.reset();
    EXPECT_FALSE(Application::exists());
}

// The stale timer still remembers the id of an entry in the destroyed application. If ids began
// anew with each application, that id could equal the new timeout's, and destroying the timer
// would cancel the wrong entry.
TEST(ApplicationTest, TimerLeftFromAnEarlierApplicationCannotCancelAnEntryOfTheNext) {
    auto first = std::make_unique<Application>(100, 100);
    auto stale = std::make_unique<platform::Timer>(100);
    stale->start();
    first.reset();
    Application next(100, 100);
    platform::TimeoutHandle handle = platform::setTimeout(100, [] {});
    stale.reset();
    EXPECT_TRUE(handle.pending());
}

}  // namespace
