/*
 * Stores filled outlines in the order drawn and works out extent and hits from their points on
 * each call. A draw call copies the current colour and alpha into its fill, so a later beginFill
 * leaves earlier fills as they were.
 */
#include "platform/display/Graphics.h"

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

Rectangle outlineBounds(const std::vector<Point>& points) {
    if (points.empty()) return {};
    // Starting from the first point rather than zero keeps the origin out of the bounds.
    double left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

// Even-odd rule: a ray to the right crosses the outline an odd number of
// times. Left and top edges count as inside, right and bottom ones do not.
bool outlineContains(const std::vector<Point>& points, Point p) {
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested first.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // The first test passes only edges with ends on different sides of p.y, so the division is
        // never by zero. For a 10 by 10 square at the origin and p (5, 5), only the right edge
        // flips inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

void Graphics::clear() {
    // Clearing nothing is not reported to the owner as a change.
    if (fills_.empty()) return;
    fills_.clear();
    changed();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    fills_.push_back({color_, alpha_, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}});
    changed();
}

void Graphics::drawPolygon(const std::vector<double>& coordinates) {
    Fill fill{color_, alpha_, {}};
    fill.points.reserve(coordinates.size() / 2);
    // A trailing odd coordinate is dropped: five values make two points.
    for (size_t i = 0; i + 1 < coordinates.size(); i += 2) fill.points.push_back({coordinates[i], coordinates[i + 1]});
    fills_.push_back(std::move(fill));
    changed();
}

void Graphics::changed() {
    if (owner_) owner_->markChanged();
}

Rectangle Graphics::Fill::bounds() const { return outlineBounds(points); }

Rectangle Graphics::bounds() const {
    Rectangle bounds;
    for (const Fill& fill : fills_) bounds = bounds.united(fill.bounds());
    return bounds;
}

bool Graphics::hitTest(Point p) const {
    for (const Fill& fill : fills_) {
        if (!fill.points.empty() && outlineContains(fill.points, p)) return true;
    }
    return false;
}

}  // namespace platform
