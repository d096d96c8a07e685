#include "util/packageFormats/MaskedBitmapData.h"

#include <algorithm>

namespace {

constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;

int widthOf(const platform::BitmapData* color, const platform::BitmapData& mask) {
    return color ? color->width() : mask.width();
}

int heightOf(const platform::BitmapData* color, const platform::BitmapData& mask) {
    return color ? color->height() : mask.height();
}

}  // namespace

MaskedBitmapData::MaskedBitmapData(const platform::BitmapData* color, const platform::BitmapData& mask)
    : platform::BitmapData(widthOf(color, mask), heightOf(color, mask), true, OPAQUE_WHITE) {
    std::vector<uint32_t>& out = mutablePixels();
    if (color) out = color->pixels();
    // Where the mask is smaller, the colour image's alpha stays.
    const int rows = std::min(height(), mask.height());
    const int columns = std::min(width(), mask.width());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const uint32_t red = (mask.getPixel32(x, y) >> 16) & 0xFF;
            uint32_t& pixel = out[static_cast<size_t>(y) * width() + x];
            pixel = (pixel & 0x00FFFFFF) | (red << 24);
        }
    }
    markChanged();
}
