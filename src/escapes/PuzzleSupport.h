#pragma once

#include <vector>

#include "export/objects/InteractiveSprite.h"
#include "platform/display/DisplayObject.h"

// Small pieces of geometry and bookkeeping that several puzzle building
// blocks share, Room's and a level's own.
class PuzzleSupport {
public:
    using Sprites = std::vector<InteractiveSpritePtr>;

    // The sprite's position in the list, -1 when it is not there.
    static int positionIn(const Sprites& list, const InteractiveSpritePtr& sprite);
    // Every sprite is shown exactly when its correct flag is set.
    static bool showsCorrectly(const std::vector<Sprites>& rows);
    // A global point in the coordinates of the object's parent (unchanged without one).
    static platform::Point toParentOf(const platform::DisplayObject& object, platform::Point global);
    // Puts marker on target's origin, taken into the marker's parent.
    static void placeMarkerOn(const InteractiveSpritePtr& marker, const platform::DisplayObject& target);
};
