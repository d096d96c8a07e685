// The puzzles of Room that find what is hidden: the expanding target and the spot differences.

#include <algorithm>
#include <utility>

#include "escapes/Room.h"
#include "util/Assert.h"
#include "util/Utility.h"

namespace {

// Builds two puzzles on the room's tap actions: one uncovers the next piece with each tap, the
// other has spots flipped until none is left enabled. The room keeps each puzzle's state, and the
// handlers reach it through a raw pointer, so they hold no sprite through it.
struct ExpandState {
    InteractiveSpritePtr target;
    Room::Sprites pieces;
    size_t index = 0;
};

struct SpotState {
    Room::Sprites spots;
};

}  // namespace

void Room::actionExpand(const InteractiveSpritePtr& target, Sprites pieces, Predicate predicate, Action onComplete) {
    auto state = keepBlockState<ExpandState>();
    state->target = target;
    state->pieces = std::move(pieces);
    ExpandState* expansion = state.get();
    const auto showNext = [this, expansion, onComplete] {
        // Covers an empty list too: nothing is shown, the target stays enabled and onComplete does
        // not run.
        if (expansion->index >= expansion->pieces.size()) return;
        changeEnabledState(expansion->pieces[expansion->index++], true);
        if (expansion->index < expansion->pieces.size()) return;
        changeEnabledState(expansion->target, false);
        Utility::execute(onComplete);
    };
    actionUse(target, showNext, std::move(predicate));
    // Calls showNext directly, so unlike a tap it does not ask the predicate.
    debugTrigger(target, [expansion, showNext] {
        while (expansion->index < expansion->pieces.size()) showNext();
    });
}

void Room::actionSpotDifference(const Sprites& spots, const Sprites& markers, Predicate predicate,
                                Action onComplete) {
    Assert(spots.size() == markers.size(), "spots.length != markers.length");
    auto state = keepBlockState<SpotState>();
    state->spots = spots;
    SpotState* puzzle = state.get();
    const auto allFound = [puzzle, onComplete] {
        const auto& all = puzzle->spots;
        if (std::none_of(all.begin(), all.end(), [](const auto& spot) { return spot->enabled(); })) {
            Utility::execute(onComplete);
        }
    };
    for (size_t i = 0; i < spots.size(); ++i) actionFlip(spots[i], markers[i], predicate, allFound);
    const auto solve = [puzzle] {
        for (const auto& spot : puzzle->spots) {
            // Spots already found are disabled and passed over, so a repeated trigger sends no
            // further taps.
            if (spot->enabled()) dispatchTap(spot);
        }
    };
    for (const auto& spot : spots) debugTrigger(spot, solve);
}
