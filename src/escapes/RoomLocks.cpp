#include <algorithm>
#include <utility>

#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

// Per wheel, the position of each state sprite that passes the test, appended
// wheel after wheel: a wheel with none or two shifts the entries after it.
std::vector<int> indicesWhere(const std::vector<Room::Sprites>& combinations, bool (*test)(const InteractiveSprite&)) {
    std::vector<int> indices;
    for (const auto& states : combinations) {
        for (size_t j = 0; j < states.size(); ++j) {
            if (test(*states[j])) indices.push_back(static_cast<int>(j));
        }
    }
    return indices;
}

bool isShown(const InteractiveSprite& sprite) { return sprite.enabled(); }
bool isCorrect(const InteractiveSprite& sprite) { return sprite.isCorrect; }

// The blocks' state: the room keeps it, the handlers on the sprites use it
// by pointer, so that no sprite's handler keeps a sprite alive.
struct WheelState {
    Room::Sprites locks;
    std::vector<Room::Sprites> combinations;
    std::vector<int> currentIndexList;
    std::vector<int> correctIndexList;
    bool solved = false;
};

struct MultiWheelState {
    Room::Sprites locks;
    std::vector<Room::Sprites> combinations;
    std::vector<int> currentIndexList;
    std::vector<std::vector<int>> solutions;
};

struct SequenceState {
    Room::Sprites locks;
    Room::Sprites blinks;
    std::vector<std::vector<int>> combinationsList;
    std::vector<Room::Action> onSolvedList;
    std::vector<int> patternSoFar;
};

struct ItemSequenceState {
    InteractiveSpritePtr target;
    Room::Sprites items;
    std::vector<int> combinations;
    size_t successfulAttempts = 0;
};

struct DialState {
    InteractiveSpritePtr left;
    InteractiveSpritePtr right;
    InteractiveSpritePtr lock;
    std::vector<int> combinations;
    int currentValue = 0;
    int currentDirection = 0;
    size_t currentCombination = 0;
};

// A document that gives a wheel no shown state sprite leaves the last wheels
// without an entry, or with one beyond their states: such a wheel does not turn.
bool canTurn(const std::vector<int>& currentIndexList, size_t i, const Room::Sprites& states) {
    return i < currentIndexList.size() && currentIndexList[i] < static_cast<int>(states.size());
}

// Moves wheel i on to its next state; answers the old and the new state.
std::pair<int, int> advanceWheel(std::vector<int>& currentIndexList, size_t i, const Room::Sprites& states) {
    const int old = currentIndexList[i];
    currentIndexList[i] = (old + 1) % static_cast<int>(states.size());
    return {old, currentIndexList[i]};
}

// Whether wheel k stands on the entry k of the other list. The lists hold
// an entry per shown (or correct) state sprite, wheel after wheel, so either
// may be longer or shorter than the wheels; an entry that is missing matches
// nothing, and entries beyond the last wheel belong to none.
bool agreesOnWheel(const std::vector<int>& wheels, const std::vector<int>& other, size_t k) {
    return k < wheels.size() && k < other.size() && wheels[k] == other[k];
}

bool agreesOnEveryWheel(const std::vector<int>& wheels, const std::vector<int>& other, size_t wheelCount) {
    for (size_t k = 0; k < wheelCount; ++k) {
        if (!agreesOnWheel(wheels, other, k)) return false;
    }
    return true;
}

void runEntry(const std::vector<Room::Action>& callbacks, size_t k) {
    if (k < callbacks.size()) Utility::execute(callbacks[k]);
}

// Whether the solution equals the last entries of the window.
bool endsWith(const std::vector<int>& window, const std::vector<int>& solution) {
    if (solution.size() > window.size()) return false;
    return std::equal(solution.begin(), solution.end(), window.end() - static_cast<std::ptrdiff_t>(solution.size()));
}

}  // namespace

void Room::actionCombinationLock(const Sprites& locks, const std::vector<Sprites>& combinations, Action onSolved,
                                 const std::string& name, Predicate predicate, bool animate) {
    auto state = keepBlockState<WheelState>();
    state->locks = locks;
    state->combinations = combinations;
    state->currentIndexList = indicesWhere(combinations, isShown);
    state->correctIndexList = indicesWhere(combinations, isCorrect);
    WheelState* lock = state.get();
    const auto solve = [lock] {
        for (size_t i = 0; i < lock->locks.size(); ++i) {
            if (!agreesOnWheel(lock->currentIndexList, lock->correctIndexList, i)) dispatchTap(lock->locks[i]);
        }
    };
    for (size_t i = 0; i < locks.size(); ++i) {
        const auto turn = [this, lock, i, onSolved, name, animate] {
            const Sprites& states = lock->combinations[i];
            if (!canTurn(lock->currentIndexList, i, states)) return;
            const auto [old, next] = advanceWheel(lock->currentIndexList, i, states);
            dispatchGameplayMessage(name + ".next");
            changeEnabledState(states[old], false, animate);
            changeEnabledState(states[next], true, animate);
            if (lock->solved ||
                !agreesOnEveryWheel(lock->currentIndexList, lock->correctIndexList, lock->locks.size())) {
                return;
            }
            lock->solved = true;
            for (const auto& wheel : lock->locks) switchOffForTouch(wheel);
            Utility::execute(onSolved);
        };
        actionUse(locks[i], turn, [lock, predicate] { return !lock->solved && evaluatePredicate(predicate); });
        debugTrigger(locks[i], solve);
    }
}

void Room::actionMultiCombinationLock(const Sprites& locks, const std::vector<Sprites>& combinations,
                                      const InteractiveSpritePtr& button, std::vector<std::vector<int>> solutions,
                                      std::vector<Action> onSolved, std::vector<Action> onChangeTo,
                                      std::vector<Action> onChangeFrom, const std::string& name, Predicate predicate,
                                      bool animate) {
    auto state = keepBlockState<MultiWheelState>();
    state->locks = locks;
    state->combinations = combinations;
    state->currentIndexList = indicesWhere(combinations, isShown);
    state->solutions = std::move(solutions);
    MultiWheelState* lock = state.get();
    // Runs the entry of every setting that the wheels stand on, in list order.
    const auto runCurrent = [lock](const std::vector<Action>& callbacks) {
        for (size_t k = 0; k < lock->solutions.size(); ++k) {
            if (agreesOnEveryWheel(lock->currentIndexList, lock->solutions[k], lock->locks.size())) {
                runEntry(callbacks, k);
            }
        }
    };
    for (size_t i = 0; i < locks.size(); ++i) {
        const auto turn = [this, lock, i, name, animate, runCurrent, onChangeTo, onChangeFrom] {
            const Sprites& states = lock->combinations[i];
            if (!canTurn(lock->currentIndexList, i, states)) return;
            runCurrent(onChangeFrom);
            const auto [old, next] = advanceWheel(lock->currentIndexList, i, states);
            dispatchGameplayMessage(name + ".next");
            changeEnabledState(states[old], false, animate);
            changeEnabledState(states[next], true, animate);
            runCurrent(onChangeTo);
        };
        actionUse(locks[i], turn, predicate);
    }
    actionUse(button, [runCurrent, onSolved] { runCurrent(onSolved); });
}

void Room::actionSequenceLock(const Sprites& locks, std::vector<int> combinations, Action onSolved,
                              Predicate predicate, Sprites blinks, double blinkTimeMultiplier) {
    auto state = keepBlockState<SequenceState>();
    state->locks = locks;
    state->combinationsList = {combinations};
    SequenceState* lock = state.get();
    const auto solved = [lock, onSolved] {
        for (const auto& button : lock->locks) switchOffForTouch(button);
        Utility::execute(onSolved);
    };
    actionMultiSequenceLock(locks, {combinations}, {solved}, std::move(predicate), std::move(blinks),
                            blinkTimeMultiplier);
    const auto solve = [lock] {
        for (const int position : lock->combinationsList.front()) dispatchTap(lock->locks[position]);
    };
    for (const auto& button : locks) debugTrigger(button, solve);
}

void Room::actionMultiSequenceLock(const Sprites& locks, std::vector<std::vector<int>> combinationsList,
                                   std::vector<Action> onSolvedList, Predicate predicate, Sprites blinks,
                                   double blinkTimeMultiplier) {
    size_t maxCombinationLength = 0;
    for (const auto& combination : combinationsList) {
        maxCombinationLength = std::max(maxCombinationLength, combination.size());
    }
    auto state = keepBlockState<SequenceState>();
    state->locks = locks;
    state->blinks = std::move(blinks);
    state->combinationsList = std::move(combinationsList);
    state->onSolvedList = std::move(onSolvedList);
    state->patternSoFar.assign(maxCombinationLength, -1);
    SequenceState* lock = state.get();
    for (size_t i = 0; i < locks.size(); ++i) {
        const auto press = [lock, i, blinkTimeMultiplier] {
            auto& window = lock->patternSoFar;
            if (!window.empty()) {
                std::rotate(window.begin(), window.begin() + 1, window.end());
                window.back() = static_cast<int>(i);
            }
            if (i < lock->blinks.size()) {
                const InteractiveSpritePtr& blink = lock->blinks[i];
                Transition::stop(blink);
                blink->setAlpha(0);
                blink->setEnabled(true);
                // The blink ends at alpha 0 whatever its length: with no time,
                // as in playback, the show's fade would otherwise leave it lit.
                std::weak_ptr<InteractiveSprite> weakBlink = blink;
                Transition::blink(blink, Duration::sequenceBlink() * blinkTimeMultiplier,
                                  {{"alpha", blink->startAlpha()}}, 1, [weakBlink] {
                                      if (auto sprite = weakBlink.lock()) sprite->setAlpha(0);
                                  });
            }
            for (size_t k = 0; k < lock->combinationsList.size(); ++k) {
                if (!endsWith(window, lock->combinationsList[k])) continue;
                std::fill(window.begin(), window.end(), -1);
                runEntry(lock->onSolvedList, k);
                return;
            }
        };
        actionUse(locks[i], press, predicate);
    }
}

void Room::actionItemSequence(const InteractiveSpritePtr& target, Sprites items, std::vector<int> combinations,
                              Action onSolved, Predicate predicate) {
    auto state = keepBlockState<ItemSequenceState>();
    state->target = target;
    state->items = std::move(items);
    state->combinations = std::move(combinations);
    ItemSequenceState* lock = state.get();
    // Back to the end of the strip, deselected, as if taken from a scene again.
    const auto giveBack = [this](const InteractiveSpritePtr& item) {
        inventory()->removeItem(item);
        inventory()->addItem(item, true);
    };
    const auto use = [this, lock, onSolved, giveBack] {
        const InteractiveSpritePtr selected = inventory()->selectedItem();
        const auto& items = lock->items;
        if (!selected || std::find(items.begin(), items.end(), selected) == items.end()) return;
        // Open (or without an order): taps dispatched at it later find nothing to check.
        if (lock->successfulAttempts >= lock->combinations.size()) return;
        if (selected != items[lock->combinations[lock->successfulAttempts]]) {
            lock->successfulAttempts = 0;
            giveBack(selected);
            return;
        }
        if (++lock->successfulAttempts < lock->combinations.size()) {
            giveBack(selected);
            return;
        }
        switchOffForTouch(lock->target);
        for (const auto& item : items) {
            if (inventory()->hasItem(item)) inventory()->removeItem(item);
        }
        Utility::execute(onSolved);
    };
    actionUse(target, use, std::move(predicate));
    const auto solve = [this, lock] {
        const auto& items = lock->items;
        const bool allHeld =
            std::all_of(items.begin(), items.end(), [this](const auto& item) { return inventory()->hasItem(item); });
        if (!allHeld) return;
        for (const int position : lock->combinations) {
            inventory()->setSelectedItem(items[position]);
            dispatchTap(lock->target);
        }
    };
    debugTrigger(target, solve);
}

void Room::actionRotationLock(const InteractiveSpritePtr& left, const InteractiveSpritePtr& right,
                              const InteractiveSpritePtr& lock, int turns, std::vector<int> combinations,
                              Predicate predicate, Action onComplete) {
    auto state = keepBlockState<DialState>();
    state->left = left;
    state->right = right;
    state->lock = lock;
    state->combinations = std::move(combinations);
    DialState* dial = state.get();
    const double rotationDelta = 360.0 / turns;
    const auto press = [dial, turns, onComplete, rotationDelta](int d) {
        const auto& entries = dial->combinations;
        // Open for good: a dispatched tap finds no entry left to test.
        if (dial->currentCombination >= entries.size()) return;
        if (dial->currentDirection != 0 && dial->currentDirection != d) {
            const bool onEntry = entries[dial->currentCombination] == turns - dial->currentValue;
            dial->currentCombination = onEntry ? dial->currentCombination + 1 : 0;
        }
        // Past the zero position the last entry is tested against the
        // position the dial comes to, as every other entry is.
        const int reached = (dial->currentValue + d + turns) % turns;
        if (dial->currentCombination + 1 == entries.size() && entries[dial->currentCombination] == turns - reached) {
            ++dial->currentCombination;
        }
        if (dial->currentCombination == entries.size()) {
            switchOffForTouch(dial->left);
            switchOffForTouch(dial->right);
            Utility::execute(onComplete);
            return;
        }
        dial->currentValue = reached;
        Transition::stop(dial->lock);
        // A fixed length, not a Duration: the dial turns also with animations off.
        Transition::to(dial->lock, 0.25, {{"rotation", dial->lock->rotation() + d * rotationDelta}});
        dial->currentDirection = d;
    };
    actionUse(left, [press] { press(-1); }, predicate);
    actionUse(right, [press] { press(1); }, predicate);
}
