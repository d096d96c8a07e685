#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 8, a walled room: the plank bridges the way to the back wall, bread
// brings the pigeon with the scroll that holds the chest's code, a hammer made
// of two parts breaks the brick wall in three blows, the bricks in the back
// wall's niche bring the window's lock within reach and the chest's key opens
// it. Holds diamond 6 on the left wall.
class Room8 : public Room {
public:
    Room8(std::shared_ptr<IPackage> packageBacking, int seed);
};
