/*
 * Stateless helpers that look up sprites, compare their shown state with the wanted one, and
 * convert points between coordinate systems.
 */
#include "escapes/PuzzleSupport.h"

#include <algorithm>

int PuzzleSupport::positionIn(const Sprites& list, const InteractiveSpritePtr& sprite) {
    const auto found = std::find(list.begin(), list.end(), sprite);
    // With duplicates, the first position counts.
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

bool PuzzleSupport::showsCorrectly(const std::vector<Sprites>& rows) {
    for (const auto& row : rows) {
        for (const auto& sprite : row) {
            // One mismatch settles it; empty rows pass.
            if (sprite->enabled() != sprite->isCorrect) return false;
        }
    }
    return true;
}

platform::Point PuzzleSupport::toParentOf(const platform::DisplayObject& object, platform::Point global) {
    const auto* parent = object.parent();
    return parent ? parent->globalToLocal(global) : global;
}

void PuzzleSupport::placeMarkerOn(const InteractiveSpritePtr& marker, const platform::DisplayObject& target) {
    // Going through global coordinates lets marker and target have different parents. The marker
    // must already be in its final parent.
    const platform::Point point = toParentOf(*marker, target.localToGlobal({0, 0}));
    marker->setX(point.x);
    marker->setY(point.y);
}
