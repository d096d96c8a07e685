/*
 * Wraps an SDL surface and its software renderer for offscreen drawing. Pixels are premultiplied
 * on the way in and turned back to straight alpha on the way out. Creation can fail without an
 * exception, leaving null pointers that the other methods check.
 */
#include "platform/render/Canvas.h"

#include <algorithm>

#include "platform/render/PixelBlend.h"

namespace platform::render {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    SDL_FillRect(surface_, nullptr, 0);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

Canvas::Canvas(const BitmapData& initial) : Canvas(initial.width(), initial.height()) {
    if (!surface_) return;
    const auto& pixels = initial.pixels();
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by `pitch`, in bytes, since SDL may pad a row beyond width times 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < width_; ++x) row[x] = premultiply(pixels[static_cast<size_t>(y) * width_ + x]);
    }
}

Canvas::~Canvas() {
    // The renderer draws into the surface, so it must go before the surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Canvas::flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

std::shared_ptr<BitmapData> Canvas::toBitmapData() {
    auto image = std::make_shared<BitmapData>(std::max(width_, 0), std::max(height_, 0), true, 0);
    copyTo(*image);
    return image;
}

void Canvas::copyTo(BitmapData& image) {
    // A size mismatch leaves the image untouched; the loops below index both buffers with the
    // canvas size.
    if (!surface_ || image.width() != width_ || image.height() != height_) return;
    // SDL may queue drawing commands, so they must be carried out before the surface is read.
    flush();
    auto& pixels = image.mutablePixels();
    // An image without transparency gets alpha 0xFF forced into each pixel: 0x00123456 becomes
    // 0xFF123456.
    uint32_t opaque = image.transparent() ? 0 : 0xFF000000u;
    for (int y = 0; y < height_; ++y) {
        auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < width_; ++x) pixels[static_cast<size_t>(y) * width_ + x] = unpremultiply(row[x]) | opaque;
    }
    image.markChanged();
}

}  // namespace platform::render
