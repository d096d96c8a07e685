/*
 * Combines colour transforms and applies them to packed pixels, one channel at a time. Rounding
 * and clamping happen only in apply(), so a combined transform does not clip between its two
 * steps.
 */
#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Returns the channel already shifted back into its place: 0x80 with multiplier 0.5 and offset 10
// is 128 * 0.5 + 10 = 74.
uint32_t channel(uint32_t argb, int shift, double multiplier, double offset) {
    double value = static_cast<double>((argb >> shift) & 0xFF) * multiplier + offset;
    return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
}

}  // namespace

ColorTransform ColorTransform::operator*(const ColorTransform& inner) const {
    ColorTransform result;
    result.redMultiplier = redMultiplier * inner.redMultiplier;
    result.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    result.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    result.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    // The outer multiplier scales the inner offset too: inner 2x + 20 and outer 0.5x + 10 combine
    // to x + 20.
    result.redOffset = inner.redOffset * redMultiplier + redOffset;
    result.greenOffset = inner.greenOffset * greenMultiplier + greenOffset;
    result.blueOffset = inner.blueOffset * blueMultiplier + blueOffset;
    result.alphaOffset = inner.alphaOffset * alphaMultiplier + alphaOffset;
    return result;
}

uint32_t ColorTransform::apply(uint32_t argb) const {
    return channel(argb, 24, alphaMultiplier, alphaOffset) | channel(argb, 16, redMultiplier, redOffset) |
           channel(argb, 8, greenMultiplier, greenOffset) | channel(argb, 0, blueMultiplier, blueOffset);
}

}  // namespace platform
