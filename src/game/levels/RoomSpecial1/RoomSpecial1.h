#pragma once

#include <memory>
#include <vector>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// The secret level behind the scarab door, a vault of lava, fire and water:
// the four-dial door, the cog cast from lava in a clay mould of the first,
// the lowered bridge, the shield's six rotators, the sword altar that drains
// the pool, the two-lever rotation lock for the key, the 4 x 4 swap door,
// and the kite tied from leather on its frame, which carries the player out.
// Holds no scarab.
class RoomSpecial1 : public Room {
public:
    RoomSpecial1(std::shared_ptr<IPackage> packageBacking, int seed);

    // Each button turns the rotator of the first enabled switch to the
    // button's position x 360 / buttons; a press counts as its button's
    // position + the switch's position x the number of buttons (with no
    // switch enabled the switch's position is -1 and nothing turns). Solved
    // when the last presses, as many as the sequence is long, equal it; then
    // the buttons and switches take no more taps.
    void customActionRotationSequence(const Sprites& buttons, const Sprites& rotatingElements,
                                      const Flippables& switchElements, std::vector<int> sequence,
                                      Predicate predicate = {}, Action onComplete = {});
};
