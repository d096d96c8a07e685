/*
 * Checks how SceneStack keeps its scene records in step with the display: which scene is visible,
 * zoomed, tappable and inside the container after pushes, pops and zooms. The fixture turns
 * expensive animation off, so a transition reaches its end before the call returns. Tests of the
 * fades turn it on, usually after the first scenes are in place, and step the headless clock to
 * points before and after the end. Messages are gathered from the stack and emptied by take(), so
 * setup messages are taken before the step under test.
 */
#include "escapes/SceneStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/FixtureCloseup.h"
#include "tests/fixtures/FixtureMain.h"
#include "core/Configuration.h"
#include "escapes/GameplayMessages.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Quad.h"
#include "util/Transition.h"

namespace {

using escapes_test::GameplayMessages;
using Messages = std::vector<std::string>;

class SceneStackTest : public ::testing::Test {
protected:
    // Both switches are global. Transitions stay enabled but, with expensive animation off, jump
    // straight to their final values.
    void SetUp() override {
        Transition::enabled = true;
        Configuration::expensiveAnimation = false;
    }
    // A sink set by a test refers to that test's local vector, so it must not stay installed for
    // the next one.
    void TearDown() override {
        Configuration::expensiveAnimation = false;
        platform::setTraceSink({});
    }

    static platform::SpritePtr scene(const std::string& name) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->setName(name);
        return sprite;
    }

    // Looks the container up by name on each call; the cast relies on the stack having a child of
    // that name which can hold children.
    const platform::DisplayObjectContainer& container() const {
        return static_cast<const platform::DisplayObjectContainer&>(*stack_->getChildByName("container"));
    }
    bool inContainer(const platform::SpritePtr& sprite) const { return container().contains(sprite.get()); }

    // This and takesNoTaps are not opposites: a sprite with just one of the two flags set fails
    // both, so a half-switched scene is noticed.
    static bool takesTaps(const platform::DisplayObjectContainer& sprite) {
        return sprite.mouseEnabled() && sprite.mouseChildren();
    }
    static bool takesNoTaps(const platform::DisplayObjectContainer& sprite) {
        return !sprite.mouseEnabled() && !sprite.mouseChildren();
    }

    // A stack holding the named scenes, bottom first, with the messages taken.
    std::vector<platform::SpritePtr> stackOf(const std::vector<std::string>& names) {
        std::vector<platform::SpritePtr> scenes;
        for (const std::string& name : names) {
            scenes.push_back(scene(name));
            // The name is captured by value because the callback runs at a later pop, when the
            // list passed in may be gone.
            stack_->push(scenes.back(), false, std::nullopt, [this, name] { popCallbacks_.push_back(name); });
        }
        // Discards the push messages, so a test sees just those of its own step.
        messages_.take();
        return scenes;
    }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<SceneStack> stack_ = std::make_shared<SceneStack>();
    // Built from *stack_, so it must stay declared after it; members are initialised in the order
    // of declaration.
    GameplayMessages messages_{*stack_};
    std::vector<std::string> popCallbacks_;
    std::shared_ptr<FixtureMain> main_ = std::make_shared<FixtureMain>();
    std::shared_ptr<FixtureCloseup> closeup_ = std::make_shared<FixtureCloseup>();
};

}  // namespace

TEST_F(SceneStackTest, IsNamedForTheSkinAndHoldsItsScenesInTheContainer) {
    EXPECT_EQ(stack_->name(), "#sceneStack");
    ASSERT_EQ(stack_->numChildren(), 1);
    EXPECT_EQ(stack_->getChildAt(0)->name(), "container");
    EXPECT_EQ(stack_->sceneRecordCount(), 0);
    // An empty stack has no top record to ask and answers false.
    EXPECT_FALSE(stack_->topSceneDisablesBackButton());
}

TEST_F(SceneStackTest, IntroStartsZoomedAndEndsAtTheNormalPresentationWhenAnimationIsOff) {
    stack_->pushIntro(main_, ZoomRecord::makeCenteredRecord(430, 270, 1.5, 860, 540));
    EXPECT_EQ(messages_.take(), Messages{"SceneStack.push.FixtureMain"});
    EXPECT_EQ(stack_->topScene(), main_);
    // The initial zoom of 1.5 is already undone when the call returns, and the scene is ready for
    // taps.
    EXPECT_DOUBLE_EQ(main_->x(), 0);
    EXPECT_DOUBLE_EQ(main_->scaleX(), 1);
    EXPECT_DOUBLE_EQ(main_->alpha(), 1);
    EXPECT_TRUE(main_->visible());
    EXPECT_TRUE(takesTaps(*main_));
    EXPECT_TRUE(inContainer(main_));
}

TEST_F(SceneStackTest, IntroZoomsOutFromTheInitialRecordWhileItFadesIn) {
    Configuration::expensiveAnimation = true;
    stack_->pushIntro(main_, ZoomRecord::makeCenteredRecord(430, 270, 1.5, 860, 540));
    // The record puts the point 430, 270 in the middle of an 860 by 540 view at scale 1.5: x is
    // 430 - 430 * 1.5 = -215 and y is 270 - 270 * 1.5 = -135.
    EXPECT_DOUBLE_EQ(main_->x(), -215);
    EXPECT_DOUBLE_EQ(main_->y(), -135);
    EXPECT_DOUBLE_EQ(main_->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(main_->alpha(), 0);
    headless_.advance(1000);
    EXPECT_GT(main_->scaleX(), 1);
    EXPECT_LT(main_->scaleX(), 1.5);
    // Brings the total to 2100 ms, just past the end of the intro, where exact values can be
    // compared.
    headless_.advance(1100);
    EXPECT_DOUBLE_EQ(main_->scaleX(), 1);
    EXPECT_DOUBLE_EQ(main_->x(), 0);
    EXPECT_DOUBLE_EQ(main_->alpha(), 1);
}

TEST_F(SceneStackTest, PushHidesAndZoomsTheSceneBeneathBeforeItReturnsWhenAnimationIsOff) {
    stack_->push(main_);
    messages_.take();
    // The zoom record applies to the scene beneath, not to the one being pushed.
    stack_->push(closeup_, false, ZoomRecord(-100, -50, 3));
    EXPECT_EQ(messages_.take(), Messages{"SceneStack.push.FixtureCloseup"});
    EXPECT_FALSE(main_->visible());
    EXPECT_DOUBLE_EQ(main_->x(), -100);
    EXPECT_DOUBLE_EQ(main_->y(), -50);
    EXPECT_DOUBLE_EQ(main_->scaleY(), 3);
    EXPECT_TRUE(takesNoTaps(*main_));
    EXPECT_TRUE(closeup_->visible());
    EXPECT_DOUBLE_EQ(closeup_->alpha(), 1);
    EXPECT_TRUE(takesTaps(*closeup_));
    // The last child is drawn on top, so the new scene must hold the highest index.
    EXPECT_EQ(container().getChildIndex(closeup_.get()), container().numChildren() - 1);
    EXPECT_EQ(stack_->sceneRecordCount(), 2);
}

TEST_F(SceneStackTest, PushFadesTheNewSceneInOverTwoSecondsAndThenHidesTheOneBeneath) {
    stack_->push(main_);
    // Switched on after the first push, so main is already settled and the fade of the closeup is
    // the one being timed.
    Configuration::expensiveAnimation = true;
    stack_->push(closeup_);
    headless_.advance(1000);
    // While the new scene is still partly transparent the old one has to show through; it is
    // hidden once the fade has ended.
    EXPECT_TRUE(main_->visible());
    EXPECT_GT(closeup_->alpha(), 0);
    EXPECT_LT(closeup_->alpha(), 1);
    headless_.advance(1100);
    EXPECT_FALSE(main_->visible());
    EXPECT_DOUBLE_EQ(closeup_->alpha(), 1);
}

TEST_F(SceneStackTest, PopRunsTheCallbackRemovesTheContentAndRestoresTheSceneBeneath) {
    stack_->push(main_);
    bool popped = false;
    stack_->push(closeup_, false, ZoomRecord(-100, -50, 3), [&popped] { popped = true; });
    messages_.take();
    stack_->pop();
    EXPECT_TRUE(popped);
    EXPECT_EQ(messages_.take(), Messages{"SceneStack.pop.FixtureCloseup"});
    EXPECT_FALSE(inContainer(closeup_));
    EXPECT_TRUE(takesNoTaps(*closeup_));
    EXPECT_TRUE(main_->visible());
    EXPECT_TRUE(takesTaps(*main_));
    // The push had moved main to -100, -50 at scale 3; the pop brings it back to the normal
    // presentation, not just to visibility.
    EXPECT_DOUBLE_EQ(main_->x(), 0);
    EXPECT_DOUBLE_EQ(main_->scaleX(), 1);
    EXPECT_DOUBLE_EQ(main_->alpha(), 1);
    EXPECT_EQ(stack_->topScene(), main_);
}

TEST_F(SceneStackTest, PopFadesTheContentOutBeforeTakingItAway) {
    stack_->push(main_);
    stack_->push(closeup_);
    Configuration::expensiveAnimation = true;
    stack_->pop();
    // The fade-out lasts about half a second: at 250 ms the content is still in the container, at
    // 550 ms it is gone.
    headless_.advance(250);
    EXPECT_TRUE(inContainer(closeup_));
    EXPECT_LT(closeup_->alpha(), 1);
    headless_.advance(300);
    EXPECT_FALSE(inContainer(closeup_));
}

TEST_F(SceneStackTest, PopOfAnEmptyStackIsTracedAndChangesNothing) {
    std::vector<std::string> traced;
    platform::setTraceSink([&traced](const std::string& line) { traced.push_back(line); });
    stack_->pop();
    // The failed pop leaves one trace line and raises no message.
    EXPECT_EQ(traced, Messages{"Can't pop scene if there are no scenes!"});
    EXPECT_TRUE(messages_.take().empty());
    EXPECT_EQ(stack_->sceneRecordCount(), 0);
}

TEST_F(SceneStackTest, PoppingTheOnlyRecordLeavesAnEmptyStack) {
    stack_->push(main_);
    stack_->pop();
    EXPECT_EQ(stack_->sceneRecordCount(), 0);
    EXPECT_EQ(stack_->topScene(), nullptr);
    EXPECT_FALSE(inContainer(main_));
}

namespace {

// One push of a scene that is already in the stack. The lists run from the bottom up, and
// remaining must be a leading part of stack, since the test compares positions.
struct LowerPushCase {
    const char* name;
    std::vector<std::string> stack;
    size_t pushed;  // position of the pushed scene in the stack
    std::vector<std::string> remaining;
    Messages messages;
    std::vector<std::string> popCallbacks;
};

// SceneStackTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in Test a second time.
class SceneStackLowerPushTest : public SceneStackTest, public ::testing::WithParamInterface<LowerPushCase> {};

}  // namespace

// Going back to a lower scene drops the records between it and the top without message or
// callback, then pops the top in the normal way. Pushing B onto A, B, C, D removes C silently,
// pops D with its message and callback, and leaves A, B.
TEST_P(SceneStackLowerPushTest, CutsBackSilentlyAndPopsTheTopInsteadOfPushing) {
    const LowerPushCase& c = GetParam();
    const auto scenes = stackOf(c.stack);
    stack_->push(scenes[c.pushed]);
    EXPECT_EQ(messages_.take(), c.messages);
    EXPECT_EQ(popCallbacks_, c.popCallbacks);
    ASSERT_EQ(stack_->sceneRecordCount(), static_cast<int>(c.remaining.size()));
    EXPECT_EQ(stack_->topScene()->name(), c.remaining.back());
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Silently dropped scenes must leave the container too, not just the list of records.
        EXPECT_EQ(inContainer(scenes[i]), i < c.remaining.size()) << scenes[i]->name();
    }
    EXPECT_TRUE(scenes[c.remaining.size() - 1]->visible());
    EXPECT_TRUE(takesTaps(*scenes[c.remaining.size() - 1]));
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits. FirstOfTwo is the case with nothing in between, which amounts to a plain pop.
INSTANTIATE_TEST_SUITE_P(
    Stacks, SceneStackLowerPushTest,
    ::testing::Values(LowerPushCase{"SecondOfFour", {"A", "B", "C", "D"}, 1, {"A", "B"}, {"SceneStack.pop.D"}, {"D"}},
                      LowerPushCase{"FirstOfFour", {"A", "B", "C", "D"}, 0, {"A"}, {"SceneStack.pop.D"}, {"D"}},
                      LowerPushCase{"FirstOfTwo", {"A", "B"}, 0, {"A"}, {"SceneStack.pop.B"}, {"B"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Done literally, the scene would lose its taps under a record of itself and the player would be stuck.
TEST_F(SceneStackTest, PushOfTheTopSceneAgainIsANoOp) {
    const auto scenes = stackOf({"A", "B"});
    stack_->push(scenes[1]);
    EXPECT_TRUE(messages_.take().empty());
    EXPECT_EQ(stack_->sceneRecordCount(), 2);
    EXPECT_TRUE(scenes[1]->visible());
    EXPECT_TRUE(takesTaps(*scenes[1]));
    // The repeated push must not add a second display entry either.
    EXPECT_EQ(container().numChildren(), 2);
}

TEST_F(SceneStackTest, TransparentPushKeepsTheSceneBeneathVisibleBehindTheDarkUnderlay) {
    stack_->push(main_);
    stack_->push(closeup_, true, ZoomRecord(-100, -50, 3));
    EXPECT_TRUE(main_->visible());
    EXPECT_TRUE(takesNoTaps(*main_));
    EXPECT_DOUBLE_EQ(main_->scaleX(), 3);
    // A transparent scene is not a direct child of the container: a wrapper holds the underlay at
    // index 0 and the scene above it, so both can fade and leave together.
    const platform::DisplayObjectContainer* wrapper = closeup_->parent();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(wrapper, &container());
    EXPECT_EQ(wrapper->parent(), &container());
    ASSERT_EQ(wrapper->numChildren(), 2);
    const auto* underlay = dynamic_cast<const Quad*>(wrapper->getChildAt(0).get());
    ASSERT_NE(underlay, nullptr);
    EXPECT_EQ(underlay->color(), 0x000000u);
    EXPECT_DOUBLE_EQ(underlay->alpha(), 0.54);
    EXPECT_DOUBLE_EQ(underlay->width(), 1036);
    EXPECT_DOUBLE_EQ(underlay->height(), 720);
    EXPECT_DOUBLE_EQ(underlay->x(), 0);
    EXPECT_EQ(wrapper->getChildAt(1), closeup_);
}

TEST_F(SceneStackTest, TransparentPushWithoutZoomLeavesTheSceneBeneathAsItWas) {
    stack_->push(main_);
    // Without a zoom record the scene beneath keeps its position and scale.
    stack_->push(closeup_, true);
    EXPECT_TRUE(main_->visible());
    EXPECT_DOUBLE_EQ(main_->scaleX(), 1);
    EXPECT_DOUBLE_EQ(main_->x(), 0);
}

TEST_F(SceneStackTest, TransparentPushFadesInOverHalfASecondAndPopsWithItsUnderlay) {
    stack_->push(main_);
    Configuration::expensiveAnimation = true;
    stack_->push(closeup_, true);
    // The fade runs on the wrapper's alpha, so that is what is measured. Holding the pointer also
    // keeps the wrapper readable after the stack lets it go.
    auto wrapper = container().getChildAt(container().numChildren() - 1);
    headless_.advance(200);
    EXPECT_GT(wrapper->alpha(), 0);
    EXPECT_LT(wrapper->alpha(), 1);
    headless_.advance(350);
    EXPECT_DOUBLE_EQ(wrapper->alpha(), 1);
    // After an opaque push main would be hidden at this point; beneath a transparent scene it
    // stays visible.
    EXPECT_TRUE(main_->visible());
    stack_->pop();
    headless_.advance(200);
    EXPECT_LT(wrapper->alpha(), 1);
    // The scene stays in its wrapper during the fade-out, and the whole wrapper is removed at the
    // end.
    EXPECT_EQ(closeup_->parent(), wrapper.get());
    headless_.advance(350);
    EXPECT_FALSE(container().contains(wrapper.get()));
}

TEST_F(SceneStackTest, SceneStillFadingOutFromAPopCanBePushedAgain) {
    stack_->push(main_);
    stack_->push(closeup_);
    Configuration::expensiveAnimation = true;
    stack_->pop();
    headless_.advance(100);
    // The pop still has about 400 ms of fading left, after which it would take the closeup away.
    // The new push must cancel that removal; the 2100 ms below cover both that moment and the end
    // of the new fade-in.
    stack_->push(closeup_);
    headless_.advance(2100);
    EXPECT_TRUE(inContainer(closeup_));
    EXPECT_EQ(container().getChildIndex(closeup_.get()), container().numChildren() - 1);
    EXPECT_DOUBLE_EQ(closeup_->alpha(), 1);
    EXPECT_TRUE(closeup_->visible());
    EXPECT_EQ(stack_->topScene(), closeup_);
}

TEST_F(SceneStackTest, PoppingDuringTheFadeInLeavesTheSceneBeneathVisibleAndUnzoomed) {
    stack_->push(main_);
    Configuration::expensiveAnimation = true;
    stack_->push(closeup_, false, ZoomRecord(-100, -50, 3));
    // A quarter of the way through the two-second fade, main is still heading for scale 3. The pop
    // has to replace that movement with one back to scale 1, or the two would compete for the same
    // properties.
    headless_.advance(500);
    stack_->pop();
    headless_.advance(1100);
    EXPECT_TRUE(main_->visible());
    EXPECT_DOUBLE_EQ(main_->scaleX(), 1);
    EXPECT_DOUBLE_EQ(main_->x(), 0);
    EXPECT_DOUBLE_EQ(main_->alpha(), 1);
    EXPECT_FALSE(inContainer(closeup_));
}

TEST_F(SceneStackTest, BackButtonFlagCountsOnlyWhileItsRecordIsOnTop) {
    stack_->push(main_);
    // The flag is stored with the record: a plain scene on top masks it, and popping that scene
    // makes it count again.
    stack_->push(closeup_, false, std::nullopt, nullptr, true);
    EXPECT_TRUE(stack_->topSceneDisablesBackButton());
    auto puzzle = scene("Puzzle");
    stack_->push(puzzle);
    EXPECT_FALSE(stack_->topSceneDisablesBackButton());
    stack_->pop();
    EXPECT_TRUE(stack_->topSceneDisablesBackButton());
}

TEST_F(SceneStackTest, ZoomInMovesTheTopSceneWithoutChangingTheRecords) {
    stack_->push(main_);
    messages_.take();
    // Centres the point 250, 350 at scale 2: x is 430 - 250 * 2 = -70 and y is 270 - 350 * 2 =
    // -430. The zoomed scene stops taking taps although it is still the top one.
    stack_->zoomIn(ZoomRecord::makeCenteredRecord(250, 350, 2, 860, 540));
    EXPECT_DOUBLE_EQ(main_->scaleX(), 2);
    EXPECT_DOUBLE_EQ(main_->x(), -70);
    EXPECT_DOUBLE_EQ(main_->y(), -430);
    EXPECT_TRUE(takesNoTaps(*main_));
    EXPECT_EQ(stack_->sceneRecordCount(), 1);
    EXPECT_TRUE(messages_.take().empty());
}
