/*
 * Checks how the enabled state of a sprite drives its alpha, visibility and mouse flag, with fades
 * running on a headless clock that a test moves by hand. setEnabled animates when the global
 * Transition::enabled is on, while changeEnabledState is told by its second argument; both pass
 * the change on to followers. The enabled flag and mouseEnabled change at once, but a sprite that
 * fades out stays visible until the fade is over. The other tests cover rotation and its tweens,
 * the follower list and what dispose lets go of.
 */
#include "export/objects/InteractiveSprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Tween.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

class InteractiveSpriteTest : public ::testing::Test {
protected:
    // The switch is global. Setting it before and after each test keeps a test that turns it off
    // from affecting the next, even if that test ends early.
    void SetUp() override { Transition::enabled = true; }
    void TearDown() override { Transition::enabled = true; }

    // A shown, tappable sprite with the given start alpha.
    static InteractiveSpritePtr shown(double startAlpha = 1) {
        auto sprite = std::make_shared<InteractiveSprite>();
        // Without the button flag, a later change to shown would leave mouseEnabled off.
        sprite->setButtonMode(true);
        sprite->setStartAlpha(startAlpha);
        sprite->setEnabledStartState(true);
        return sprite;
    }

    // Each follows the other, so a change that is passed on comes back to its origin and has to
    // stop there.
    static void follow(const InteractiveSpritePtr& a, const InteractiveSpritePtr& b) {
        a->setFollowersInternal({b});
        b->setFollowersInternal({a});
    }

    platform::headless::HeadlessPlatform headless_;
};

}  // namespace

TEST_F(InteractiveSpriteTest, HidingAnimatedFadesFromTheStartAlphaToZeroAndThenHides) {
    auto sprite = shown(0.8);
    sprite->setEnabled(false);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(sprite->mouseEnabled());
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.8);
    EXPECT_TRUE(sprite->visible());
    // At 200 ms the fade is still under way; 350 ms later, at 550 ms in all, it is over.
    headless_.advance(200);
    EXPECT_GT(sprite->alpha(), 0);
    EXPECT_LT(sprite->alpha(), 0.8);
    EXPECT_TRUE(sprite->visible());
    headless_.advance(350);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_FALSE(sprite->visible());
}

TEST_F(InteractiveSpriteTest, ShowingDuringAFadeOutEndsItAndFadesInFromZero) {
    auto sprite = shown(0.8);
    sprite->setEnabled(false);
    headless_.advance(100);
    sprite->setEnabled(true);
    // The running fade out is ended and not turned round: alpha goes to 0 and the fade in starts
    // there, not at the partly faded value.
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_TRUE(sprite->visible());
    EXPECT_TRUE(sprite->mouseEnabled());
    headless_.advance(600);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.8);
    EXPECT_TRUE(sprite->visible());
}

TEST_F(InteractiveSpriteTest, WritingTheSameValueLeavesTheSpriteButBringsFollowersAlong) {
    auto sprite = shown(0.5);
    auto follower = shown();
    follower->changeEnabledState(false, false);
    follow(sprite, follower);
    // The sprite is enabled already and starts no tween, but the write still reaches the follower,
    // which was hidden.
    sprite->setEnabled(true);
    EXPECT_FALSE(platform::Tween::isTweening(sprite.get()));
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.5);
    EXPECT_TRUE(follower->enabled());
    headless_.advance(600);
    EXPECT_TRUE(follower->visible());
    EXPECT_DOUBLE_EQ(follower->alpha(), 1);
}

TEST_F(InteractiveSpriteTest, FollowersTakeOnAnimatedAndInstantChanges) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "instant");
        auto a = shown();
        auto b = shown();
        auto c = shown();
        follow(a, b);
        // Extends the list in place to form a chain, so that c hears of a change to a only through
        // b.
        b->followersInternal()->push_back(c);
        c->setFollowersInternal({b});
        a->changeEnabledState(false, animated);
        for (const auto& sprite : {a, b, c}) {
            EXPECT_FALSE(sprite->enabled());
            // Directly after the call, an animated hide still shows the sprite while an instant
            // one has already hidden it.
            EXPECT_EQ(sprite->visible(), animated);
            EXPECT_EQ(platform::Tween::isTweening(sprite.get()), animated);
        }
        headless_.advance(600);
        for (const auto& sprite : {a, b, c}) EXPECT_FALSE(sprite->visible());
    }
}

TEST_F(InteractiveSpriteTest, WithAnimationsOffHidingEndsInsideTheCall) {
    Transition::enabled = false;
    auto sprite = shown(0.7);
    sprite->setEnabled(false);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_FALSE(sprite->visible());
}

TEST_F(InteractiveSpriteTest, AnInstantChangeRestoresTheStartAlpha) {
    auto sprite = shown(0.6);
    sprite->setEnabled(false);
    headless_.advance(600);
    // The finished fade left alpha at 0, so setting visible alone would show nothing.
    sprite->changeEnabledState(true, false);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.6);
    EXPECT_TRUE(sprite->visible());
}

TEST_F(InteractiveSpriteTest, AShownSpriteWithoutTheButtonFlagTakesNoTaps) {
    auto sprite = std::make_shared<InteractiveSprite>();
    // Turned off first, so that the check below notices if showing the sprite turns it on.
    sprite->setMouseEnabled(false);
    sprite->changeEnabledState(true, false);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FALSE(sprite->mouseEnabled());
}

TEST_F(InteractiveSpriteTest, TheStartStateSetsEnabledAndVisibleOnly) {
    auto sprite = std::make_shared<InteractiveSprite>();
    auto follower = shown();
    sprite->setFollowersInternal({follower});
    sprite->setMouseEnabled(true);
    sprite->setEnabledStartState(false);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(sprite->visible());
    // Unlike changeEnabledState, the start state touches neither the mouse flag nor the followers.
    EXPECT_TRUE(sprite->mouseEnabled());
    EXPECT_TRUE(follower->enabled());
}

TEST_F(InteractiveSpriteTest, RotationReadsTheValueWrittenNotFolded) {
    auto sprite = shown();
    // 450 is a full turn plus 90 degrees. The value reads back as written, while the matrix shows
    // the quarter turn that takes (1, 0) to (0, 1).
    sprite->setRotation(450);
    EXPECT_DOUBLE_EQ(sprite->rotation(), 450);
    const platform::Point turned = sprite->localMatrix().apply({1, 0});
    EXPECT_NEAR(turned.x, 0, 1e-9);
    EXPECT_NEAR(turned.y, 1, 1e-9);
}

TEST_F(InteractiveSpriteTest, ARotationTweenFrom270To360TurnsAQuarterForward) {
    auto sprite = shown();
    sprite->setRotation(270);
    Transition::to(sprite, 1, {{"rotation", 360}});
    headless_.advance(300);
    // If 270 were folded to -90, the tween would start there and still be below 270 at this point.
    EXPECT_GT(sprite->rotation(), 270);
    EXPECT_LT(sprite->rotation(), 360);
    headless_.advance(800);
    EXPECT_DOUBLE_EQ(sprite->rotation(), 360);
}

TEST_F(InteractiveSpriteTest, AnAnimatedChangeEndsARunningRotationFirst) {
    auto sprite = shown();
    Transition::to(sprite, 1, {{"rotation", 90}});
    headless_.advance(100);
    // The tween is completed and not dropped: rotation jumps to its target of 90 although only 100
    // ms of one second have passed.
    sprite->setEnabled(false);
    EXPECT_DOUBLE_EQ(sprite->rotation(), 90);
}

TEST_F(InteractiveSpriteTest, FollowersAreNoneUntilSetAndSettingCopiesTheList) {
    auto sprite = shown();
    EXPECT_EQ(sprite->followersInternal(), nullptr);
    InteractiveSprite::Followers list{shown()};
    sprite->setFollowersInternal(list);
    list.clear();
    ASSERT_NE(sprite->followersInternal(), nullptr);
    EXPECT_EQ(sprite->followersInternal()->size(), 1u);
}

TEST_F(InteractiveSpriteTest, DisposeReleasesBitmapChildrenRemovesAllChildrenAndForgetsFollowers) {
    auto sprite = shown();
    auto data = std::make_shared<platform::BitmapData>(2, 2);
    sprite->addChild(std::make_shared<platform::Bitmap>(data));
    // A bitmap without data is among the children, so dispose has to cope with a null picture as
    // well.
    sprite->addChild(std::make_shared<platform::Bitmap>());
    sprite->addChild(std::make_shared<InteractiveSprite>());
    sprite->setFollowersInternal({shown()});
    sprite->dispose();
    EXPECT_TRUE(data->isDisposed());
    EXPECT_EQ(sprite->numChildren(), 0);
    EXPECT_EQ(sprite->followersInternal(), nullptr);
}
