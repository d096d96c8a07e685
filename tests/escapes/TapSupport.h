#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/events/TouchEvent.h"

namespace escapes_test {

// A touch-down straight at the sprite, as replay playback and redirects do.
inline void tap(const std::shared_ptr<platform::DisplayObject>& sprite) {
    platform::TouchEvent down(platform::TouchEvent::TOUCH_DOWN, sprite->localToGlobal({0, 0}));
    sprite->dispatchEvent(down);
}

}  // namespace escapes_test
