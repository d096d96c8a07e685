#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 6: a slingshot made in two combinations brings the crystal down from
// the chandelier, the corkscrew opens a bottle with a three-dial lock whose
// potion dissolves the crystal into the door key, and ladders reach the door
// high up. Holds diamonds 4 (left table) and 5 (fireplace).
class Room6 : public Room {
public:
    Room6(std::shared_ptr<IPackage> packageBacking, int seed);
};
