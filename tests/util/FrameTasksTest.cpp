// Per-frame tasks of display objects: one per object, ending with it.
#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/FrameTasks.h"

namespace {

// Holds the task list next to a headless platform whose frames are run by hand, so each test
// decides exactly when tasks may run.
class FrameTasksTest : public ::testing::Test {
protected:
    // Shows whether the list is still registered: it listens to the stage's frame event only while
    // it has work.
    bool stageListens() { return headless_.stage().hasEventListener(platform::Event::ENTER_FRAME); }

    platform::headless::HeadlessPlatform headless_;
    // Declared after the platform and so destroyed before it, which leaves the stage alive while
    // the list is torn down.
    FrameTasks tasks_;
};

}  // namespace

TEST_F(FrameTasksTest, ATaskRunsOnEveryFrameWithTheApplicationClock) {
    auto object = std::make_shared<platform::Sprite>();
    std::vector<double> seen;
    tasks_.set(object, [&](platform::DisplayObject& ran, double nowMs) {
        EXPECT_EQ(&ran, object.get());
        seen.push_back(nowMs);
    });
    headless_.runFrame();
    headless_.runFrame();
    ASSERT_EQ(seen.size(), 2u);
    // The time passed to the task equals the clock read after the frame, so one frame shows one
    // time throughout.
    EXPECT_EQ(seen[1], headless_.application().now());
    EXPECT_GT(seen[1], seen[0]);
}

TEST_F(FrameTasksTest, SettingTheTaskOfAnObjectAgainReplacesItInsteadOfAddingOne) {
    auto object = std::make_shared<platform::Sprite>();
    int first = 0, second = 0;
    tasks_.set(object, [&](platform::DisplayObject&, double) { ++first; });
    // Twenty settings leave one task, the last: a list that added them would raise the count to 20
    // in a single frame.
    for (int i = 0; i < 20; ++i) tasks_.set(object, [&](platform::DisplayObject&, double) { ++second; });
    headless_.runFrame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tasks_.size(), 1);
}

TEST_F(FrameTasksTest, ATaskEndsWithItsObjectAndTheLastOneLetsTheStageGo) {
    auto kept = std::make_shared<platform::Sprite>();
    auto dropped = std::make_shared<platform::Sprite>();
    int keptRuns = 0, droppedRuns = 0;
    tasks_.set(kept, [&](platform::DisplayObject&, double) { ++keptRuns; });
    tasks_.set(dropped, [&](platform::DisplayObject&, double) { ++droppedRuns; });
    // Dropping the last shared pointer is enough to end the task, so the list must not keep the
    // object alive. The size is already 1 before another frame runs.
    dropped.reset();
    EXPECT_EQ(tasks_.size(), 1);
    headless_.runFrame();
    EXPECT_EQ(droppedRuns, 0);
    EXPECT_EQ(keptRuns, 1);

    kept.reset();
    // With no live object left, this frame runs no task, and after it the list no longer listens
    // to the stage.
    headless_.runFrame();
    EXPECT_EQ(keptRuns, 1);
    EXPECT_EQ(tasks_.size(), 0);
    EXPECT_FALSE(stageListens());
}

TEST_F(FrameTasksTest, DestroyingTheListStopsItsTasks) {
    auto object = std::make_shared<platform::Sprite>();
    int runs = 0;
    {
        // The object outlives this list, so only the list's own destruction can stop the task. The
        // listener has to go with it, or the next frame would call into a destroyed list.
        FrameTasks scoped;
        scoped.set(object, [&](platform::DisplayObject&, double) { ++runs; });
        EXPECT_TRUE(stageListens());
    }
    headless_.runFrame();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(stageListens());
}

TEST_F(FrameTasksTest, AnObjectThatComesBackAfterItsTaskEndedGetsANewOne) {
    auto object = std::make_shared<platform::Sprite>();
    int runs = 0;
    auto other = std::make_shared<platform::Sprite>();
    tasks_.set(other, [](platform::DisplayObject&, double) {});
    other.reset();
    headless_.runFrame();  // the list is empty and stops listening
    // Setting a task on a list that has stopped listening has to register it with the stage again,
    // otherwise the count would stay 0.
    tasks_.set(object, [&](platform::DisplayObject&, double) { ++runs; });
    headless_.runFrame();
    EXPECT_EQ(runs, 1);
}
