#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 7, the cave under the crane: the crowbar opens the box, the dynamite
// at the wall arms a seeded 4 x 4 tile puzzle whose explosion uncovers the
// third ladder bar; three bars make the ladder up to the crane, whose handles
// pulled in the scroll's order lift the stones from the way out.
class Room7 : public Room {
public:
    Room7(std::shared_ptr<IPackage> packageBacking, int seed);
};
