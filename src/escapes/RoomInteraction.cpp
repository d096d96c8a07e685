// The building blocks of Room that act on a tap on the scene.

#include <stdexcept>
#include <utility>

#include "escapes/FlippableRef.h"
#include "escapes/Room.h"
#include "platform/events/TouchEvent.h"
#include "util/Utility.h"

// Wires taps on sprites to changes of the room, through assignClickEvent, so several blocks on one
// sprite run in wiring order. Each handler asks its predicate when the tap arrives and does
// nothing if it refuses. Sprites are held weakly and locked for the length of a tap, so a wiring
// does not keep them alive.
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

void Room::actionRemove(const InteractiveSpritePtr& area, SpriteAction action, Predicate predicate) {
    std::weak_ptr<InteractiveSprite> weakArea = area;
    auto remove = [this, weakArea, action = std::move(action), predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        auto removed = weakArea.lock();
        if (!removed) return;
        // Hidden before the action runs, so the action already finds the sprite disabled and the
        // hide message comes ahead of its own.
        changeEnabledState(removed, false);
        action(removed);
    };
    assignClickEvent(area, remove);
}

// Wires one direction only; the way back needs a second call with the two swapped.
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

// Wires a line, not a ring: for A, B and C, a tap on A shows B and a tap on B shows C, while C
// gets no wiring here. Every link asks the same predicate on its own tap.
void Room::actionFlipMultiple(std::vector<InteractiveSpritePtr> targets, Predicate predicate, Action onComplete) {
    if (targets.size() < 2) throw std::invalid_argument("");
    for (size_t i = 0; i + 1 < targets.size(); ++i) {
        std::weak_ptr<InteractiveSprite> weakCurrent = targets[i];
        std::weak_ptr<InteractiveSprite> weakNext = targets[i + 1];
        // Only the last link carries onComplete: with three targets that is i = 1, as 1 + 2 == 3,
        // so it runs once C is shown.
        const bool last = i + 2 == targets.size();
        auto link = [this, weakCurrent, weakNext, predicate, onComplete = last ? onComplete : Action{}] {
            if (!evaluatePredicate(predicate)) return;
            if (auto current = weakCurrent.lock()) changeEnabledState(current, false);
            // Shown without animation, unlike the hiding before it, which keeps the animated
            // default.
            if (auto next = weakNext.lock()) changeEnabledState(next, true, false);
            Utility::execute(onComplete);
        };
        assignClickEvent(targets[i], link);
    }
}

void Room::actionRedirect(const InteractiveSpritePtr& target, const InteractiveSpritePtr& redirectedTarget,
                          Predicate predicate) {
    std::weak_ptr<InteractiveSprite> weakRedirected = redirectedTarget;
    auto redirect = [weakRedirected, predicate = std::move(predicate)] {
        if (!evaluatePredicate(predicate)) return;
        auto redirected = weakRedirected.lock();
        if (!redirected) return;
        // The touch is dispatched at the other sprite itself, so that sprite's own wirings run,
        // with its local origin as the touch point.
        platform::TouchEvent tap(platform::TouchEvent::TOUCH_DOWN, redirected->localToGlobal({0, 0}));
        redirected->dispatchEvent(tap);
    };
    // The flag keeps this wiring out of the replay stream. The other sprite's tap writes its own
    // record; with both stored, playback would perform that tap twice.
    assignClickEvent(target, redirect, true);
}
