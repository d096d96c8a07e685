// The item building blocks of Room: taking, adding, removing and combining.

#include <algorithm>
#include <cmath>
#include <utility>

#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

// Moves items into and out of the inventory and defines which of them combine. Taking hides the
// tapped sprite and adds the item at once; the flight that follows is only a drawn copy, so the
// room's state never waits for it. Actions hold their items weakly and ask wasDisposed before they
// touch the inventory, since they may run after the room has ended.
void Room::actionTake(const InteractiveSpritePtr& target, const InteractiveSpritePtr& itemToAdd, Predicate predicate,
                      Action onComplete) {
    std::weak_ptr<InteractiveSprite> weakItem = itemToAdd;
    auto take = [this, weakItem, onComplete = std::move(onComplete)](const InteractiveSpritePtr& tapped) {
        auto item = weakItem.lock();
        if (!item || wasDisposed()) return;
        changeEnabledState(tapped, false);
        inventory()->addItem(item, true);
        Utility::execute(onComplete);
        // Comes last because the flight ends where the item now sits, which is known only after it
        // was added. onComplete may have disposed the room, so flyTakenItem asks again.
        flyTakenItem(tapped, item);
    };
    actionUse(target, take, std::move(predicate));
}

void Room::flyTakenItem(const InteractiveSpritePtr& target, const InteractiveSpritePtr& item) {
    const double duration = Duration::itemPickup();
    // Without a flight the copy would be added and removed at once.
    if (duration <= 0 || wasDisposed()) return;
    // A dummy is measured by its hit area when it has one, any other sprite by itself.
    const std::shared_ptr<platform::Sprite> hitArea = target->isDummy ? target->hitArea() : nullptr;
    const platform::DisplayObject& origin = hitArea ? static_cast<const platform::DisplayObject&>(*hitArea) : *target;
    // Both ends are converted to room coordinates because the copy becomes a child of the room.
    // The start is the middle of the origin, local (30, 20) for a 60 by 40 sprite; the finish is
    // the item's local origin.
    const platform::Point start = globalToLocal(origin.localToGlobal({origin.width() / 2, origin.height() / 2}));
    const platform::Point finish = globalToLocal(item->localToGlobal({0, 0}));

    // Rounded up so that a fractional edge is not cut off, and at least 1 so that the bitmap is
    // never empty: 31.2 becomes 32 and 0 becomes 1.
    const int width = std::max(1, static_cast<int>(std::ceil(item->width())));
    const int height = std::max(1, static_cast<int>(std::ceil(item->height())));
    auto drawing = std::make_shared<platform::BitmapData>(width, height, true, 0);
    drawing->draw(*item);
    auto copy = std::make_shared<platform::Bitmap>(drawing, true);
    copy->setAlpha(0);
    copy->setX(start.x);
    copy->setY(start.y);
    // The copy hangs from the room and not from the inventory, so it has to take over the
    // inventory's scale to match the item's size there.
    copy->setScaleX(inventory()->scaleX());
    copy->setScaleY(inventory()->scaleY());
    addChild(copy);
    std::weak_ptr<platform::Bitmap> weakCopy = copy;
    Transition::to(copy, duration, {{"x", finish.x}, {"y", finish.y}, {"alpha", 1.0}}, [this, weakCopy] {
        auto flown = weakCopy.lock();
        // The copy may be gone or already detached when the tween ends, so it is removed only
        // while it is still a child of the room.
        if (flown && flown->parent() == this) removeChild(flown);
    });
}

Room::Action Room::actionAddItem(const InteractiveSpritePtr& item) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    return [this, weakItem] {
        auto added = weakItem.lock();
        if (added && !wasDisposed()) inventory()->addItem(added, true);
    };
}

Room::Action Room::actionRemoveItem(const InteractiveSpritePtr& item, Predicate predicate) {
    std::weak_ptr<InteractiveSprite> weakItem = item;
    return [this, weakItem, predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        auto removed = weakItem.lock();
        if (removed && !wasDisposed()) inventory()->removeItem(removed);
    };
}

// Takes effect when called, not on a later tap, so the inventory has to exist by then.
void Room::actionCombination(const InteractiveSpritePtr& itemA, const InteractiveSpritePtr& itemB,
                             const InteractiveSpritePtr& resultItem, Action onCombine) {
    inventory()->defineCombination(itemA, itemB, resultItem, std::move(onCombine));
}
