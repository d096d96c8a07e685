/*
 * Rewrites a bitmap's pixels to add halos and bevels, and folds colour-matrix filters into one
 * colour transform. Each pixel effect blurs a float copy of the alpha and then colours the pixels
 * from it, so rewritten pixels never feed back into the blur. The image keeps its size, so the
 * renderer asks for the reach first and makes its offscreen picture that much larger.
 */
#include "platform/render/FilterEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PixelBlend.h"

namespace platform::render {

namespace {

// Alpha of every pixel in 0..1, with what lies outside the image.
struct AlphaMap {
    int width, height;
    // Value read beyond the border: 0 for plain alpha, 1 for inverted, so the surroundings count
    // as empty either way.
    float outside;
    std::vector<float> values;

    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return outside;
        return values[static_cast<size_t>(y) * width + x];
    }
};

AlphaMap alphaOf(const BitmapData& image, bool inverse) {
    AlphaMap map{image.width(), image.height(), inverse ? 1.0f : 0.0f, {}};
    map.values.reserve(image.pixels().size());
    for (uint32_t p : image.pixels()) {
        float a = static_cast<float>(p >> 24) / 255.0f;
        map.values.push_back(inverse ? 1 - a : a);
    }
    return map;
}

// One box pass along a direction: each value becomes the mean of the
// 2r+1 values around it.
AlphaMap boxPass(const AlphaMap& in, int radius, bool horizontal) {
    if (radius <= 0) return in;
    AlphaMap out = in;
    int length = horizontal ? in.width : in.height;
    int lines = horizontal ? in.height : in.width;
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto value = [&](int k) { return horizontal ? in.at(k, line) : in.at(line, k); };
        // The window slides, so the cost per value does not grow with the radius. With radius 1
        // the sum starts as values -1, 0 and 1; the next step adds value 2 and drops value -1.
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += value(k);
        for (int k = 0; k < length; ++k) {
            size_t index =
                horizontal ? static_cast<size_t>(line) * in.width + k : static_cast<size_t>(k) * in.width + line;
            out.values[index] = sum * scale;
            sum += value(k + radius + 1) - value(k - radius);
        }
    }
    return out;
}

AlphaMap blurred(const AlphaMap& map, double blurX, double blurY, double scale) {
    // The blur is a full width and half of it the radius: blur 4 at scale 1.5 gives radius 3, a
    // window of 7 pixels.
    int rx = static_cast<int>(std::lround(blurX * scale / 2));
    int ry = static_cast<int>(std::lround(blurY * scale / 2));
    return boxPass(boxPass(map, rx, true), ry, false);
}

float clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

uint32_t withAlpha(uint32_t rgb, double alpha) {
    return (static_cast<uint32_t>(std::lround(clamp01(alpha) * 255)) << 24) | (rgb & 0xFFFFFF);
}

// The colour laid over the pixel, kept inside the pixel's own alpha.
uint32_t atop(uint32_t rgb, double amount, uint32_t pixel) {
    // The pixel counts as opaque for the mix, so the amount alone sets the colour's share; its
    // real alpha is put back afterwards.
    uint32_t a = pixel >> 24;
    if (a == 0 || amount <= 0) return pixel;
    uint32_t mixed = blendOver(withAlpha(rgb, amount), pixel | 0xFF000000u);
    return (a << 24) | (mixed & 0xFFFFFF);
}

struct Offset {
    int x, y;
};

Offset offsetAlong(double distance, double angleDegrees, double scale) {
    double radians = angleDegrees * M_PI / 180;
    return {static_cast<int>(std::lround(std::cos(radians) * distance * scale)),
            static_cast<int>(std::lround(std::sin(radians) * distance * scale))};
}

// The halo shared by glow and drop shadow: the blurred shape, shifted.
void applyHalo(BitmapData& image, uint32_t color, double alpha, double blurX, double blurY, double strength, bool inner,
               bool knockout, Offset shift, double scale) {
    AlphaMap shape = alphaOf(image, false);
    AlphaMap halo = blurred(alphaOf(image, inner), blurX, blurY, scale);
    auto& pixels = image.mutablePixels();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            size_t i = static_cast<size_t>(y) * image.width() + x;
            // Reading at x - shift moves the halo by +shift. Strength acts before the clamp and
            // alpha after it: a halo value of 0.3 with strength 4 saturates at 1, and alpha 0.5
            // then makes it 0.5.
            double amount = clamp01(halo.at(x - shift.x, y - shift.y) * strength) * alpha;
            float own = shape.values[i];
            if (inner) {
                pixels[i] = knockout ? withAlpha(color, amount * own) : atop(color, amount, pixels[i]);
            } else {
                // The halo goes beneath the pixel, so an opaque pixel hides it. Knockout drops the
                // object's own colour and keeps the halo where the shape is absent.
                pixels[i] =
                    knockout ? withAlpha(color, amount * (1 - own)) : blendOver(pixels[i], withAlpha(color, amount));
            }
        }
    }
    image.markChanged();
}

uint32_t gradientAt(const GradientBevelFilter& f, double ratio, double& alpha) {
    // Lists of unequal length are used up to the shortest. Ratios must ascend for the search to
    // find the right pair; beyond the first or last stop, that stop's values hold.
    size_t n = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
    if (n == 0) {
        alpha = 0;
        return 0;
    }
    size_t upper = 0;
    while (upper < n && f.ratios[upper] < ratio) ++upper;
    if (upper == 0 || upper == n) {
        size_t k = upper == 0 ? 0 : n - 1;
        alpha = f.alphas[k];
        return f.colors[k];
    }
    size_t lower = upper - 1;
    double span = f.ratios[upper] - f.ratios[lower];
    double t = span > 0 ? (ratio - f.ratios[lower]) / span : 0;
    alpha = f.alphas[lower] + (f.alphas[upper] - f.alphas[lower]) * t;
    auto channel = [&](int shift) {
        double a = (f.colors[lower] >> shift) & 0xFF, b = (f.colors[upper] >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Light falls along the angle: edges facing it take the gradient's start
// colours, edges turned away its end colours.
void applyBevel(BitmapData& image, const GradientBevelFilter& f, double scale) {
    AlphaMap shape = blurred(alphaOf(image, false), f.blurX, f.blurY, scale);
    Offset shift = offsetAlong(f.distance, f.angleDegrees, scale);
    auto& pixels = image.mutablePixels();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // With angle 0 the shift points right, so a left edge reads empty minus solid, a slope
            // near -1, and takes ratio 0; a right edge takes 255. Flat areas cancel out and take
            // the middle, 127.5.
            double slope = (shape.at(x - shift.x, y - shift.y) - shape.at(x + shift.x, y + shift.y)) * f.strength;
            double alpha = 0;
            uint32_t color = gradientAt(f, 127.5 * (1 + std::clamp(slope, -1.0, 1.0)), alpha);
            size_t i = static_cast<size_t>(y) * image.width() + x;
            pixels[i] = atop(color, alpha, pixels[i]);
        }
    }
    image.markChanged();
}

}  // namespace

// A new pixel filter type has to be added here, in pixelFilterReach and in applyPixelFilter alike,
// or it is skipped, cut off or without effect.
bool isPixelFilter(const Filter& filter) {
    return dynamic_cast<const GlowFilter*>(&filter) || dynamic_cast<const DropShadowFilter*>(&filter) ||
           dynamic_cast<const GradientBevelFilter*>(&filter);
}

bool hasPixelFilters(const FilterList& filters) {
    return std::any_of(filters.begin(), filters.end(), [](const auto& f) { return f && isPixelFilter(*f); });
}

double pixelFilterReach(const FilterList& filters, double scale) {
    double reach = 0;
    for (const auto& filter : filters) {
        if (auto* glow = dynamic_cast<const GlowFilter*>(filter.get())) {
            reach = std::max(reach, std::max(glow->blurX, glow->blurY));
        } else if (auto* shadow = dynamic_cast<const DropShadowFilter*>(filter.get())) {
            reach = std::max(reach, std::max(shadow->blurX, shadow->blurY) + shadow->distance);
        } else if (auto* bevel = dynamic_cast<const GradientBevelFilter*>(filter.get())) {
            reach = std::max(reach, std::max(bevel->blurX, bevel->blurY) + bevel->distance);
        }
    }
    // The widest filter decides: a glow with blur 10 and a shadow with blur 4 and distance 8 give
    // 12, at scale 1.5 that is 18, and 2 spare pixels make 20.
    return std::ceil(reach * scale) + 2;
}

ColorTransform colorMatrixTransform(const FilterList& filters) {
    ColorTransform result;
    for (const auto& filter : filters) {
        auto* colour = dynamic_cast<const ColorMatrixFilter*>(filter.get());
        if (!colour) continue;
        const auto& m = colour->matrix;
        // In four rows of five, 0, 6, 12 and 18 are the diagonal and 4, 9, 14 and 19 the last
        // column. Later filters multiply from the left, as a parent's colour does in the renderer.
        ColorTransform step{m[0], m[6], m[12], m[18], m[4], m[9], m[14], m[19]};
        result = step * result;
    }
    return result;
}

void applyPixelFilter(BitmapData& image, const Filter& filter, double scale) {
    if (auto* glow = dynamic_cast<const GlowFilter*>(&filter)) {
        applyHalo(image, glow->color, glow->alpha, glow->blurX, glow->blurY, glow->strength, glow->inner,
                  glow->knockout, {0, 0}, scale);
    } else if (auto* shadow = dynamic_cast<const DropShadowFilter*>(&filter)) {
        applyHalo(image, shadow->color, shadow->alpha, shadow->blurX, shadow->blurY, shadow->strength, shadow->inner,
                  false, offsetAlong(shadow->distance, shadow->angleDegrees, scale), scale);
    } else if (auto* bevel = dynamic_cast<const GradientBevelFilter*>(&filter)) {
        applyBevel(image, *bevel, scale);
    }
}

}  // namespace platform::render
