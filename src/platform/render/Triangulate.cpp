/*
 * Cuts a polygon into triangles by clipping one ear after another from a ring of indices until
 * three are left. The result refers to positions in the caller's outline, which stays unchanged.
 * An outline of n points gives n - 2 triangles, so five points give three; fewer than three points
 * give none.
 */
#include "platform/render/Triangulate.h"

#include <numeric>

namespace platform::render {

namespace {

// Twice the signed area of the triangle o, a, b; the sign tells which way it turns. For (0,0),
// (1,0), (0,1) it is 1, and with the last two swapped -1.
double cross(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Shoelace sum; j starts at the last point so that the closing edge counts too.
double signedArea(const std::vector<SDL_FPoint>& p) {
    double area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    return area / 2;
}

// The comparisons are strict, so a point on an edge or equal to a corner does not count as inside.
bool inside(SDL_FPoint p, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, double orientation) {
    return cross(a, b, p) * orientation > 0 && cross(b, c, p) * orientation > 0 && cross(c, a, p) * orientation > 0;
}

bool isEar(const std::vector<SDL_FPoint>& p, const std::vector<int>& ring, size_t k, double orientation) {
    size_t n = ring.size();
    SDL_FPoint a = p[ring[(k + n - 1) % n]], b = p[ring[k]], c = p[ring[(k + 1) % n]];
    // A corner that bends inwards or lies on a straight line is no ear.
    if (cross(a, b, c) * orientation <= 0) return false;
    for (size_t m = 0; m < n; ++m) {
        if (m == k || m == (k + 1) % n || m == (k + n - 1) % n) continue;
        if (inside(p[ring[m]], a, b, c, orientation)) return false;
    }
    return true;
}

}  // namespace

std::vector<int> triangulate(const std::vector<SDL_FPoint>& outline) {
    std::vector<int> triangles;
    if (outline.size() < 3) return triangles;
    std::vector<int> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    // Multiplying by this sign lets the tests above work for outlines of either winding.
    double orientation = signedArea(outline) >= 0 ? 1 : -1;
    while (ring.size() > 3) {
        size_t n = ring.size(), ear = 0;
        while (ear < n && !isEar(outline, ring, ear, orientation)) ++ear;
        // A degenerate outline has no ear left: cover the rest with a fan.
        if (ear == n) break;
        triangles.insert(triangles.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    for (size_t k = 1; k + 1 < ring.size(); ++k) triangles.insert(triangles.end(), {ring[0], ring[k], ring[k + 1]});
    return triangles;
}

}  // namespace platform::render
