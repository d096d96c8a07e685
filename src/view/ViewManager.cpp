/*
 * Connects a view's screen document to the root's layers, its lifetime and its button feedback.
 * setView listens for the document entering and leaving the stage, and the root is told to keep or
 * release the view accordingly. Layer changes go through withMenu, so they lapse when the root has
 * gone. Listeners test the _alive token before they touch the view, since a document or button can
 * outlive it.
 */
#include "view/ViewManager.h"

#include <utility>

#include "core/Configuration.h"
#include "view/IMenuRoot.h"
#include "platform/SoundLibrary.h"
#include "platform/events/TouchEvent.h"
#include "sounds/SoundsMenu.h"
#include "util/Utility.h"

namespace {

std::shared_ptr<const platform::ColorMatrixFilter> makeLightenFilter() {
    auto filter = std::make_shared<platform::ColorMatrixFilter>();
    const double m = ViewManager::BRIGHTNESS_MULTIPLIER;
    const double o = ViewManager::BRIGHTNESS_OFFSET;
    // Four rows of five, for red, green, blue and alpha: a colour value of 100 becomes 100 * 1.5 +
    // 15 = 165, while alpha is unchanged.
    filter->matrix = {m, 0, 0, 0, o, 0, m, 0, 0, o, 0, 0, m, 0, o, 0, 0, 0, 1, 0};
    return filter;
}

}  // namespace

ViewManager::ViewManager(std::shared_ptr<IMenuRoot> menu) : _menu(std::move(menu)) {}

ViewManager::~ViewManager() = default;

const std::shared_ptr<const platform::ColorMatrixFilter>& ViewManager::lightenFilter() {
    // Built on the first call and shared by all views from then on.
    static const std::shared_ptr<const platform::ColorMatrixFilter> filter = makeLightenFilter();
    return filter;
}

void ViewManager::withMenu(const std::function<void(IMenuRoot&)>& operation) const {
    // The locked pointer keeps the root alive until the operation returns.
    if (auto root = _menu.lock()) operation(*root);
}

void ViewManager::removeAllViews() {
    withMenu([](IMenuRoot& root) { root.removeAllViews(); });
}

// Taking the document off the stage makes the root release the view, so this object may be
// destroyed by the time the call returns. Callers must not use members afterwards unless they hold
// the view themselves.
void ViewManager::removeMyView() {
    withMenu([this](IMenuRoot& root) {
        if (_view) root.viewMenu()->removeChild(_view);
    });
}

void ViewManager::addNewViewMenu(const platform::DisplayObjectPtr& object) {
    withMenu([&object](IMenuRoot& root) { root.viewMenu()->addChild(object); });
}

void ViewManager::addNewViewGame(const platform::DisplayObjectPtr& object) {
    withMenu([&object](IMenuRoot& root) { root.viewGame()->addChild(object); });
}

void ViewManager::addNewViewOverlay(const platform::DisplayObjectPtr& object) {
    withMenu([&object](IMenuRoot& root) { root.viewOverlay()->addChild(object); });
}

std::function<void()> ViewManager::actionOpenLink(const std::string& url) {
    return [url] { Utility::openLink(url); };
}

std::function<void()> ViewManager::actionMultiple(std::vector<std::function<void()>> actions) {
    return [actions = std::move(actions)] {
        for (const auto& action : actions) Utility::execute(action);
    };
}

void ViewManager::setView(std::shared_ptr<platform::Sprite> view) {
    _view = std::move(view);
    std::weak_ptr<bool> alive = _alive;
    _view->addEventListener(platform::Event::ADDED_TO_STAGE, [this, alive](platform::Event& event) {
        // The token is tested first, because reading _view needs a living object. Events that come
        // from another target, such as a child, are ignored.
        if (!alive.expired() && event.target() == _view.get()) onViewOnStage();
    });
    _view->addEventListener(platform::Event::REMOVED_FROM_STAGE, [this, alive](platform::Event& event) {
        if (!alive.expired() && event.target() == _view.get()) onViewOffStage();
    });
}

void ViewManager::onViewOnStage() {
    // Empty while the constructor runs or when no shared_ptr owns the view; the root is then not
    // asked to keep it.
    auto self = weak_from_this().lock();
    if (self) withMenu([&self](IMenuRoot& root) { root.keepView(self); });
}

void ViewManager::onViewOffStage() {
    withMenu([this](IMenuRoot& root) { root.releaseView(this); });
}

void ViewManager::registerArea(const std::shared_ptr<platform::Sprite>& area, std::function<void()> onClick) {
    registerButton(area, std::move(onClick), BUTTON_ANIMATION_NONE);
}

void ViewManager::registerButton(const std::shared_ptr<platform::Sprite>& button, std::function<void()> onClick,
                                 const std::string& animation) {
    std::weak_ptr<bool> alive = _alive;
    // A raw pointer, because a shared one inside the button's own listener would form a cycle and
    // keep the button alive for good.
    platform::Sprite* target = button.get();
    button->addEventListener(platform::TouchEvent::TOUCH_DOWN, [alive, target, onClick](platform::Event&) {
        if (alive.expired()) return;
        target->setFilters({});
        auto& sounds = platform::SoundLibrary::shared();
        if (sounds.groupVolume(Configuration::soundGroup) != 0) {
            sounds.play(SoundsMenu::BUTTON_CLICK, Configuration::soundGroup);
        }
        // Runs last, as the action may close the view and let it go.
        Utility::execute(onClick);
    });
    // Any animation name other than the default leaves the button with the click handling alone.
    if (animation != BUTTON_ANIMATION_DEFAULT) return;
    auto brighten = [alive, target](platform::Event&) {
        // Tests the token again, since the press action may have ended the view by now.
        if (!alive.expired()) target->setFilters({lightenFilter()});
    };
    button->addEventListener(platform::TouchEvent::TOUCH_DOWN, brighten);
    button->addEventListener(platform::TouchEvent::POINTER_OVER, brighten);
    // Leaving the button clears its filters, which also ends the brightening set by a press.
    button->addEventListener(platform::TouchEvent::POINTER_OUT, [alive, target](platform::Event&) {
        if (!alive.expired()) target->setFilters({});
    });
}
