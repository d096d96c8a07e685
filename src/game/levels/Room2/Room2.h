#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 2: two statues before a castle with a raised drawbridge. The ground
// below holds the spyglass, the pliers and diamond 1; the pliers pull the
// arrow out of the left statue, the spyglass shows the window and the
// drawbridge, the right statue's five dials drop its bow, and the bow with
// the arrow shoots the drawbridge's strap. The guide never speaks here.
class Room2 : public Room {
public:
    Room2(std::shared_ptr<IPackage> packageBacking, int seed);
};
