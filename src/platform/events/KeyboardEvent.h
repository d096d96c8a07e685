#pragma once

#include "platform/events/Event.h"

namespace platform {

// A key press, dispatched on the stage and on the application. A listener
// consumes it with preventDefault(); an unconsumed Back key is left to the
// device (on a phone it leaves the application).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";

    static constexpr int BACK = 16777238;
    static constexpr int HOME = 36;
    static constexpr int DELETE = 46;
    static constexpr int END = 35;

    explicit KeyboardEvent(int keyCode) : Event(KEY_DOWN, false), keyCode_(keyCode) {}

    int keyCode() const { return keyCode_; }

private:
    int keyCode_;
};

}  // namespace platform
