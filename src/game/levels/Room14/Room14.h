#pragma once

#include <memory>

#include "escapes/Room.h"
#include "util/packageFormats/IPackage.h"

// Level 14, the observatory: the eight-dial wall lock and the cut rope give
// the two planet models, set on their stands they free the three rings of the
// orrery, and turned upright the rings give the bow; bow and arrow shoot the
// target open to the balcony, where the garden dials show the code of the
// chained final lock whose ladder leads out. Holds diamonds 12 (balcony) and
// 13 (right room).
class Room14 : public Room {
public:
    Room14(std::shared_ptr<IPackage> packageBacking, int seed);
};
