#include "view/FeedbackBubble.h"

#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "game/GameSkin.h"
#include "language/Language.h"
#include "view/MenuScale.h"
#include "platform/display/Stage.h"

namespace {

using platform::Event;

// Places a dialog's guide bubble in the screen's bottom-right corner at the
// menu layer's scale, again whenever the screen size changes.
struct BubblePlacement {
    std::weak_ptr<Actor> bubble;
    std::shared_ptr<GameSkin> skin = std::make_shared<GameSkin>();
    int lastWidth = -1;
    int lastHeight = -1;
    std::weak_ptr<platform::DisplayObject> watchedStage;
    platform::EventListener frameWatch;

    void place() {
        auto shown = bubble.lock();
        if (!shown || (Configuration::screenWidth == lastWidth && Configuration::screenHeight == lastHeight)) return;
        lastWidth = Configuration::screenWidth;
        lastHeight = Configuration::screenHeight;
        skin->refresh();
        shown->setScaleX(1);
        shown->setScaleY(1);
        auto* parent = shown->parent();
        if (!parent) return;
        const platform::Point corner = parent->globalToLocal({double(lastWidth), double(lastHeight)});
        const double adsHeight = GameSkin::calculateAdsSize();
        const double scale = MenuScale::of(lastWidth, lastHeight - adsHeight);
        shown->setX(corner.x - shown->width());
        shown->setY(corner.y - Configuration::actorHeight - adsHeight / scale);
    }

    void startWatch() {
        auto shown = bubble.lock();
        if (!shown || !shown->stage()) return;
        if (auto* parent = shown->parent()) skin->attach(parent->sharedFromThis());
        auto stage = shown->stage()->sharedFromThis();
        stage->addEventListener(Event::ENTER_FRAME, frameWatch);
        watchedStage = stage;
        place();
    }

    void stopWatch() {
        if (auto stage = watchedStage.lock()) stage->removeEventListener(Event::ENTER_FRAME, frameWatch);
        watchedStage.reset();
    }
};

}  // namespace

std::shared_ptr<Actor> FeedbackBubble::showActor(const std::string& text) {
    auto bubble = std::make_shared<Actor>();
    bubble->deliverLine(text, false);
    auto placement = std::make_shared<BubblePlacement>();
    placement->bubble = bubble;
    std::weak_ptr<BubblePlacement> weakPlacement = placement;
    placement->frameWatch = platform::EventListener([weakPlacement](Event&) {
        if (auto alive = weakPlacement.lock()) alive->place();
    });
    Actor* raw = bubble.get();
    bubble->addEventListener(Event::ADDED_TO_STAGE, [placement, raw](Event& event) {
        if (event.target() == raw) placement->startWatch();
    });
    bubble->addEventListener(Event::REMOVED_FROM_STAGE, [placement, raw](Event& event) {
        if (event.target() == raw) placement->stopWatch();
    });
    return bubble;
}

void FeedbackBubble::addTo(platform::Sprite& document, const std::string& feedbackKey) {
    document.addChild(showActor(Language::shared().getText(feedbackKey)));
}
