#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 4, the study: a glow stone opens the bookcase, a repaired gun and a
// barrel on a rope win the winding key behind it, the wound box on the
// mantelpiece gives the key of the fireplace lock, and the stairs behind the
// fireplace lead out. Holds diamond 2 in the winding box.
class Room4 : public Room {
public:
    Room4(std::shared_ptr<IPackage> packageBacking, int seed);
};
