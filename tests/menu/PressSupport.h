#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/events/TouchEvent.h"

namespace shell_test {

// A press dispatched straight at the object, as a player's tap reaches it.
inline void press(platform::DisplayObject& target) {
    platform::TouchEvent down(platform::TouchEvent::TOUCH_DOWN, {0, 0});
    target.dispatchEvent(down);
}

inline void press(const std::shared_ptr<platform::DisplayObject>& target) { press(*target); }

}  // namespace shell_test
