#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

namespace platform {

class Bitmap;
class DisplayObject;

// Pixels that several images may share until one of them writes.
struct PixelBuffer {
    std::vector<uint32_t> values;
    // Changes on every change of the values; unique across all buffers, so
    // that a renderer's cache cannot mistake a new buffer at a reused
    // address for an old one.
    uint64_t generation;
};

// Image pixels in straight-alpha 0xAARRGGBB, row by row from the top left.
// Shared by the bitmaps that show it. A clone shares the pixels with its
// original and copies them only when either is written to, so handing every
// sprite its own image costs no memory until a sprite changes its pixels.
// Every change of the pixels marks the bitmaps showing this image changed.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0x00000000);
    // Copies share the pixels until either is written to; the bitmaps
    // showing an image stay with it.
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData& other);
    virtual ~BitmapData();

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool isDisposed() const { return disposed_; }
    uint64_t generation() const { return pixels_->generation; }
    // Whether every pixel has full alpha (worked out once per generation).
    bool isOpaque() const;

    // Out-of-range reads answer 0; out-of-range writes are ignored.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& rect, uint32_t argb);
    const std::vector<uint32_t>& pixels() const { return pixels_->values; }
    // Direct access to the pixels (this image's own from now on); call
    // markChanged() after writing.
    std::vector<uint32_t>& mutablePixels();
    void markChanged();
    // The pixels as they are now, for caches keyed by their identity.
    std::shared_ptr<const PixelBuffer> buffer() const { return pixels_; }

    // Draws the object (and its children) over these pixels, with the
    // object's own transform replaced by `matrix` and the colour transform
    // applied to everything drawn. Uses the software renderer.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform& colorTransform = {});

    // Frees the pixels: the image becomes 0x0 and draws nothing.
    void dispose();

    // A new image with the same pixels, shared until either is written to.
    std::shared_ptr<BitmapData> clone() const;

private:
    friend class Bitmap;
    void addViewer(Bitmap* bitmap);
    void removeViewer(Bitmap* bitmap);
    // Makes the pixels this image's own before a write.
    void detach();

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    std::shared_ptr<PixelBuffer> pixels_;
    std::vector<Bitmap*> viewers_;
    mutable uint64_t opaqueCheckedAt_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace platform
