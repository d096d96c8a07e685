#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned rectangle. A rectangle with zero width or height is empty.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle united(const Rectangle& other) const;
    Rectangle intersected(const Rectangle& other) const;
    bool operator==(const Rectangle&) const = default;
};

// A 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The transform of an object placed at (x, y), scaled, then turned by
    // rotationDegrees about its origin (the display tree's local transform).
    static Matrix fromPlacement(double x, double y, double scaleX, double scaleY, double rotationDegrees);
    // this applied after inner: result(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    Point apply(Point p) const;
    // The inverse; a singular matrix inverts to all zeros.
    Matrix inverted() const;
    // The bounds of a rectangle after the transform.
    Rectangle applyToRect(const Rectangle& r) const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform
