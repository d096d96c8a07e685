#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 11, the temple of the great door: the hammer lowers the broken
// column onto a stone disk of eighteen turning slices, the coin frees the
// lever that pulls the king aside over a hole, the lit torch set as the
// statue's head lights the hole, the axe drains the water from the statue's
// eight dials, and the crown they give opens the door. Holds no diamond.
class Room11 : public Room {
public:
    Room11(std::shared_ptr<IPackage> packageBacking, int seed);
};
