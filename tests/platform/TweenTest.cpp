/*
 * Checks that tweens move numeric properties over time as their options say, and that they end,
 * stop, cancel and replace one another correctly. Tween::to() registers a tween, the frames of a
 * HeadlessPlatform drive it, and the target is read and written by property name through
 * getNumber() and setNumber(). Durations are in seconds while advance() takes milliseconds.
 * Running tweens are shared state reached through static functions, and they go away with the
 * platform, so a timed tween needs a living platform, whereas one of zero length and without delay
 * finishes inside the call.
 */
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

using platform::Ease;
using platform::Tween;
using platform::TweenOptions;
using platform::headless::HeadlessPlatform;

namespace {

// A plain animatable object with the properties "x" and "y".
class Point2 : public platform::Tweenable {
public:
    double x = 0;
    double y = 0;
    // Returning false, with the value left untouched, is how a tween learns that the target lacks
    // a property; the tests use "colour" and "z" for that.
    bool getNumber(std::string_view property, double& value) const override {
        if (property == "x") value = x;
        else if (property == "y") value = y;
        else return false;
        return true;
    }
    bool setNumber(std::string_view property, double value) override {
        if (property == "x") x = value;
        else if (property == "y") y = value;
        else return false;
        return true;
    }
};

// Mid-way values under a linear ease are plain proportions, which lets the tests state them
// directly.
TweenOptions linear() {
    TweenOptions options;
    options.ease = Ease::Linear;
    return options;
}

struct EaseCase {
    Ease ease;
    double k;
    double expected;
};

TEST(TweenEaseTest, EasesGiveTheirValues) {
    // ExpoOut follows 1 - 2^(-10k), so 0.1 gives 1 - 2^-1 = 0.5. QuadOut at 0.5 is 1 - 0.5 * 0.5 =
    // 0.75. QuadInOut is 2 * k * k in its first half, 0.125 at 0.25, and mirrors that in its
    // second, 0.875 at 0.75.
    const EaseCase cases[] = {
        {Ease::ExpoOut, 0, 0},     {Ease::ExpoOut, 0.1, 0.5},     {Ease::ExpoOut, 0.5, 1 - std::pow(2.0, -5)},
        {Ease::ExpoOut, 1, 1},     {Ease::Linear, 0.25, 0.25},    {Ease::Linear, 1, 1},
        {Ease::QuadOut, 0.5, 0.75}, {Ease::QuadOut, 1, 1},         {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuadInOut, 0.5, 0.5}, {Ease::QuadInOut, 0.75, 0.875}, {Ease::QuadInOut, 1, 1},
    };
    for (const EaseCase& c : cases) {
        EXPECT_DOUBLE_EQ(platform::applyEase(c.ease, c.k), c.expected) << "ease " << int(c.ease) << " at " << c.k;
    }
    // Exactly 1 at the end, not 1 - 2^-10.
    EXPECT_EQ(platform::applyEase(Ease::ExpoOut, 1), 1.0);
}

class TweenTest : public testing::Test {
protected:
    HeadlessPlatform platform;
    // The fixture holds the target because a tween does not keep it alive.
    std::shared_ptr<Point2> point = std::make_shared<Point2>();
};

TEST_F(TweenTest, DefaultEaseIsExponentialOut) {
    Tween::to(point, 1, {{"x", 100}});
    platform.advance(500);
    // Half of the second has passed, so k is 0.5 and x is 100 * (1 - 1/32) = 96.875.
    EXPECT_DOUBLE_EQ(point->x, 100 * (1 - std::pow(2.0, -5)));
}

TEST_F(TweenTest, LinearTweenMovesFromTheCurrentValueAndEndsExactlyOnceAtTheGoal) {
    point->x = 20;
    int completions = 0;
    TweenOptions options = linear();
    options.onComplete = [&] { ++completions; };
    Tween::to(point, 1, {{"x", 120}}, options);
    platform.advance(250);
    // A quarter of the way from 20 to 120 is 20 + 100 * 0.25 = 45.
    EXPECT_DOUBLE_EQ(point->x, 45);
    EXPECT_TRUE(Tween::isTweening(point.get()));
    platform.advance(750);
    // Compared exactly, since the last frame must land on the goal without a rounding remainder.
    EXPECT_EQ(point->x, 120);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::isTweening(point.get()));
    platform.advance(500);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnknownPropertiesAreLeftOut) {
    // A property the target does not know is skipped, and the rest of the tween still runs.
    Tween::to(point, 0.1, {{"x", 10}, {"colour", 3}}, linear());
    platform.advance(200);
    EXPECT_EQ(point->x, 10);
}

TEST_F(TweenTest, OnUpdateRunsEveryFrameOfTheTween) {
    int updates = 0;
    TweenOptions options = linear();
    options.onUpdate = [&] { ++updates; };
    Tween::to(point, 0.1, {{"x", 10}}, options);
    platform.advance(100);
    // The 100 ms take six frames, and the one that finishes the tween counts as an update too. The
    // next 100 ms must add none.
    EXPECT_EQ(updates, 6);
    platform.advance(100);
    EXPECT_EQ(updates, 6);
}

TEST_F(TweenTest, RepeatWithReflectGoesBackAndEndsAtTheStart) {
    bool completed = false;
    TweenOptions options = linear();
    // The number counts extra runs, so 1 means two runs of 400 ms. Reflecting turns the second one
    // round: 600 ms is half-way back, and the tween ends at 800 ms where it began.
    options.repeat = 1;
    options.reflect = true;
    options.onComplete = [&] { completed = true; };
    Tween::to(point, 0.4, {{"x", 100}}, options);
    platform.advance(200);
    EXPECT_DOUBLE_EQ(point->x, 50);
    platform.advance(200);
    EXPECT_DOUBLE_EQ(point->x, 100);
    platform.advance(200);
    EXPECT_DOUBLE_EQ(point->x, 50);
    EXPECT_FALSE(completed);
    platform.advance(200);
    EXPECT_EQ(point->x, 0);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, RepeatRunsAgainFromTheStartAndEndsAtTheGoal) {
    TweenOptions options = linear();
    options.repeat = 2;
    Tween::to(point, 0.4, {{"x", 100}}, options);
    // Three runs of 400 ms take 1200 ms in all. At 600 ms the second run is half done, having
    // begun again from 0, and at 800 ms one run is still to come.
    platform.advance(600);
    EXPECT_DOUBLE_EQ(point->x, 50);
    platform.advance(200);
    EXPECT_TRUE(Tween::isTweening(point.get()));
    platform.advance(400);
    EXPECT_EQ(point->x, 100);
    EXPECT_FALSE(Tween::isTweening(point.get()));
}

TEST_F(TweenTest, ReflectWithAnOddNumberOfRunsEndsAtTheGoal) {
    TweenOptions options = linear();
    options.repeat = 2;
    options.reflect = true;
    Tween::to(point, 0.1, {{"x", 100}}, options);
    // The runs go forward, back and forward. 150 ms is half-way through the way back, and the
    // third run ends at the goal after 300 ms.
    platform.advance(150);
    EXPECT_DOUBLE_EQ(point->x, 50);
    platform.advance(200);
    EXPECT_EQ(point->x, 100);
}

TEST_F(TweenTest, ZeroDurationSetsAndCompletesInsideTheCall) {
    bool completed = false;
    TweenOptions options;
    options.onComplete = [&] { completed = true; };
    // No frame is run in this test: both values and the completion must be there when to()
    // returns, with nothing left running.
    Tween::to(point, 0, {{"x", 7}, {"y", -3}}, options);
    EXPECT_EQ(point->x, 7);
    EXPECT_EQ(point->y, -3);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtTheEndOfTheDelay) {
    TweenOptions options = linear();
    options.delaySeconds = 0.5;
    Tween::to(point, 1, {{"x", 100}}, options);
    EXPECT_TRUE(Tween::isTweening(point.get()));
    platform.advance(400);
    EXPECT_EQ(point->x, 0);
    // Changed during the delay, at 400 ms. The start value is read when the delay ends at 500 ms,
    // so at 1000 ms x is 50 + 50 * 0.5 = 75; a start value read in to() would give 50.
    point->x = 50;
    platform.advance(600);
    EXPECT_DOUBLE_EQ(point->x, 75);
    platform.advance(500);
    EXPECT_EQ(point->x, 100);
}

TEST_F(TweenTest, DelayedZeroLengthTweenSetsItsValuesAfterTheDelay) {
    TweenOptions options;
    options.delaySeconds = 0.2;
    Tween::to(point, 0, {{"x", 5}}, options);
    // The delay holds back even a tween without length, so this one does not finish inside the
    // call.
    EXPECT_EQ(point->x, 0);
    platform.advance(200);
    EXPECT_EQ(point->x, 5);
}

TEST_F(TweenTest, StopJumpsToTheEndAndCompletes) {
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&] { ++completions; };
    Tween::to(point, 1, {{"x", 100}}, options);
    platform.advance(100);
    // stop() finishes the tween early, with its end values and its completion, whereas cancel()
    // leaves the values as they are and calls nothing.
    Tween::stop(point.get());
    EXPECT_EQ(point->x, 100);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::isTweening(point.get()));
    platform.advance(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StopOfAReflectingTweenEndsWhereItsLastRunEnds) {
    TweenOptions options = linear();
    options.repeat = 1;
    options.reflect = true;
    point->x = 10;
    Tween::to(point, 0.4, {{"x", 100}}, options);
    platform.advance(100);
    // Stopped during the first, forward run. The end is where the last run would have ended, which
    // with one reflected repeat is the start value 10, not the goal 100.
    Tween::stop(point.get());
    EXPECT_EQ(point->x, 10);
}

TEST_F(TweenTest, StopOfATweenStillInItsDelayEndsAtItsGoal) {
    TweenOptions options;
    options.delaySeconds = 1;
    Tween::to(point, 1, {{"x", 100}}, options);
    // The start value has not been read yet at this point, but the goal alone is enough to finish.
    Tween::stop(point.get());
    EXPECT_EQ(point->x, 100);
}

TEST_F(TweenTest, CancelDropsTheTweenWhereItIsWithoutCallbacks) {
    bool completed = false;
    TweenOptions options = linear();
    options.onComplete = [&] { completed = true; };
    Tween::to(point, 1, {{"x", 100}}, options);
    platform.advance(500);
    Tween::cancel(point.get());
    platform.advance(1000);
    EXPECT_DOUBLE_EQ(point->x, 50);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, NewTweenOfAPropertyCancelsTheOldOneAndStartsFromTheCurrentValue) {
    bool oldCompleted = false;
    TweenOptions options = linear();
    options.onComplete = [&] { oldCompleted = true; };
    Tween::to(point, 1, {{"x", 100}}, options);
    platform.advance(500);
    // x stands at 50 when the new tween replaces the old one, so half-way to 0 it is 25. The
    // replaced tween must not report completion.
    Tween::to(point, 1, {{"x", 0}}, linear());
    EXPECT_EQ(Tween::runningCount(), 1);
    platform.advance(500);
    EXPECT_DOUBLE_EQ(point->x, 25);
    platform.advance(1000);
    EXPECT_FALSE(oldCompleted);
}

TEST_F(TweenTest, OverwriteCancelsOnlyTweensSharingAProperty) {
    Tween::to(point, 1, {{"y", 100}}, linear());
    Tween::to(point, 1, {{"x", 100}}, linear());
    EXPECT_EQ(Tween::runningCount(), 2);
    // The older tween goes as a whole, also for the property not named again.
    Tween::to(point, 1, {{"x", 50}, {"z", 1}}, linear());
    // The new tween took the place of the older one on x, while the tween of y shares no property
    // with it and carries on.
    EXPECT_EQ(Tween::runningCount(), 2);
    platform.advance(1000);
    EXPECT_EQ(point->x, 50);
    EXPECT_EQ(point->y, 100);
}

TEST_F(TweenTest, WithoutOverwriteBothTweensRun) {
    Tween::to(point, 1, {{"x", 100}}, linear());
    TweenOptions options = linear();
    // Turning overwriting off leaves the running tween of the same property in place, so the
    // target has two at once.
    options.overwrite = false;
    Tween::to(point, 2, {{"x", 100}}, options);
    EXPECT_EQ(Tween::runningCount(), 2);
}

TEST_F(TweenTest, ApplyCancelsTweensOfThosePropertiesAndSetsThemNow) {
    bool completed = false;
    TweenOptions options = linear();
    options.onComplete = [&] { completed = true; };
    Tween::to(point, 1, {{"x", 100}}, options);
    Tween::to(point, 1, {{"y", 100}}, linear());
    // Sets x at once and drops its tween without a completion. Had that tween survived, the
    // following frames would move x away from -5 again.
    Tween::apply(point, {{"x", -5}});
    EXPECT_EQ(point->x, -5);
    platform.advance(1000);
    EXPECT_EQ(point->x, -5);
    EXPECT_EQ(point->y, 100);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DeadTargetDropsItsTweenSilently) {
    bool called = false;
    TweenOptions options;
    options.onUpdate = [&] { called = true; };
    options.onComplete = [&] { called = true; };
    Tween::to(point, 1, {{"x", 100}}, options);
    // The object is destroyed in the next step, so this address serves as a key to look up and
    // must not be read through.
    const platform::Tweenable* gone = point.get();
    point.reset();
    EXPECT_EQ(Tween::runningCount(), 0);
    EXPECT_FALSE(Tween::isTweening(gone));
    platform.advance(2000);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOfTheSameTarget) {
    TweenOptions first = linear();
    // Starts a tween on the same property while the finished one is still in its callback. The new
    // tween must not move in that frame, so x is still exactly 100 after 500 ms, and half-way back
    // it is 50.
    first.onComplete = [this] { Tween::to(point, 0.5, {{"x", 0}}, linear()); };
    Tween::to(point, 0.5, {{"x", 100}}, first);
    platform.advance(500);
    EXPECT_EQ(point->x, 100);
    EXPECT_TRUE(Tween::isTweening(point.get()));
    platform.advance(250);
    EXPECT_DOUBLE_EQ(point->x, 50);
    platform.advance(250);
    EXPECT_EQ(point->x, 0);
}

TEST_F(TweenTest, CompletionThatStopsTheTargetCompletesItsOtherTweensOnce) {
    int yCompletions = 0;
    TweenOptions xOptions = linear();
    // The x tween must already count as finished here; otherwise stop() would complete it again
    // and call this callback from within itself. The y tween is still running, so it jumps to its
    // goal and completes once.
    xOptions.onComplete = [this] { Tween::stop(point.get()); };
    TweenOptions yOptions = linear();
    yOptions.onComplete = [&] { ++yCompletions; };
    Tween::to(point, 0.1, {{"x", 100}}, xOptions);
    Tween::to(point, 1, {{"y", 100}}, yOptions);
    platform.advance(100);
    EXPECT_EQ(point->y, 100);
    EXPECT_EQ(yCompletions, 1);
    platform.advance(1000);
    EXPECT_EQ(yCompletions, 1);
}

TEST_F(TweenTest, UpdateThatCancelsAnotherTargetKeepsItsUpdatesFromRunning) {
    auto other = std::make_shared<Point2>();
    int otherUpdates = 0;
    TweenOptions first = linear();
    // The tween made first is updated first, so it cancels the other before that one's turn in the
    // same frame. The frame has to notice tweens cancelled while it goes through them.
    first.onUpdate = [&] { Tween::cancel(other.get()); };
    TweenOptions second = linear();
    second.onUpdate = [&] { ++otherUpdates; };
    Tween::to(point, 1, {{"x", 100}}, first);
    Tween::to(other, 1, {{"x", 100}}, second);
    platform.runFrame();
    EXPECT_EQ(otherUpdates, 0);
    EXPECT_FALSE(Tween::isTweening(other.get()));
}

TEST_F(TweenTest, AZeroLengthTweenFromACompletionRunsInsideIt) {
    std::vector<std::string> steps;
    TweenOptions options;
    options.onComplete = [&] {
        TweenOptions next;
        next.onComplete = [&] { steps.push_back("second"); };
        // The inner tween has no length, so its completion runs before to() returns and "second"
        // is recorded ahead of "first".
        Tween::to(point, 0, {{"y", 1}}, next);
        steps.push_back("first");
    };
    Tween::to(point, 0, {{"x", 1}}, options);
    EXPECT_EQ(steps, (std::vector<std::string>{"second", "first"}));
}

// One fade with the visibility expected after a single frame and again after its end, which tells
// a switch made at the start from one made at the finish.
struct VisibilityCase {
    const char* name;
    bool visibleBefore;
    double alphaBefore;
    double alphaGoal;
    bool autoVisible;
    bool visibleAfterFirstFrame;
    bool visibleAtEnd;
};

TEST(TweenVisibilityTest, AlphaTweensSwitchVisibilityOnlyWhenAutomatic) {
    // Showing needs a start alpha of exactly 0: the third row begins at 0.5 and stays hidden
    // throughout. Hiding waits for the end, so the second row is still visible after its first
    // frame.
    const VisibilityCase cases[] = {
        {"fade in from 0 shows", false, 0, 1, true, true, true},
        {"fade out to 0 hides at the end", true, 1, 0, true, true, false},
        {"fade in from above 0 leaves it hidden", false, 0.5, 1, true, false, false},
        {"fade in without automatic visibility", false, 0, 1, false, false, false},
        {"fade out without automatic visibility", true, 1, 0, false, true, true},
    };
    for (const VisibilityCase& c : cases) {
        HeadlessPlatform platform;
        // The local variable named platform does not hide the namespace here, because a name
        // before :: is looked up among namespaces and types only.
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->setVisible(c.visibleBefore);
        sprite->setAlpha(c.alphaBefore);
        TweenOptions options;
        options.autoVisible = c.autoVisible;
        Tween::to(sprite, 0.5, {{"alpha", c.alphaGoal}}, options);
        platform.runFrame();
        EXPECT_EQ(sprite->visible(), c.visibleAfterFirstFrame) << c.name;
        platform.advance(1000);
        EXPECT_EQ(sprite->alpha(), c.alphaGoal) << c.name;
        EXPECT_EQ(sprite->visible(), c.visibleAtEnd) << c.name;
    }
}

TEST(TweenVisibilityTest, InstantFadesSwitchVisibilityToo) {
    HeadlessPlatform platform;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setAlpha(0);
    sprite->setVisible(false);
    // No options are passed, so switching visibility is the default, and it has to work without
    // any frame being run.
    Tween::to(sprite, 0, {{"alpha", 1}});
    EXPECT_TRUE(sprite->visible());
    Tween::to(sprite, 0, {{"alpha", 0}});
    EXPECT_FALSE(sprite->visible());
}

TEST(TweenApplicationTest, ANewApplicationStartsWithoutTweens) {
    auto point = std::make_shared<Point2>();
    {
        HeadlessPlatform first;
        Tween::to(point, 1, {{"x", 100}}, linear());
        first.advance(500);
    }
    // The tween went with its platform and left x at 50. Neither stop() nor the frames of a second
    // platform may bring it back to life or move x to the goal.
    EXPECT_EQ(Tween::runningCount(), 0);
    Tween::stop(point.get());
    EXPECT_DOUBLE_EQ(point->x, 50);
    HeadlessPlatform second;
    EXPECT_FALSE(Tween::isTweening(point.get()));
    second.advance(1000);
    EXPECT_DOUBLE_EQ(point->x, 50);
    Tween::to(point, 0.5, {{"x", 0}}, linear());
    second.advance(500);
    EXPECT_EQ(point->x, 0);
}

TEST(TweenApplicationTest, CallbackHeldByATweenMayCancelTweensWhileTheApplicationGoes) {
    auto point = std::make_shared<Point2>();
    {
        HeadlessPlatform platform;
        // Whatever the callback holds is released with the engine.
        std::shared_ptr<void> guard(static_cast<void*>(nullptr), [point](void*) { Tween::cancel(point.get()); });
        TweenOptions options;
        // The options and the local guard are destroyed before the platform, which leaves the
        // running tween with the last copy. Its deleter, which a shared_ptr runs even for a null
        // pointer when it was given one, therefore calls Tween::cancel() while the tweens are
        // being torn down.
        options.onComplete = [guard] {};
        Tween::to(point, 1, {{"x", 100}}, options);
    }
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST(TweenApplicationTest, ZeroLengthTweenNeedsNoApplication) {
    auto point = std::make_shared<Point2>();
    // No platform exists in this test. A tween without length needs no frames and works, while one
    // that takes time has nothing to drive it and throws.
    Tween::to(point, 0, {{"x", 3}});
    EXPECT_EQ(point->x, 3);
    EXPECT_THROW(Tween::to(point, 1, {{"x", 4}}), std::logic_error);
}

}  // namespace
