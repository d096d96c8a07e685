#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 3: the things on the table hide a letter opener, the letter upstairs
// names the chest's five dials, the chest holds the gear and the order of
// the clock's circles, the gear in the opened clock frees the key to the
// upstairs door. No diamond; the guide never speaks.
class Room3 : public Room {
public:
    Room3(std::shared_ptr<IPackage> packageBacking, int seed);
};
