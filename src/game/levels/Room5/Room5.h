#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 5, the tomb: a stone door, a statue and a tomb. Three seeded shield
// swap puzzles behind the statue's cover open a box with one key part; the
// two key parts make a stone circle that turns in the tomb's panel, and the
// button order 4, 2, 1, 3 opens the tomb and gives the door key. Holds
// diamond 3 at the door.
class Room5 : public Room {
public:
    Room5(std::shared_ptr<IPackage> packageBacking, int seed);
};
