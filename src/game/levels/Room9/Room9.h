#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 9: a fire built in the pot lowers the bird cage, whose four-dial
// lock gives the cabinet's key; the pipes behind the cabinet fill a glass,
// and a bowl of feather, rat tail and drink leads to the door's hole.
// Holds diamond 7 in the wood close-up.
class Room9 : public Room {
public:
    Room9(std::shared_ptr<IPackage> packageBacking, int seed);
};
