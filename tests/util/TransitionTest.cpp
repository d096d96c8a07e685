/*
 * Runs tweens, delays and blinks on one sprite and moves the headless clock by hand to see values
 * and callbacks at chosen moments. Durations are given in seconds, while advance takes
 * milliseconds. A length of 0 finishes inside the call without any clock step, and this is how
 * switched-off animation works, because the Duration functions then answer 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Configuration.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Duration.h"
#include "util/Transition.h"

namespace {

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override { sprite->setAlpha(1); }
    // The switch is static, so a test that turned it off would otherwise affect the ones after it.
    void TearDown() override { Transition::enabled = true; }

    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<platform::Sprite> sprite = std::make_shared<platform::Sprite>();
    int completions = 0;
    // Counting, instead of setting a flag, lets the tests catch a callback that runs twice.
    std::function<void()> countCompletion = [this] { ++completions; };
};

}  // namespace

TEST_F(TransitionTest, ZeroDurationSetsValuesAndCompletesInsideTheCall) {
    Transition::to(sprite, 0, {{"alpha", 0}}, countCompletion);
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, ToEasesOutAndCompletesOnce) {
    sprite->setX(0);
    Transition::to(sprite, 0.5, {{"x", 100}}, countCompletion);
    headless.advance(250);
    // At 250 of 500 ms the eased share is 1 - 2^-5 = 0.96875, so x is near 96.9, where a linear
    // tween would be at 50.
    EXPECT_GT(sprite->x(), 90);  // 1 - 2^-5 of the way
    EXPECT_LT(sprite->x(), 100);
    EXPECT_EQ(completions, 0);
    headless.advance(300);
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, ZeroDelayCallsBackInsideTheCall) {
    Transition::delay(0, countCompletion);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, DelayCallsBackOnceAfterItsDuration) {
    Transition::delay(0.3, countCompletion);
    // 280 ms is short of the 300 ms delay and the next step brings the total to 320, which leaves
    // some room for frame steps on either side.
    headless.advance(280);
    EXPECT_EQ(completions, 0);
    headless.advance(40);
    EXPECT_EQ(completions, 1);
    headless.advance(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, ZeroBlinkRunsOnlyTheCallback) {
    sprite->setAlpha(0.25);
    // Unlike a zero-length to(), a zero-length blink leaves the property alone: a blink ends where
    // it began, so there is no value to set.
    Transition::blink(sprite, 0, {{"alpha", 1}}, 1, countCompletion);
    EXPECT_EQ(sprite->alpha(), 0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_NO_THROW(Transition::blink(sprite, 0, {{"alpha", 1}}));
}

TEST_F(TransitionTest, BlinkGoesThereAndBackRepeatTimes) {
    for (int repeat : {1, 2}) {
        completions = 0;
        sprite->setAlpha(0);
        Transition::blink(sprite, 0.4, {{"alpha", 1}}, repeat, countCompletion);
        headless.advance(200);
        EXPECT_NEAR(sprite->alpha(), 0.5, 0.05) << repeat;  // linear
        headless.advance(200);
        EXPECT_NEAR(sprite->alpha(), 1, 0.05) << repeat;
        // One repeat is 400 ms there and 400 ms back. With 400 ms already gone, this step reaches
        // 800 * repeat - 50: 750 for one repeat and 1550 for two, just before the end. The next
        // 100 ms pass it.
        headless.advance(800 * repeat - 450);
        EXPECT_EQ(completions, 0) << repeat;
        headless.advance(100);
        EXPECT_EQ(completions, 1) << repeat;
        EXPECT_EQ(sprite->alpha(), 0) << repeat;
    }
}

TEST_F(TransitionTest, StopEndsARunningFadeAsCompleted) {
    Transition::to(sprite, 0.5, {{"alpha", 0}}, countCompletion);
    headless.advance(100);
    // Stopping jumps to the end value and runs the callback at once, so a caller waiting for
    // completion is not left hanging.
    Transition::stop(sprite);
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_EQ(completions, 1);
    // Runs past the original end to show that the stopped tween does not complete a second time.
    headless.advance(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, NewTweenOfTheSamePropertyCancelsTheOldWithoutItsCallback) {
    sprite->setX(0);
    int oldCompletions = 0;
    Transition::to(sprite, 0.5, {{"x", 100}}, [&] { ++oldCompletions; });
    headless.advance(100);
    double reached = sprite->x();
    // Replacing a tween differs from stopping it: x stays where it was, with no jump to 100, and
    // the old callback is dropped.
    Transition::to(sprite, 0.5, {{"x", -100}}, countCompletion);
    EXPECT_EQ(sprite->x(), reached);  // starts from where the old one left
    headless.advance(600);
    EXPECT_EQ(sprite->x(), -100);
    EXPECT_EQ(oldCompletions, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, ApplySetsAtOnceAndCancelsTweensOfThoseProperties) {
    sprite->setX(0);
    Transition::to(sprite, 0.5, {{"x", 100}}, countCompletion);
    // Still x = 40 after the old tween's 500 ms have passed, so that tween was cancelled and not
    // merely overwritten for one frame.
    Transition::apply(sprite, {{"x", 40}});
    EXPECT_EQ(sprite->x(), 40);
    headless.advance(600);
    EXPECT_EQ(sprite->x(), 40);
}

TEST_F(TransitionTest, StopByPointerEndsTheObjectsTweens) {
    Transition::to(sprite, 0.5, {{"x", 30}}, countCompletion);
    // The cast selects the form that takes a plain pointer, for callers that do not hold a shared
    // pointer.
    Transition::stop(static_cast<const platform::Tweenable*>(sprite.get()));
    EXPECT_EQ(sprite->x(), 30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, TweensNeverChangeVisibility) {
    Transition::to(sprite, 0.2, {{"alpha", 0}});
    headless.advance(300);
    EXPECT_EQ(sprite->alpha(), 0);
    // An alpha of 0 does not hide the sprite, and the second half shows that fading in does not
    // reveal a hidden one. Callers have to set visibility themselves.
    EXPECT_TRUE(sprite->visible());

    sprite->setVisible(false);
    Transition::to(sprite, 0.2, {{"alpha", 1}});
    headless.advance(300);
    EXPECT_EQ(sprite->alpha(), 1);
    EXPECT_FALSE(sprite->visible());
}

TEST_F(TransitionTest, FixedLengthsRunAsUsualWhileSwitchedOff) {
    Transition::enabled = false;
    // The 0.5 is a literal and not a Duration value, so the switch does not shorten it and the
    // callback still waits for the clock.
    Transition::to(sprite, 0.5, {{"alpha", 0}}, countCompletion);
    EXPECT_EQ(completions, 0);
    headless.advance(600);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, SwitchedOffChainRunsDepthFirstInsideTheCall) {
    Transition::enabled = false;
    // With the expensive option on, the 0 from sceneFade can only come from Transition::enabled
    // being off.
    Configuration::expensiveAnimation = true;
    std::vector<std::string> steps;
    // Every length here is 0, so each callback runs before the call that received it returns. The
    // nested delay and blink therefore finish before "after delay" is added, and "returned" comes
    // last.
    Transition::to(sprite, Duration::sceneFade(), {{"alpha", 0}}, [&] {
        steps.push_back("faded");
        Transition::delay(Duration::memoryFlip(), [&] {
            steps.push_back("delayed");
            Transition::blink(sprite, Duration::sequenceBlink(), {{"alpha", 1}}, 2, [&] { steps.push_back("blinked"); });
        });
        steps.push_back("after delay");
    });
    steps.push_back("returned");
    // TearDown does not restore this switch, so the test does it itself.
    Configuration::expensiveAnimation = false;
    EXPECT_EQ(steps, (std::vector<std::string>{"faded", "delayed", "blinked", "after delay", "returned"}));
    // The fade set alpha to 0 and the zero-length blink did not move it to 1.
    EXPECT_EQ(sprite->alpha(), 0);
}
