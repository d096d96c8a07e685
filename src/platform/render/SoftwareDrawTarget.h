#pragma once

#include <vector>

#include "platform/render/DrawTarget.h"
#include "platform/render/FrameDamage.h"

namespace platform::render {

// Draws frames in software into a kept opaque image, redrawing only where a
// frame differs from the one before: what is drawn is recorded, and paint()
// compares it with the previous frame's drawings, then clears and draws
// again just the regions that changed. Each pixel is worked out from its
// own position, so every frame equals the same frame drawn whole.
class SoftwareDrawTarget : public DrawTarget {
public:
    SoftwareDrawTarget(int width, int height);

    SDL_Point size() const override { return {width_, height_}; }
    void drawPicture(const PictureDraw& picture) override;
    void fillPolygon(const PolygonDraw& polygon) override;
    void finishFrame() override {}

    // Brings the image to what was drawn since the last call; answers the
    // regions redrawn (the whole image after a resize).
    std::vector<SDL_Rect> paint();
    // A new size, cleared; the next paint draws all of it.
    void resize(int width, int height);
    // 0xFFRRGGBB, a row after another.
    const std::vector<uint32_t>& pixels() const { return pixels_; }

private:
    // The part of the rectangle inside the clip and the image.
    SDL_Rect within(const SDL_Rect& rect, const std::optional<SDL_Rect>& clip) const;
    void record(Drawing drawing);
    void redrawAll(const std::vector<SDL_Rect>& regions);
    void redraw(const SDL_Rect& region);

    int width_, height_;
    std::vector<uint32_t> pixels_;
    std::vector<Drawing> drawn_, drawing_;
    bool whole_ = true;
};

}  // namespace platform::render
