// The navigation building blocks of Room: scenes, zooms, the back button and the exit.

#include <optional>
#include <utility>

#include "core/Configuration.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "escapes/objects/ZoomRecord.h"
#include "util/Duration.h"
#include "util/Utility.h"

namespace {

// Scale of the zoom towards the tapped target when a scene is pushed; leaving the room uses the
// smaller one below.
constexpr double MOVE_ZOOM = 3;
constexpr double EXIT_ZOOM = 2;

ZoomRecord zoomOn(platform::Point point, double scale) {
    return ZoomRecord::makeCenteredRecord(point.x, point.y, scale, Configuration::sceneWidth,
                                          Configuration::sceneHeight);
}

// The centre of target's hit area (or of target) in its parent's coordinates.
platform::Point zoomPoint(const InteractiveSprite& target) {
    const std::shared_ptr<platform::Sprite> hitArea = target.hitArea();
    const platform::DisplayObject& origin = hitArea ? static_cast<const platform::DisplayObject&>(*hitArea) : target;
    // A hit area at x = 100 with width 40 gives 120. This is the centre for an object whose x and
    // y mark its upper left corner.
    return {origin.x() + origin.width() / 2, origin.y() + origin.height() / 2};
}

}  // namespace

void Room::actionMove(const InteractiveSpritePtr& target, const std::shared_ptr<IDocument>& scene, Predicate predicate,
                      bool transparent, Action onComplete, Action onPop, bool disablesBackButton) {
    // The handler does not keep the scene alive; once the scene is gone, a tap on the target does
    // nothing.
    std::weak_ptr<platform::Sprite> weakScene = scene->sprite();
    auto move = [this, weakScene, predicate = std::move(predicate), transparent, onComplete = std::move(onComplete),
                 onPop = std::move(onPop), disablesBackButton](const InteractiveSpritePtr& tapped) {
        // The predicate is tested here, at the moment of the tap, and is not handed to actionUse.
        // A refused tap ends before anything is pushed or completed.
        if (!evaluatePredicate(predicate)) return;
        auto pushed = weakScene.lock();
        if (!pushed || wasDisposed()) return;
        // The zoom point is worked out at the tap, so a target that has moved since the setup is
        // met where it now stands. onPop goes to the stack with the scene, while onComplete runs
        // as soon as push returns.
        sceneStack()->push(pushed, transparent, zoomOn(zoomPoint(*tapped), MOVE_ZOOM), onPop, disablesBackButton);
        Utility::execute(onComplete);
    };
    actionUse(target, move);
}

// Calling this pops nothing; it builds an action to run later, which does nothing if the room has
// been disposed of by then.
Room::Action Room::actionPopScene() {
    return [this] {
        if (!wasDisposed()) sceneStack()->pop();
    };
}

// Using the item in the inventory opens its close-up. The item is out of the inventory while the
// close-up is on the stack, and giveBack returns it before onHide runs.
void Room::actionShowZoom(const InteractiveSpritePtr& item, const std::shared_ptr<IDocument>& zoom, Action onShow,
                          Action onHide) {
    // Both handlers hold item and zoom weakly, and check them anew each time they run.
    std::weak_ptr<InteractiveSprite> weakItem = item;
    std::weak_ptr<platform::Sprite> weakZoom = zoom->sprite();
    auto giveBack = [this, weakItem, onHide = std::move(onHide)] {
        auto shown = weakItem.lock();
        if (!shown || wasDisposed()) return;
        inventory()->addItem(shown, false);
        Utility::execute(onHide);
    };
    auto show = [this, weakItem, weakZoom, giveBack = std::move(giveBack), onShow = std::move(onShow)] {
        auto shown = weakItem.lock();
        auto closeup = weakZoom.lock();
        if (!shown || !closeup || wasDisposed()) return;
        // giveBack takes the place that onPop has in actionMove. There is no zoom record, as no
        // target in the scene was tapped.
        sceneStack()->push(closeup, true, std::nullopt, giveBack);
        inventory()->removeItem(shown);
        Utility::execute(onShow);
    };
    inventory()->defineTrigger(item, show, {});
}

// The value is fixed when the action is built, but the button changes only when the action runs.
Room::Action Room::actionBackButtonState(bool enabled) {
    return [this, enabled] { setBackButtonEnabled(enabled); };
}

void Room::actionExit(const InteractiveSpritePtr& target, Predicate predicate, Action onComplete,
                      const std::string& exitEvent) {
    auto exit = [this, exitEvent](const InteractiveSpritePtr& tapped) {
        // With exitEvent "door" the message is "room.exit.door", while finishRoom gets plain
        // "door".
        dispatchGameplayMessage("room.exit." + exitEvent);
        // Only the zoom depends on this condition; the room is finished either way.
        if (Duration::lowCostAnimationEnabled() && !wasDisposed()) {
            sceneStack()->zoomIn(zoomOn(zoomPoint(*tapped), EXIT_ZOOM));
        }
        finishRoom(exitEvent);
    };
    actionUse(target, exit, std::move(predicate), std::move(onComplete));
}
