#pragma once

#include <cstdint>

namespace platform {

// Per-channel colour change applied when an object is drawn:
// channel' = channel * multiplier + offset (channels 0..255, clamped).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // This applied after inner.
    ColorTransform operator*(const ColorTransform& inner) const;
    // Applies the transform to a straight-alpha 0xAARRGGBB pixel.
    uint32_t apply(uint32_t argb) const;
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
