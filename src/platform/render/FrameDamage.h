#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/DrawTarget.h"

namespace platform::render {

// One drawing of a frame, with what decides its pixels.
struct Drawing {
    std::variant<PictureDraw, PolygonDraw> draw;
    // Of the picture's pixels (unique to their values); 0 for a polygon.
    uint64_t generation = 0;
    // Every pixel the drawing may touch, within the frame.
    SDL_Rect bounds{};
    bool operator==(const Drawing& other) const;
};

// The regions where a frame of `after` may differ from one of `before`, a
// few rectangles within `frame`. Drawings that both frames hold, in the
// same order, paint the same pixels over the same pixels, so only the
// bounds of those that either holds alone can change.
std::vector<SDL_Rect> changedRegions(const std::vector<Drawing>& before, const std::vector<Drawing>& after,
                                     const SDL_Rect& frame);

}  // namespace platform::render
