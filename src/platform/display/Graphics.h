#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// Vector content of a shape or sprite: filled rectangles and polygons.
// A fill with alpha 0 draws nothing but still takes taps. Every change of
// the fills marks its owner, when it has one, changed.
class Graphics {
public:
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    struct Fill {
        uint32_t color;  // 0xRRGGBB
        double alpha;
        std::vector<Point> points;  // a closed outline; rectangles have four
        Rectangle bounds() const;
    };

    void clear();
    void beginFill(uint32_t color, double alpha = 1) { color_ = color; alpha_ = alpha; }
    void endFill() {}
    void drawRect(double x, double y, double width, double height);
    // Points as x0, y0, x1, y1, ...; the outline closes itself.
    void drawPolygon(const std::vector<double>& coordinates);

    const std::vector<Fill>& fills() const { return fills_; }
    bool empty() const { return fills_.empty(); }
    Rectangle bounds() const;
    // Whether any fill covers the point (even-odd rule for polygons).
    bool hitTest(Point p) const;

private:
    void changed();

    DisplayObject* owner_;
    std::vector<Fill> fills_;
    uint32_t color_ = 0;
    double alpha_ = 1;
};

}  // namespace platform
