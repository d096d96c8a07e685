/*
 * Draws the rectangle through the shape's graphics; clearing first makes each resize replace the
 * earlier rectangle.
 */
#include "util/Quad.h"

Quad::Quad(double width, double height, uint32_t color) : color_(color) { resize(0, 0, width, height); }

void Quad::resize(double x, double y, double width, double height) {
    graphics().clear();
    graphics().beginFill(color_, 1);
    graphics().drawRect(x, y, width, height);
    graphics().endFill();
}
