/*
 * Pins down the order in which a dispatcher runs its listeners and what happens when they change
 * it during a dispatch. Listeners are kept per event type, sorted by priority and then by order of
 * adding, and are recognised by identity and not by what they do. A running dispatch skips
 * listeners that are removed and leaves those added meanwhile to the next dispatch. Most tests use
 * a recorder that lists the names of the listeners that ran.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Recorder {
    std::vector<std::string> calls;
    // Each call wraps a new function, so two listeners made with the same name still count as
    // different. They point back to this recorder, which must outlive any dispatch that runs them.
    EventListener make(const std::string& name) {
        return EventListener([this, name](Event&) { calls.push_back(name); });
    }
};

TEST(EventDispatcherTest, HigherPriorityRunsFirstThenInsertionOrder) {
    EventDispatcher dispatcher;
    Recorder recorder;
    // Added first but run last: the two listeners without a priority come before -1 and after 5,
    // and keep their own order between them.
    dispatcher.addEventListener("ping", recorder.make("low"), -1);
    dispatcher.addEventListener("ping", recorder.make("first"));
    dispatcher.addEventListener("ping", recorder.make("high"), 5);
    dispatcher.addEventListener("ping", recorder.make("second"));
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"high", "first", "second", "low"}));
}

TEST(EventDispatcherTest, ListenersRunOnlyForTheirType) {
    EventDispatcher dispatcher;
    Recorder recorder;
    dispatcher.addEventListener("ping", recorder.make("ping"));
    dispatcher.addEventListener("pong", recorder.make("pong"));
    dispatcher.dispatchEvent("pong");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"pong"}));
}

TEST(EventDispatcherTest, AddingTheSameListenerTwiceIsIgnored) {
    EventDispatcher dispatcher;
    Recorder recorder;
    EventListener listener = recorder.make("once");
    // A copy shares the identity of its original, so the dispatcher takes it for the same listener
    // even though the priority passed with it differs.
    EventListener copy = listener;
    dispatcher.addEventListener("ping", listener);
    dispatcher.addEventListener("ping", copy, 10);
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST(EventDispatcherTest, EqualFunctionsWrappedSeparatelyAreDifferentListeners) {
    EventDispatcher dispatcher;
    Recorder recorder;
    dispatcher.addEventListener("ping", recorder.make("a"));
    dispatcher.addEventListener("ping", recorder.make("a"));
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST(EventDispatcherTest, RemovedListenerNoLongerRunsAndHasEventListenerFollows) {
    EventDispatcher dispatcher;
    Recorder recorder;
    EventListener listener = recorder.make("gone");
    dispatcher.addEventListener("ping", listener);
    EXPECT_TRUE(dispatcher.hasEventListener("ping"));
    dispatcher.removeEventListener("ping", listener);
    EXPECT_FALSE(dispatcher.hasEventListener("ping"));
    dispatcher.dispatchEvent("ping");
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(EventDispatcherTest, RemovingAnUnknownListenerIsIgnored) {
    EventDispatcher dispatcher;
    Recorder recorder;
    dispatcher.addEventListener("ping", recorder.make("kept"));
    // Same recorder, but a separately made listener, so it matches nothing that is registered.
    dispatcher.removeEventListener("ping", recorder.make("other"));
    // No listener was ever added for this type, which must not be an error either.
    dispatcher.removeEventListener("pong", recorder.make("other"));
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST(EventDispatcherTest, ListenerRemovedDuringDispatchDoesNotRunInThatDispatch) {
    EventDispatcher dispatcher;
    Recorder recorder;
    EventListener victim = recorder.make("victim");
    dispatcher.addEventListener("ping", EventListener([&](Event&) {
        recorder.calls.push_back("remover");
        // The victim was registered when the dispatch began and comes after this listener. Walking
        // a plain copy of the list would still run it, so removal has to be noticed while the
        // dispatch is going on.
        dispatcher.removeEventListener("ping", victim);
    }));
    dispatcher.addEventListener("ping", victim);
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"remover"}));
}

TEST(EventDispatcherTest, RemoveAllDuringDispatchStopsTheRemainingListeners) {
    EventDispatcher dispatcher;
    Recorder recorder;
    // The later listener is already due in this dispatch, yet it must not run once everything has
    // been removed.
    dispatcher.addEventListener("ping", EventListener([&](Event&) { dispatcher.removeAllEventListeners(); }));
    dispatcher.addEventListener("ping", recorder.make("later"));
    dispatcher.dispatchEvent("ping");
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(dispatcher.hasEventListener("ping"));
}

TEST(EventDispatcherTest, ListenerAddedDuringDispatchRunsFromTheNextDispatch) {
    EventDispatcher dispatcher;
    Recorder recorder;
    EventListener added = recorder.make("added");
    // Priority 100 would put the new listener ahead of the running one, but it still waits. In the
    // second dispatch this lambda adds it again, which is ignored as a duplicate, so it is
    // recorded once.
    dispatcher.addEventListener("ping", EventListener([&](Event&) { dispatcher.addEventListener("ping", added, 100); }));
    dispatcher.dispatchEvent("ping");
    EXPECT_TRUE(recorder.calls.empty());
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"added"}));
}

TEST(EventDispatcherTest, ListenerRemovedAndAddedAgainDuringDispatchWaitsForTheNextOne) {
    EventDispatcher dispatcher;
    Recorder recorder;
    EventListener readded = recorder.make("readded");
    bool first = true;
    dispatcher.addEventListener("ping", EventListener([&](Event&) {
        // Without this guard the second dispatch would remove and add the listener again, and it
        // would keep waiting for the next one.
        if (!first) return;
        first = false;
        dispatcher.removeEventListener("ping", readded);
        // Adding it back does not revive its old place in the running dispatch: it counts as new
        // from here on.
        dispatcher.addEventListener("ping", readded);
    }));
    dispatcher.addEventListener("ping", readded);
    dispatcher.dispatchEvent("ping");
    EXPECT_TRUE(recorder.calls.empty());
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"readded"}));
}

TEST(EventDispatcherTest, NestedDispatchOfTheSameTypeSeesTheCurrentList) {
    EventDispatcher dispatcher;
    Recorder recorder;
    int depth = 0;
    EventListener late = recorder.make("late");
    dispatcher.addEventListener("ping", EventListener([&](Event&) {
        recorder.calls.push_back("outer" + std::to_string(depth));
        // The counter lets only the first run go deeper, otherwise the dispatch would nest without
        // end.
        if (depth++ == 0) {
            dispatcher.addEventListener("ping", late);
            // The nested dispatch starts after the adding, so it runs outer1 and then late. Back
            // in the outer dispatch, late counts as added during it and is skipped, so it appears
            // only once.
            dispatcher.dispatchEvent("ping");
        }
    }));
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"outer0", "outer1", "late"}));
}

TEST(EventDispatcherTest, DispatchAnswersWhetherTheDefaultWasPrevented) {
    EventDispatcher dispatcher;
    // True means that the default action may go ahead, which is also the answer when nobody
    // listens.
    EXPECT_TRUE(dispatcher.dispatchEvent("ping"));
    dispatcher.addEventListener("ping", EventListener([](Event& event) { event.preventDefault(); }));
    // A named event, so that its state can still be read after the dispatch.
    Event event("ping");
    EXPECT_FALSE(dispatcher.dispatchEvent(event));
    EXPECT_TRUE(event.isDefaultPrevented());
}

TEST(EventDispatcherTest, TargetAndCurrentTargetAreTheDispatcherDuringDispatch) {
    EventDispatcher dispatcher;
    EventDispatcher* target = nullptr;
    EventDispatcher* current = nullptr;
    dispatcher.addEventListener("ping", EventListener([&](Event& event) {
        target = event.target();
        current = event.currentTarget();
    }));
    dispatcher.dispatchEvent("ping");
    EXPECT_EQ(target, &dispatcher);
    EXPECT_EQ(current, &dispatcher);
}

TEST(EventDispatcherTest, EmptyListenerIsIgnored) {
    EventDispatcher dispatcher;
    // An empty listener wraps no function to call, so it is dropped on adding and the type still
    // counts as having none.
    dispatcher.addEventListener("ping", EventListener());
    EXPECT_FALSE(dispatcher.hasEventListener("ping"));
    EXPECT_TRUE(dispatcher.dispatchEvent("ping"));
}

TEST(EventDispatcherTest, ListenerMayDestroyTheDispatcher) {
    auto dispatcher = std::make_unique<EventDispatcher>();
    // Destroys the dispatcher while it is running this very listener. The dispatch has to keep
    // what it still needs outside the object and stop before touching its members again.
    dispatcher->addEventListener("ping", EventListener([&](Event&) { dispatcher.reset(); }));
    // Leaves a listener pending after the destruction, so that the dispatch cannot end merely
    // because the list is finished.
    dispatcher->addEventListener("ping", EventListener([](Event&) {}));
    Event event("ping");
    EXPECT_TRUE(dispatcher->dispatchEvent(event));
    EXPECT_EQ(dispatcher, nullptr);
}

}  // namespace
}  // namespace platform
