#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 1, the guided tutorial: the guide leads through the well, the horse,
// the locked chest and the house window; hint markers show where to tap
// next, and every hotspot stays closed until the tutorial reaches it.
// Holds diamond 0 in the chest.
class Room1 : public Room {
public:
    Room1(std::shared_ptr<IPackage> packageBacking, int seed);
};
