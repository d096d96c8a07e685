/*
 * Does the rectangle and affine matrix arithmetic for placing objects, bounding them and mapping
 * points back. In a product the right-hand matrix acts first, and inverted undoes apply whenever
 * the determinant is not zero.
 */
#include "platform/display/Geometry.h"

namespace platform {

Rectangle Rectangle::united(const Rectangle& other) const {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    double l = std::min(left(), other.left());
    double t = std::min(top(), other.top());
    double r = std::max(right(), other.right());
    double b = std::max(bottom(), other.bottom());
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::intersected(const Rectangle& other) const {
    double l = std::max(left(), other.left());
    double t = std::max(top(), other.top());
    double r = std::min(right(), other.right());
    double b = std::min(bottom(), other.bottom());
    // Rectangles that only touch do not overlap: x 0..10 and 10..20 give l = r = 10, hence the
    // empty default.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

Matrix Matrix::fromPlacement(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    double radians = rotationDegrees * M_PI / 180.0;
    double cosine = std::cos(radians);
    double sine = std::sin(radians);
    // Scaling comes before turning: with scaleX 2 and 90 degrees, (1, 0) goes to about (0, 2),
    // then moves by x and y.
    return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
}

Matrix Matrix::operator*(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,  b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,  b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Point Matrix::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
    // The inverse linear part applied to the negated offset: scale 2 with tx 10 gives m.a 0.5 and
    // m.tx -5, so 10 maps back to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rectangle Matrix::applyToRect(const Rectangle& r) const {
    // Rotation or negative scale can make any corner the extreme one, so all four are transformed.
    Point corners[4] = {apply({r.left(), r.top()}), apply({r.right(), r.top()}),
                        apply({r.left(), r.bottom()}), apply({r.right(), r.bottom()})};
    double l = corners[0].x, t = corners[0].y, rr = corners[0].x, bb = corners[0].y;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace platform
