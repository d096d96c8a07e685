#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escapes/Room.h"

namespace escapes_test {

// The object "DOC.OBJ" of the room's document DOC; fails the test when there is none.
inline InteractiveSpritePtr object(Room& room, const std::string& name) {
    const auto dot = name.find('.');
    for (const auto& document : room.scenes()) {
        if (document->name() != name.substr(0, dot)) continue;
        for (const auto& sprite : document->allObjects) {
            if (sprite->name() == name.substr(dot + 1)) return sprite;
        }
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
}

// The names of the sprites, in order.
inline std::vector<std::string> namesOf(const std::vector<InteractiveSpritePtr>& sprites) {
    std::vector<std::string> names;
    for (const auto& sprite : sprites) names.push_back(sprite->name());
    return names;
}

}  // namespace escapes_test
