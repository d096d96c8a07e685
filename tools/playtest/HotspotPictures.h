#pragma once

#include <string>
#include <vector>

#include "export/objects/InteractiveSprite.h"
#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"

class IDocument;

// What a player sees where a scene's wired objects take taps: every object
// the room's wiring listens to that takes taps now, with how much of its hit
// area the scene's pictures other than its background cover.
class HotspotPictures {
public:
    struct Hotspot {
        std::string name;                // DOC.OBJ
        platform::Rectangle hitArea;     // in the document's pixels
        double pictureShare = 0;         // of the hit area's stage pixels, 0 to 1
    };

    // The document must be on the stage; it is drawn twice and left as it was.
    static std::vector<Hotspot> of(platform::Stage& stage, IDocument& document);
};
