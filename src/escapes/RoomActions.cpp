// The navigation, inventory and interaction building blocks of Room.

#include <cmath>
#include <stdexcept>

#include "core/Configuration.h"
#include "escapes/FlippableRef.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "escapes/objects/ZoomRecord.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/TouchEvent.h"
#include "services/AdManager.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

constexpr double MOVE_ZOOM = 3;
constexpr double EXIT_ZOOM = 2;

// The record is framed by the configured scene size, so the point has to be given in scene
// coordinates.
ZoomRecord zoomOn(platform::Point point, double scale) {
    return ZoomRecord::makeCenteredRecord(point.x, point.y, scale, Configuration::sceneWidth,
                                          Configuration::sceneHeight);
}

}  // namespace

// Returns the middle of what the player can tap. The hit area wins over the sprite's own bounds
// when there is one. An area at x 100 with width 40 gives x 120, which holds as long as its
// content starts at its own origin.
platform::Point Room::zoomPoint(const InteractiveSprite& target) {
    const std::shared_ptr<platform::Sprite> hitArea = target.hitArea();
    const platform::DisplayObject& origin = hitArea ? static_cast<const platform::DisplayObject&>(*hitArea) : target;
    return {origin.x() + origin.width() / 2, origin.y() + origin.height() / 2};
}

// Builds on actionUse but keeps the predicate and onComplete inside its own handler. Handed to
// actionUse, onComplete would also run when the scene is gone and nothing was pushed. The scene
// must not be null, because its sprite is read at wiring time.
void Room::actionMove(const InteractiveSpritePtr& target, const std::shared_ptr<IDocument>& scene, Predicate predicate,
                      bool transparent, Action onComplete, Action onPop, bool disablesBackButton) {
    // A weak pointer, so that the wired handler does not keep the scene alive by itself.
    std::weak_ptr<platform::Sprite> weakScene = scene->sprite();
    auto move = [this, weakScene, predicate = std::move(predicate), transparent, onComplete = std::move(onComplete),
                 onPop = std::move(onPop), disablesBackButton](const InteractiveSpritePtr& tapped) {
        if (!evaluatePredicate(predicate)) return;
        auto pushed = weakScene.lock();
        // dispose() sets the scene stack to null, so this test has to come before the push.
        if (!pushed || wasDisposed()) return;
        _sceneStack->push(pushed, transparent, zoomOn(zoomPoint(*tapped), MOVE_ZOOM), onPop, disablesBackButton);
        Utility::execute(onComplete);
    };
    actionUse(target, move);
}

Room::Action Room::actionPopScene() {
    return [this] {
        if (!wasDisposed()) _sceneStack->pop();
    };
}

// The item and its close-up trade places: showing the close-up takes the item out of the
// inventory, and the pop callback of the pushed scene puts it back. Both pointers are weak, so a
// trigger that outlives either sprite does nothing.
void Room::actionShowZoom(const InteractiveSpritePtr& item, const std::shared_ptr<IDocument>& zoom, Action onShow,
                          Action onHide) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    std::weak_ptr<platform::Sprite> weakZoom = zoom->sprite();
    // Handed to push as the pop callback, so the item returns however the close-up is popped, be
    // it by the back button or by actionPopScene.
    auto giveBack = [this, weakItem, onHide = std::move(onHide)] {
        auto shown = weakItem.lock();
        if (!shown || wasDisposed()) return;
        _inventory->addItem(shown, false);
        Utility::execute(onHide);
    };
    auto show = [this, weakItem, weakZoom, giveBack = std::move(giveBack), onShow = std::move(onShow)] {
        auto shown = weakItem.lock();
        auto closeup = weakZoom.lock();
        // Checked before anything changes: without a close-up to pop, giveBack would not run and
        // the removed item would be lost.
        if (!shown || !closeup || wasDisposed()) return;
        _sceneStack->push(closeup, true, std::nullopt, giveBack);
        _inventory->removeItem(shown);
        Utility::execute(onShow);
    };
    _inventory->defineTrigger(item, show, {});
}

Room::Action Room::actionBackButtonState(bool enabled) {
    return [this, enabled] { setBackButtonEnabled(enabled); };
}

// The predicate and onComplete go through actionUse, so onComplete runs after finishRoom and thus
// after the exit event has been dispatched. Code placed there has to expect a finished room.
void Room::actionExit(const InteractiveSpritePtr& target, Predicate predicate, Action onComplete,
                      const std::string& exitEvent) {
    auto exit = [this, exitEvent](const InteractiveSpritePtr& tapped) {
        // An exitEvent of "done" sends the message "room.exit.done". It has to go out before
        // finishRoom, whose listeners may take the room down.
        dispatchGameplayMessage("room.exit." + exitEvent);
        if (Duration::lowCostAnimationEnabled() && !wasDisposed()) {
            _sceneStack->zoomIn(zoomOn(zoomPoint(*tapped), EXIT_ZOOM));
        }
        finishRoom(exitEvent);
    };
    actionUse(target, exit, std::move(predicate), std::move(onComplete));
}

void Room::finishRoom(const std::string& exitEvent) {
    // The shell erases the replay store on the exit event: a second exit, or
    // any input recorded afterwards, would bring back a finished level.
    if (_finished) return;
    // Set before the event goes out, so a listener that calls finishRoom again returns at the test
    // above instead of dispatching a second exit.
    _finished = true;
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
    dispatchEvent(exitEvent);
}

// On a tap the target is hidden, the item joins the inventory, onComplete runs and a copy of the
// item flies over. If the item no longer exists nothing happens at all: the target stays enabled
// and onComplete is not called, which is why onComplete is not left to actionUse.
void Room::actionTake(const InteractiveSpritePtr& target, const InteractiveSpritePtr& itemToAdd, Predicate predicate,
                      Action onComplete) {
    std::weak_ptr<InteractiveSprite> weakItem = itemToAdd;
    auto take = [this, weakItem, onComplete = std::move(onComplete)](const InteractiveSpritePtr& tapped) {
        auto item = weakItem.lock();
        if (!item || wasDisposed()) return;
        changeEnabledState(tapped, false);
        _inventory->addItem(item, true);
        Utility::execute(onComplete);
        // Comes after addItem because the flight ends at the item's current position on screen,
        // which has to be its place in the inventory by then.
        flyTakenItem(tapped, item);
    };
    actionUse(target, take, std::move(predicate));
}

// Animates a bitmap copy, so the real item is already in the inventory and usable while the flight
// is running. The room is tested for disposal again because the onComplete of actionTake runs just
// before this call.
void Room::flyTakenItem(const InteractiveSpritePtr& target, const InteractiveSpritePtr& item) {
    const double duration = Duration::itemPickup();
    // Without a flight the copy would be added and removed at once.
    if (duration <= 0 || wasDisposed()) return;
    // A dummy target takes the start point from its hit area, if it has one, instead of from its
    // own bounds.
    const std::shared_ptr<platform::Sprite> hitArea = target->isDummy ? target->hitArea() : nullptr;
    const platform::DisplayObject& origin = hitArea ? static_cast<const platform::DisplayObject&>(*hitArea) : *target;
    // Both ends are converted through global coordinates into those of the room, since the copy
    // becomes a child of the room while the target and the item sit in other containers.
    const platform::Point start = globalToLocal(origin.localToGlobal({origin.width() / 2, origin.height() / 2}));
    const platform::Point finish = globalToLocal(item->localToGlobal({0, 0}));

    // Rounded up so that no edge is cut off: a width of 31.2 gives 32 pixels. An item without any
    // size still gets a bitmap of 1 by 1.
    const int width = std::max(1, static_cast<int>(std::ceil(item->width())));
    const int height = std::max(1, static_cast<int>(std::ceil(item->height())));
    auto drawing = std::make_shared<platform::BitmapData>(width, height, true, 0);
    drawing->draw(*item);
    auto copy = std::make_shared<platform::Bitmap>(drawing, true);
    copy->setAlpha(0);
    copy->setX(start.x);
    copy->setY(start.y);
    // The copy is not inside the inventory, so it has to take over the inventory's scale to match
    // the item it lands on.
    copy->setScaleX(_inventory->scaleX());
    copy->setScaleY(_inventory->scaleY());
    addChild(copy);
    std::weak_ptr<platform::Bitmap> weakCopy = copy;
    Transition::to(copy, duration, {{"x", finish.x}, {"y", finish.y}, {"alpha", 1.0}}, [this, weakCopy] {
        auto flown = weakCopy.lock();
        // The copy may have left the room before the flight ends, for example through the
        // removeChildren call in dispose().
        if (flown && flown->parent() == this) removeChild(flown);
    });
}

Room::Action Room::actionAddItem(const InteractiveSpritePtr& item) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    return [this, weakItem] {
        auto added = weakItem.lock();
        if (added && !wasDisposed()) _inventory->addItem(added, true);
    };
}

// The predicate is evaluated when the returned action runs, not when it is built, so it sees the
// state of the game at that moment.
Room::Action Room::actionRemoveItem(const InteractiveSpritePtr& item, Predicate predicate) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    return [this, weakItem, predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        auto removed = weakItem.lock();
        if (removed && !wasDisposed()) _inventory->removeItem(removed);
    };
}

void Room::actionCombination(const InteractiveSpritePtr& itemA, const InteractiveSpritePtr& itemB,
                             const InteractiveSpritePtr& resultItem, Action onCombine) {
    _inventory->defineCombination(itemA, itemB, resultItem, std::move(onCombine));
}

// The common base of actionMove, actionExit and actionTake. The handler ends up in a listener on
// the area itself, so a strong pointer to the area would form a cycle and keep the sprite alive
// for good. The action receives the locked pointer, which keeps the area alive during the call.
void Room::actionUse(const InteractiveSpritePtr& area, SpriteAction action, Predicate predicate, Action onComplete) {
    std::weak_ptr<InteractiveSprite> weakArea = area;
    auto use = [weakArea, action = std::move(action), predicate = std::move(predicate),
                onComplete = std::move(onComplete)] {
        if (!evaluatePredicate(predicate)) return;
        auto used = weakArea.lock();
        if (!used) return;
        action(used);
        Utility::execute(onComplete);
    };
    assignClickEvent(area, use);
}

// Like actionUse, but the area is disabled before the action runs, so the action already sees it
// hidden. Wirings added to the same area later are then skipped for this tap, since runWiring
// tests enabled() before each one.
void Room::actionRemove(const InteractiveSpritePtr& area, SpriteAction action, Predicate predicate) {
    std::weak_ptr<InteractiveSprite> weakArea = area;
    auto remove = [this, weakArea, action = std::move(action), predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        auto removed = weakArea.lock();
        if (!removed) return;
        changeEnabledState(removed, false);
        action(removed);
    };
    assignClickEvent(area, remove);
}

// Hides the target and shows its counterpart. The two are looked up separately, so if one is gone
// the other still changes, and onComplete runs in either case.
void Room::actionFlip(const InteractiveSpritePtr& target, std::shared_ptr<IFlippable> newTarget, Predicate predicate,
                      Action onComplete) {
    std::weak_ptr<InteractiveSprite> weakTarget = target;
    FlippableRef shown(newTarget);
    auto flip = [this, weakTarget, shown, predicate = std::move(predicate), onComplete = std::move(onComplete)] {
        if (!evaluatePredicate(predicate)) return;
        if (auto hidden = weakTarget.lock()) changeEnabledState(hidden, false);
        if (auto next = shown.lock()) changeEnabledState(next, true);
        Utility::execute(onComplete);
    };
    assignClickEvent(target, flip);
}

// Chains the targets so that a tap on one hides it and shows the next. With A, B and C, a tap on A
// shows B and a tap on B shows C. C gets no wiring here, so the chain ends there. Fewer than two
// targets throw.
void Room::actionFlipMultiple(std::vector<InteractiveSpritePtr> targets, Predicate predicate, Action onComplete) {
    if (targets.size() < 2) throw std::invalid_argument("");
    for (size_t i = 0; i + 1 < targets.size(); ++i) {
        std::weak_ptr<InteractiveSprite> weakCurrent = targets[i];
        std::weak_ptr<InteractiveSprite> weakNext = targets[i + 1];
        // Just the final link carries onComplete. With three targets the links are i = 0 and i =
        // 1, and 1 + 2 == 3 marks the second as last.
        const bool last = i + 2 == targets.size();
        auto link = [this, weakCurrent, weakNext, predicate, onComplete = last ? onComplete : Action{}] {
            if (!evaluatePredicate(predicate)) return;
            if (auto current = weakCurrent.lock()) changeEnabledState(current, false);
            // Shown without animation, unlike the next target in actionFlip.
            if (auto next = weakNext.lock()) changeEnabledState(next, true, false);
            Utility::execute(onComplete);
        };
        assignClickEvent(targets[i], link);
    }
}

// Passes a tap on to another sprite by dispatching a touch event on it, so the handlers of that
// sprite run as if it had been tapped itself.
void Room::actionRedirect(const InteractiveSpritePtr& target, const InteractiveSpritePtr& redirectedTarget,
                          Predicate predicate) {
    std::weak_ptr<InteractiveSprite> weakRedirected = redirectedTarget;
    auto redirect = [weakRedirected, predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        auto redirected = weakRedirected.lock();
        if (!redirected) return;
        platform::TouchEvent tap(platform::TouchEvent::TOUCH_DOWN, redirected->localToGlobal({0, 0}));
        redirected->dispatchEvent(tap);
    };
    // The flag keeps this tap out of the replay. The tap on the other sprite is recorded by its
    // own wiring, and recording both would make a replay perform it twice.
    assignClickEvent(target, redirect, true);
}

// The predicate is tested once, before the first action. An action that changes its outcome does
// not stop the ones after it.
Room::Action Room::actionMultiple(std::vector<Action> actions, Predicate predicate) {
    return [actions = std::move(actions), predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        for (const Action& action : actions) Utility::execute(action);
    };
}

// A missing predicate counts as true and so selects success.
Room::Action Room::actionGate(Predicate predicate, Action success, Action fail) {
    return [predicate = std::move(predicate), success = std::move(success), fail = std::move(fail)] {
        Utility::execute(evaluatePredicate(predicate) ? success : fail);
    };
}

// Works like an if/else chain: the first pair whose predicate holds runs and the rest are not
// looked at. A pair with an empty predicate matches at once, so it can serve as the default, but
// it has to come last.
Room::Action Room::actionGateMapping(std::vector<std::pair<Predicate, Action>> predicatesAndActions) {
    return [predicatesAndActions = std::move(predicatesAndActions)] {
        for (const auto& [predicate, action] : predicatesAndActions) {
            if (!evaluatePredicate(predicate)) continue;
            Utility::execute(action);
            return;
        }
    };
}

StateBooleanPtr Room::createStateBoolean(bool value) { return std::make_shared<StateBoolean>(value); }

// Shared by actionEnable, actionToggle and actionDisable. The new state is asked for per entry
// while the action runs, so toggling a shown and a hidden object swaps them. The entries are
// locked one by one, and those that are gone are skipped.
Room::Action Room::actionSetEach(Flippables flippables, Predicate predicate, bool (*newState)(const IFlippable&)) {
    return [this, targets = FlippableRef::list(flippables), predicate = std::move(predicate), newState] {
        if (!evaluatePredicate(predicate)) return;
        for (const FlippableRef& entry : targets) {
            if (auto flippable = entry.lock()) changeEnabledState(flippable, newState(*flippable));
        }
    };
}

Room::Action Room::actionEnable(Flippables toShow, Predicate predicate) {
    return actionSetEach(std::move(toShow), std::move(predicate), [](const IFlippable&) { return true; });
}

Room::Action Room::actionToggle(Flippables toToggle, Predicate predicate) {
    return actionSetEach(std::move(toToggle), std::move(predicate),
                         [](const IFlippable& flippable) { return !flippable.enabled(); });
}

Room::Action Room::actionDisable(Flippables toHide, Predicate predicate) {
    return actionSetEach(std::move(toHide), std::move(predicate), [](const IFlippable&) { return false; });
}

// The action holds the series weakly, so the room stores it in _seriesInUse to keep it alive.
// onCorrect runs after each step that leaves the series correct, so it can run more than once.
Room::Action Room::actionSeriesNext(SeriesPtr series, Action onCorrect) {
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    return [this, weakSeries, onCorrect = std::move(onCorrect)] {
        auto stepped = weakSeries.lock();
        if (!stepped) return;
        stepped->next(*this);
        if (stepped->correct()) Utility::execute(onCorrect);
    };
}

Room::Action Room::actionSeriesPrevious(SeriesPtr series, Action onCorrect) {
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    return [this, weakSeries, onCorrect = std::move(onCorrect)] {
        auto stepped = weakSeries.lock();
        if (!stepped) return;
        stepped->previous(*this);
        if (stepped->correct()) Utility::execute(onCorrect);
    };
}

// A target that no longer exists reaches setSelected as a null pointer.
Room::Action Room::actionSeriesSet(SeriesPtr series, InteractiveSpritePtr target, Action onCorrect) {
    _seriesInUse.push_back(series);
    std::weak_ptr<Series> weakSeries = series;
    std::weak_ptr<InteractiveSprite> weakTarget = target;
    return [this, weakSeries, weakTarget, onCorrect = std::move(onCorrect)] {
        auto stepped = weakSeries.lock();
        if (!stepped) return;
        stepped->setSelected(*this, weakTarget.lock());
        if (stepped->correct()) Utility::execute(onCorrect);
    };
}
