#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 15, the last regular level: a hall of three gates closed by spikes,
// each opened by the key of its colour. The drained pool hides the green key
// behind a turning puzzle, the right room holds the red key and, once the
// bell rings, the dial lock whose four codes open the chest (the blue key,
// diamond 14); the crystal chamber's letter puzzle opens the portal out.
class Room15 : public Room {
public:
    Room15(std::shared_ptr<IPackage> packageBacking, int seed);
};
