#pragma once

#include <memory>

#include <SDL2/SDL.h>

#include "platform/display/BitmapData.h"

namespace platform::render {

// An offscreen image with an SDL software renderer drawing into it; needs
// no video subsystem. The surface holds premultiplied colour, which is what
// SDL's blend equations produce over a transparent start.
class Canvas {
public:
    // A transparent canvas.
    Canvas(int width, int height);
    // A canvas that starts with the image's pixels.
    explicit Canvas(const BitmapData& initial);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // nullptr when the canvas could not be made.
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // What was drawn, as straight-alpha image data.
    std::shared_ptr<BitmapData> toBitmapData();
    // Replaces the image's pixels with what was drawn.
    void copyTo(BitmapData& image);

private:
    void flush();

    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform::render
