#pragma once

#include <gtest/gtest.h>

#include <string>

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

}  // namespace escapes_test
