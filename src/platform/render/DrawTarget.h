#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"

namespace platform::render {

// A picture laid onto the target: its corners (0, 0), (w, 0), (w, h), (0, h)
// land on `corners` (a parallelogram, in target pixels), its colour
// multiplied by the tint.
struct PictureDraw {
    std::shared_ptr<BitmapData> data;
    // Worked into the picture's pixels before it is sampled, when given.
    std::optional<ColorTransform> transform;
    bool smoothing = false;
    std::array<SDL_FPoint, 4> corners{};
    SDL_Color tint{255, 255, 255, 255};
    BlendMode blend = BlendMode::Normal;
    std::optional<SDL_Rect> clip;
};

// A closed outline filled with one colour, in target pixels.
struct PolygonDraw {
    std::vector<SDL_FPoint> outline;
    SDL_Color color{0, 0, 0, 255};
    BlendMode blend = BlendMode::Normal;
    std::optional<SDL_Rect> clip;
};

// What a Renderer draws on: pictures and filled polygons, each covering the
// pixels whose centres lie inside it, within its clip.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    // The width and height drawn on, in pixels.
    virtual SDL_Point size() const = 0;
    virtual void drawPicture(const PictureDraw& picture) = 0;
    virtual void fillPolygon(const PolygonDraw& polygon) = 0;
    // Called after each frame: frees what this frame did not draw.
    virtual void finishFrame() = 0;
};

}  // namespace platform::render
