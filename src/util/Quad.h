#pragma once

#include <cstdint>

#include "platform/display/Shape.h"

// A one-colour rectangle, fully opaque; users change its alpha themselves.
class Quad : public platform::Shape {
public:
    Quad(double width, double height, uint32_t color);

    // Redraws the one rectangle in the shape's own coordinates.
    void resize(double x, double y, double width, double height);
    uint32_t color() const { return color_; }

private:
    uint32_t color_;
};
