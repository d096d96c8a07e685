// The diamond and debug building blocks of Room.

#include <algorithm>

#include "escapes/Room.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "util/Utility.h"

// Keeps the ids of found diamonds and runs the callbacks registered for an id when it is found. A
// find in play raises a DiamondFoundEvent first, while markDiamondAsFound runs the same callbacks
// with the sounds off and no event. Both ignore an id that is already stored, and both store it
// only after its callbacks have run.
void Room::actionDiamond(int id, const InteractiveSpritePtr& target, Predicate predicate, Action onComplete) {
    actionDiamondWasFoundBefore(id, actionDisable({target}));
    std::weak_ptr<InteractiveSprite> weakTarget = target;
    auto found = [this, id, weakTarget, onComplete = std::move(onComplete)] {
        actionDiamondFound(id, weakTarget.lock())();
        Utility::execute(onComplete);
    };
    actionRemove(target, found, std::move(predicate));
}

void Room::actionDiamondWasFoundBefore(int id, Action onFound) { _foundListeners.push_back({id, std::move(onFound)}); }

Room::Action Room::actionDiamondFound(int id, InteractiveSpritePtr target) {
    std::weak_ptr<InteractiveSprite> weakTarget = target;
    const bool withTarget = target != nullptr;
    return [this, id, weakTarget, withTarget] {
        if (wasDiamondFound(id)) return;
        // Stays empty when there is no living target. Otherwise it is the middle of the sprite in
        // global coordinates: a 40 by 20 sprite gives its local point (20, 10).
        std::optional<platform::Point> location;
        if (withTarget) {
            if (auto taken = weakTarget.lock()) location = taken->localToGlobal({taken->width() / 2, taken->height() / 2});
        }
        DiamondFoundEvent event(id, location);
        dispatchEvent(event);
        executeFoundCallbacks(id);
        _found.push_back(id);
    };
}

void Room::markDiamondAsFound(int id) {
    if (wasDiamondFound(id)) return;
    setSoundsDisabled(true);
    executeFoundCallbacks(id);
    _found.push_back(id);
    setSoundsDisabled(false);
}

bool Room::wasDiamondFound(int id) const { return std::find(_found.begin(), _found.end(), id) != _found.end(); }

void Room::executeFoundCallbacks(int id) {
    // A callback may register more; go by position.
    for (size_t i = 0; i < _foundListeners.size(); ++i) {
        // Runs a copy, because a callback that registers another can make the vector reallocate
        // and destroy the stored function while it is running.
        if (_foundListeners[i].id == id) Utility::execute(Action(_foundListeners[i].callback));
    }
}

