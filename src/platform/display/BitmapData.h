#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// Image pixels in straight-alpha 0xAARRGGBB, row by row from the top left.
// Shared by the bitmaps that show it; `generation` changes on every
// change of the pixels so that renderers can cache their textures.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0x00000000);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool isDisposed() const { return disposed_; }
    uint64_t generation() const { return generation_; }

    // Out-of-range reads answer 0; out-of-range writes are ignored.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& rect, uint32_t argb);
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // Direct access to the pixels; call markChanged() after writing.
    std::vector<uint32_t>& mutablePixels() { return pixels_; }
    void markChanged();

    // Draws the object (and its children) over these pixels, with the
    // object's own transform replaced by `matrix` and the colour transform
    // applied to everything drawn. Uses the software renderer.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform& colorTransform = {});

    // Frees the pixels: the image becomes 0x0 and draws nothing.
    void dispose();

    std::shared_ptr<BitmapData> clone() const;

private:
    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    uint64_t generation_;
    std::vector<uint32_t> pixels_;
};

}  // namespace platform
