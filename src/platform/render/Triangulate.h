#pragma once

#include <vector>

#include <SDL2/SDL_rect.h>

namespace platform::render {

// Indices of triangles that cover a simple polygon, three per triangle:
// ear clipping, which for a convex outline gives a fan.
std::vector<int> triangulate(const std::vector<SDL_FPoint>& outline);

}  // namespace platform::render
