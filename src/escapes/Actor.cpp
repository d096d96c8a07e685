/*
 * Builds the speech bubble from a tappable background with two text fields and a portrait, and
 * pairs each delivered line with a completion. A line without tap-to-continue completes at once;
 * the others queue in waitingLines_ until a touch-down on the background, real or simulated,
 * releases the whole queue. A later line replaces the shown text but not the completions already
 * queued.
 */
#include "escapes/Actor.h"

#include "escapes/events/ActorEvent.h"
#include "platform/events/TouchEvent.h"
#include "util/Utility.h"

Actor::Actor()
    : dialogBackground_(std::make_shared<platform::Sprite>()),
      dialogText_(std::make_shared<platform::TextField>()),
      dialogContinue_(std::make_shared<platform::TextField>()) {
    setName("#actor");
    setMouseEnabled(false);
    dialogBackground_->setName("background");
    dialogBackground_->setButtonMode(true);
    dialogBackground_->setMouseChildren(false);
    dialogText_->setName("dialogText");
    dialogContinue_->setName("dialogContinue");
    dialogBackground_->addChild(dialogText_);
    dialogBackground_->addChild(dialogContinue_);
    addChild(dialogBackground_);
    auto portrait = std::make_shared<platform::Sprite>();
    portrait->setName("portrait");
    portrait->setMouseEnabled(false);
    portrait->setMouseChildren(false);
    addChild(portrait);
    // The background is owned by this actor, so the listener cannot outlive it.
    dialogBackground_->addEventListener(platform::TouchEvent::TOUCH_DOWN,
                                        [this](platform::Event&) { onBackgroundTapped(); });
}

void Actor::deliverLine(const std::string& line, bool tapToContinue, std::function<void()> onComplete) {
    setTapToContinue(tapToContinue);
    setVisible(true);
    // The text is set before the completion runs, because that may deliver the next line, which
    // this one must not overwrite.
    setLine(line);
    if (tapToContinue) {
        waitingLines_.push_back(std::move(onComplete));
    } else {
        Utility::execute(onComplete);
    }
}

void Actor::simulateClick() {
    platform::TouchEvent tap(platform::TouchEvent::TOUCH_DOWN, dialogBackground_->localToGlobal({0, 0}));
    dialogBackground_->dispatchEvent(tap);
}

void Actor::onBackgroundTapped() {
    // Lines delivered by these completions wait for the next tap.
    const std::vector<std::function<void()>> completed = std::move(waitingLines_);
    // Makes the queue empty for certain after the move, before a completion can add to it.
    waitingLines_.clear();
    // Two waiting lines and one tap give: event, first completion, event, second completion.
    for (const auto& onComplete : completed) {
        ActorEvent clicked(ActorEvent::ACTOR_CLICKED);
        dispatchEvent(clicked);
        Utility::execute(onComplete);
    }
}
