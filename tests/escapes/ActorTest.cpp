/*
 * Tests how an Actor delivers lines of speech and which taps let a waiting line finish. The click
 * listener and the completion callbacks write to the same list, so a test can check the order of
 * events and completions together. Lines that need a tap wait in the order of delivery, while the
 * shown text and the tap flag belong to the latest line.
 */
#include "escapes/Actor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escapes/events/ActorEvent.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using Calls = std::vector<std::string>;

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override { actor_->addEventListener(ActorEvent::ACTOR_CLICKED, onClicked_); }

    const platform::Sprite& background() const {
        // The unchecked cast relies on the child named background being a Sprite that exists from
        // construction on.
        return static_cast<const platform::Sprite&>(*actor_->getChildByName("background"));
    }
    std::function<void()> completion(const std::string& name) {
        // Holds its own copy of the name, since the callback may run long after this call, when a
        // tap arrives.
        return [this, name] { calls_.push_back(name); };
    }

    // Declared first, so the platform exists before the actor is made and is destroyed after it.
    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<Actor> actor_ = std::make_shared<Actor>();
    Calls calls_;
    platform::EventListener onClicked_{[this](platform::Event&) { calls_.push_back("actorClicked"); }};
};

}  // namespace

TEST_F(ActorTest, IsBuiltWithTheChildrenTheSkinLooksFor) {
    EXPECT_EQ(actor_->name(), "#actor");
    // The actor itself takes no mouse input, but its bubble does; the last test taps both to show
    // the difference.
    EXPECT_FALSE(actor_->mouseEnabled());
    ASSERT_EQ(actor_->numChildren(), 2);
    EXPECT_EQ(actor_->getChildAt(0)->name(), "background");
    EXPECT_EQ(actor_->getChildAt(1)->name(), "portrait");
    const auto& bubble = background();
    EXPECT_TRUE(bubble.mouseEnabled());
    EXPECT_TRUE(bubble.buttonMode());
    EXPECT_FALSE(bubble.mouseChildren());
    ASSERT_EQ(bubble.numChildren(), 2);
    EXPECT_EQ(bubble.getChildAt(0)->name(), "dialogText");
    EXPECT_EQ(bubble.getChildAt(1)->name(), "dialogContinue");
    const auto& portrait = static_cast<const platform::Sprite&>(*actor_->getChildAt(1));
    EXPECT_FALSE(portrait.mouseEnabled());
    EXPECT_FALSE(portrait.mouseChildren());
    EXPECT_EQ(portrait.numChildren(), 0);
}

TEST_F(ActorTest, LineWithoutTapToContinueCompletesBeforeTheCallReturns) {
    // Hidden first, so the visibility check below shows that delivering a line brings the actor
    // back.
    actor_->setVisible(false);
    actor_->deliverLine("Hello", false, completion("done"));
    EXPECT_EQ(calls_, Calls{"done"});
    EXPECT_TRUE(actor_->visible());
    EXPECT_EQ(actor_->line(), "Hello");
    EXPECT_FALSE(actor_->tapToContinue());
}

TEST_F(ActorTest, LineWithTapToContinueWaitsForATapThatRaisesActorClickedFirst) {
    actor_->deliverLine("Tap me", true, completion("done"));
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(actor_->tapToContinue());
    actor_->simulateClick();
    EXPECT_EQ(calls_, (Calls{"actorClicked", "done"}));
    // The flag describes the line still shown, so the tap doesn't clear it.
    EXPECT_TRUE(actor_->tapToContinue());
}

TEST_F(ActorTest, OneTapCompletesEveryLineWaitingInTheOrderOfDelivery) {
    actor_->deliverLine("First", true, completion("first"));
    actor_->deliverLine("Second", true, completion("second"));
    actor_->simulateClick();
    // The event is raised once for each completed line, not once for each tap.
    EXPECT_EQ(calls_, (Calls{"actorClicked", "first", "actorClicked", "second"}));
}

TEST_F(ActorTest, OneTapAdvancesAChainByOneLine) {
    // The second line is delivered from inside the first one's completion, while the tap is still
    // being handled. It must wait for the next tap, or one tap would run through a whole
    // conversation.
    actor_->deliverLine("First", true, [this] {
        calls_.push_back("first");
        actor_->deliverLine("Second", true, completion("second"));
    });
    actor_->simulateClick();
    EXPECT_EQ(calls_, (Calls{"actorClicked", "first"}));
    EXPECT_EQ(actor_->line(), "Second");
    EXPECT_EQ(actor_->waitingLineCount(), 1);
    actor_->simulateClick();
    EXPECT_EQ(calls_, (Calls{"actorClicked", "first", "actorClicked", "second"}));
    EXPECT_EQ(actor_->waitingLineCount(), 0);
}

TEST_F(ActorTest, LineWithoutTapReplacesTheTextButTheEarlierLineStillWaits) {
    actor_->deliverLine("Waiting", true, completion("waiting"));
    actor_->deliverLine("Now", false, completion("now"));
    EXPECT_EQ(actor_->line(), "Now");
    EXPECT_FALSE(actor_->tapToContinue());
    EXPECT_EQ(calls_, Calls{"now"});
    // The new text doesn't cancel the earlier line: its callback stays in the queue until a tap.
    EXPECT_EQ(actor_->waitingLineCount(), 1);
    actor_->simulateClick();
    EXPECT_EQ(calls_, (Calls{"now", "actorClicked", "waiting"}));
}

TEST_F(ActorTest, TapWithNoLineWaitingDoesNothing) {
    actor_->deliverLine("Shown", false);
    // Nothing waits, so this tap raises no event, and it isn't saved up to complete the next line
    // either.
    actor_->simulateClick();
    actor_->deliverLine("Tap", true, completion("tap"));
    actor_->simulateClick();
    actor_->simulateClick();
    EXPECT_EQ(calls_, (Calls{"actorClicked", "tap"}));
}

TEST_F(ActorTest, OnlyTheBubbleTakesThePlayersTaps) {
    headless_.stage().addChild(actor_);
    // The helper returns a const view of an object that isn't const, so the cast is allowed for
    // drawing on it.
    auto& bubble = const_cast<platform::Sprite&>(background());
    bubble.graphics().beginFill(0xFFFFFF);
    bubble.graphics().drawRect(0, 100, 400, 150);
    auto portrait = std::static_pointer_cast<platform::Sprite>(actor_->getChildByName("portrait"));
    portrait->graphics().beginFill(0xFFFFFF);
    portrait->graphics().drawRect(420, 0, 100, 100);
    actor_->graphics().beginFill(0xFFFFFF);
    actor_->graphics().drawRect(0, 0, 530, 252);
    actor_->deliverLine("Tap", true, completion("tap"));
    // This point lies in the portrait, x 420 to 520 and y 0 to 100. The next, at y 20, is above
    // the bubble and hits just the actor's own area.
    headless_.stage().injectTouchDown({450, 50});
    headless_.stage().injectTouchDown({200, 20});
    EXPECT_TRUE(calls_.empty());
    // Inside the bubble, which covers x 0 to 400 and y 100 to 250.
    headless_.stage().injectTouchDown({200, 150});
    EXPECT_EQ(calls_, (Calls{"actorClicked", "tap"}));
}
