#pragma once

#include <memory>
#include <string>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 12, the candle-lit chapel: the bowl and the water wash the feather
// for the angel, whose sheet plays the piano open; its key opens the chest,
// whose glass pieces are dragged into the window for the match that lights
// the right twelve of sixteen candles. Holds diamonds 9 and 10.
class Room12 : public Room {
public:
    Room12(std::shared_ptr<IPackage> packageBacking, int seed);

private:
    // Pieces follow the pointer and snap onto their own places (pairs by
    // position); a drag is not announced as a tap, and only a piece snapped
    // in enters the stream, for playback to place it again.
    void actionDragPuzzle(const Sprites& piecesToDrag, const Sprites& placedPieces, Action onSolved,
                          const std::string& name = "Drag", Predicate predicate = {});
};
