#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

namespace platform {

class DisplayObject;

// A pointer event at a stage point. Touch-downs and secondary clicks are
// dispatched at the object that hit testing finds (or straight at an object
// by the program) and bubble up the parent chain to the stage. Pointer moves
// and releases are dispatched on the stage only.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_DOWN = "touchDown";          // a press: every tap acts on it
    static constexpr const char* SECONDARY_CLICK = "secondaryClick";  // right button
    static constexpr const char* POINTER_MOVE = "pointerMove";      // on the stage
    static constexpr const char* POINTER_UP = "pointerUp";          // on the stage
    static constexpr const char* POINTER_OVER = "pointerOver";      // on the object entered, no bubbling
    static constexpr const char* POINTER_OUT = "pointerOut";        // on the object left, no bubbling

    TouchEvent(std::string type, Point stagePoint, bool bubbles = true)
        : Event(std::move(type), bubbles), stagePoint_(stagePoint) {}

    Point stagePoint() const { return stagePoint_; }
    // The event's point in the given object's own coordinates.
    Point localPoint(const DisplayObject& object) const;

private:
    Point stagePoint_;
};

}  // namespace platform
