/*
 * Mixes and converts packed pixels in integer arithmetic, rounding to nearest, with fully opaque
 * and fully transparent inputs mostly settled by early returns.
 */
#pragma once

#include <cstdint>

namespace platform::render {

// Pixel arithmetic on 0xAARRGGBB values.

inline uint32_t packArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    // Nothing is masked, so a part above 255 would spill into its neighbour.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Straight-alpha source over straight-alpha destination.
inline uint32_t blendOver(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    uint32_t outA255 = sa * 255 + da * (255 - sa);  // alpha times 255
    if (outA255 == 0) return 0;
    auto channel = [&](int shift) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // The sum stays below 2^24, well within 32 bits. White at alpha 128 over opaque black
        // gives 8355712 / 65025 = 128.
        return (s * sa * 255 + d * da * (255 - sa) + outA255 / 2) / outA255;
    };
    return packArgb((outA255 + 127) / 255, channel(16), channel(8), channel(0));
}

inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto channel = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return packArgb(a, channel(16), channel(8), channel(0));
}

inline uint32_t unpremultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        uint32_t c = ((argb >> shift) & 0xFF) * 255 + a / 2;
        uint32_t v = c / a;
        // A channel larger than its alpha would overflow: 200 at alpha 100 gives 510, held at 255.
        return v > 255 ? 255u : v;
    };
    return packArgb(a, channel(16), channel(8), channel(0));
}

}  // namespace platform::render
