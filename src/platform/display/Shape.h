#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A leaf with vector graphics. It takes no taps itself: a tap on its fills
// goes to its nearest container that takes taps.
class Shape : public DisplayObject {
public:
    Shape() : graphics_(this) {}

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle localBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(Point local) const override { return graphics_.hitTest(local); }

private:
    Graphics graphics_;
};

}  // namespace platform
