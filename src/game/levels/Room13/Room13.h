#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 13, the tomb with the wolf: the meat sends the wolf from its door, the
// brushed brick wall's nine tiles pressed in order give the shield, the shield
// in the statue gives the key, the key and the acid (taken with the leather
// the knife cut) bring the cage down, the sawn chest in it holds the
// components and the note, the turned picture gives the crowbar, and the
// mechanism behind the cracked wall, set to the note's code, opens the door.
// Holds diamond 11 on the statue.
class Room13 : public Room {
public:
    Room13(std::shared_ptr<IPackage> packageBacking, int seed);
};
