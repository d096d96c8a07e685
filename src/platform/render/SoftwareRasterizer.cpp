#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PixelBlend.h"

namespace platform::render {

namespace {

// Texel positions are fixed-point with this many fraction bits, so that a
// position is the same whether it is stepped to along a row or worked out
// where a clipped row starts.
constexpr int FRACTION_BITS = 32;
constexpr int64_t ONE = int64_t(1) << FRACTION_BITS;
// A picture shrunk past this many texels a pixel, or placed further than
// MAX_TEXEL_OFFSET texels from the target's origin, is not drawn: its
// positions would not fit the fixed point (targets up to 2^14 pixels wide).
constexpr double MAX_TEXELS_PER_PIXEL = 1 << 16;
constexpr double MAX_TEXEL_OFFSET = 1 << 24;
constexpr uint32_t RED_BLUE = 0x00FF00FF;

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t scaled(uint32_t value, uint32_t by) { return (value * by + 127) / 255; }

// a + (b - a) * weight / 256 on all four channels at once, two in a word.
uint32_t lerp(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    uint32_t rb = ((a & RED_BLUE) * keep + (b & RED_BLUE) * weight + 0x00800080) >> 8;
    uint32_t ag = (((a >> 8) & RED_BLUE) * keep + ((b >> 8) & RED_BLUE) * weight + 0x00800080) >> 8;
    return (rb & RED_BLUE) | ((ag & RED_BLUE) << 8);
}

// (x + 127.5) / 255 of the two channels in a word, each x at most 255 * 255.
uint32_t divide255(uint32_t x) {
    x += 0x00800080;
    return ((x + ((x >> 8) & RED_BLUE)) >> 8) & RED_BLUE;
}

// Straight-alpha source onto an opaque destination.
template <BlendMode Mode>
uint32_t blendOnto(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if constexpr (Mode == BlendMode::Normal) {
        if (a == 255) return src;
        uint32_t rb = divide255((src & RED_BLUE) * a + (dst & RED_BLUE) * (255 - a));
        uint32_t g = divide255(((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * (255 - a));
        return 0xFF000000 | rb | (g << 8);
    } else {
        auto mix = [&](int shift) {
            uint32_t s = channel(src, shift), d = channel(dst, shift);
            if constexpr (Mode == BlendMode::Add) return std::min(255u, d + scaled(s, a));
            return std::min(255u, (s * d + d * (255 - a) + 127) / 255);
        };
        return packArgb(255, mix(16), mix(8), mix(0));
    }
}

uint32_t tinted(uint32_t argb, SDL_Color tint) {
    if ((tint.r & tint.g & tint.b) == 255) return (scaled(argb >> 24, tint.a) << 24) | (argb & 0xFFFFFF);
    return packArgb(scaled(argb >> 24, tint.a), scaled(channel(argb, 16), tint.r), scaled(channel(argb, 8), tint.g),
                    scaled(channel(argb, 0), tint.b));
}

bool isWhite(SDL_Color c) { return (c.r & c.g & c.b & c.a) == 255; }

// Calls span(y, x0, x1) for the pixels [x0, x1) of each row of the area
// whose centres lie inside the outline (even-odd), rows top to bottom.
template <typename Span>
void forEachSpan(const SDL_FPoint* outline, size_t count, const SDL_Rect& area, Span&& span) {
    std::vector<double> crossings;
    const double low = area.x - 1, high = area.x + area.w + 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            const SDL_FPoint p = outline[i], q = outline[(i + 1) % count];
            // Half-open in y, so that an edge shared by two rows counts in one.
            if ((centre >= p.y) == (centre >= q.y)) continue;
            double x = p.x + (centre - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y);
            crossings.push_back(std::clamp(x, low, high));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            int x0 = std::max(area.x, static_cast<int>(std::ceil(crossings[k] - 0.5)));
            int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
            if (x0 < x1) span(y, x0, x1);
        }
    }
}

// A texel position (u or v) as a linear function of the pixel, fixed point:
// at pixel (x, y) it is perX * x + perY * y + atOrigin, taken at the
// pixel's centre.
struct Axis {
    int64_t perX, perY, atOrigin;
    int64_t at(int x, int y) const { return perX * x + perY * y + atOrigin; }
};

std::optional<Axis> fixedAxis(double perX, double perY, double atZero) {
    if (!(std::abs(perX) < MAX_TEXELS_PER_PIXEL && std::abs(perY) < MAX_TEXELS_PER_PIXEL &&
          std::abs(atZero) < MAX_TEXEL_OFFSET)) {
        return std::nullopt;
    }
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * double(ONE))); };
    return Axis{fixed(perX), fixed(perY), fixed(atZero + 0.5 * perX + 0.5 * perY)};
}

// Where each pixel of the target falls in the picture.
struct TexelMap {
    Axis u, v;
};

// Nothing when the picture is flat or far too small.
std::optional<TexelMap> texelMapOf(const PictureDraw& picture) {
    const auto& c = picture.corners;
    const double width = picture.data->width(), height = picture.data->height();
    const double ax = (c[1].x - c[0].x) / width, ay = (c[1].y - c[0].y) / width;
    const double bx = (c[3].x - c[0].x) / height, by = (c[3].y - c[0].y) / height;
    const double det = ax * by - ay * bx;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
    auto u = fixedAxis(by / det, -bx / det, (bx * c[0].y - by * c[0].x) / det);
    auto v = fixedAxis(-ay / det, ax / det, (ay * c[0].x - ax * c[0].y) / det);
    if (!u || !v) return std::nullopt;
    return TexelMap{*u, *v};
}

class Sampler {
public:
    explicit Sampler(const PictureDraw& picture)
        : pixels_(picture.data->pixels().data()),
          width_(picture.data->width()),
          height_(picture.data->height()),
          transform_(picture.transform) {}

    // The texel whose square holds (u, v).
    uint32_t nearest(int64_t u, int64_t v) const { return texel(whole(u), whole(v)); }

    // Texel centres lie at half-texel positions; the weights are 256ths.
    uint32_t bilinear(int64_t u, int64_t v) const {
        const int64_t s = u - ONE / 2, t = v - ONE / 2;
        const int x = whole(s), y = whole(t);
        const uint32_t wx = uint32_t(s >> (FRACTION_BITS - 8)) & 0xFF, wy = uint32_t(t >> (FRACTION_BITS - 8)) & 0xFF;
        if (!transform_ && unsigned(x) < unsigned(width_ - 1) && unsigned(y) < unsigned(height_ - 1)) {
            const uint32_t* p = pixels_ + size_t(y) * width_ + x;
            return lerp(lerp(p[0], p[1], wx), lerp(p[width_], p[width_ + 1], wx), wy);
        }
        return lerp(lerp(texel(x, y), texel(x + 1, y), wx), lerp(texel(x, y + 1), texel(x + 1, y + 1), wx), wy);
    }

private:
    static int whole(int64_t fixed) { return static_cast<int>(fixed >> FRACTION_BITS); }

    // Positions outside repeat the edge texels.
    uint32_t texel(int x, int y) const {
        uint32_t argb = pixels_[size_t(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)];
        return transform_ ? transform_->apply(argb) : argb;
    }

    const uint32_t* pixels_;
    int width_, height_;
    const std::optional<ColorTransform>& transform_;
};

template <bool Smooth, bool Tinted, BlendMode Mode>
void drawPictureSpans(FramePixels frame, const PictureDraw& picture, const TexelMap& map, const SDL_Rect& area) {
    const Sampler sampler(picture);
    const Axis &u = map.u, &v = map.v;
    forEachSpan(picture.corners.data(), picture.corners.size(), area, [&](int y, int x0, int x1) {
        uint32_t* row = frame.pixels + size_t(y) * frame.width;
        int64_t s = u.at(x0, y), t = v.at(x0, y);
        for (int x = x0; x < x1; ++x, s += u.perX, t += v.perX) {
            uint32_t src = Smooth ? sampler.bilinear(s, t) : sampler.nearest(s, t);
            if constexpr (Tinted) src = tinted(src, picture.tint);
            // Nothing of a clear texel shows, except where it multiplies.
            if (Mode != BlendMode::Multiply && (src >> 24) == 0) continue;
            row[x] = blendOnto<Mode>(src, row[x]);
        }
    });
}

template <bool Smooth, bool Tinted>
void drawPictureIn(FramePixels frame, const PictureDraw& picture, const TexelMap& map, const SDL_Rect& area) {
    switch (picture.blend) {
        case BlendMode::Add: return drawPictureSpans<Smooth, Tinted, BlendMode::Add>(frame, picture, map, area);
        case BlendMode::Multiply:
            return drawPictureSpans<Smooth, Tinted, BlendMode::Multiply>(frame, picture, map, area);
        default: return drawPictureSpans<Smooth, Tinted, BlendMode::Normal>(frame, picture, map, area);
    }
}

template <bool Smooth>
void drawPictureSampled(FramePixels frame, const PictureDraw& picture, const TexelMap& map, const SDL_Rect& area) {
    if (isWhite(picture.tint)) {
        drawPictureIn<Smooth, false>(frame, picture, map, area);
    } else {
        drawPictureIn<Smooth, true>(frame, picture, map, area);
    }
}

template <BlendMode Mode>
void fillSpans(FramePixels frame, const PolygonDraw& polygon, const SDL_Rect& area) {
    const SDL_Color c = polygon.color;
    const uint32_t src = packArgb(c.a, c.r, c.g, c.b);
    forEachSpan(polygon.outline.data(), polygon.outline.size(), area, [&](int y, int x0, int x1) {
        uint32_t* row = frame.pixels + size_t(y) * frame.width;
        for (int x = x0; x < x1; ++x) row[x] = blendOnto<Mode>(src, row[x]);
    });
}

}  // namespace

void rasterizePicture(FramePixels frame, const PictureDraw& picture, const SDL_Rect& area) {
    if (!picture.data || picture.data->width() <= 0 || picture.data->height() <= 0) return;
    const auto map = texelMapOf(picture);
    if (!map) return;
    if (picture.smoothing) {
        drawPictureSampled<true>(frame, picture, *map, area);
    } else {
        drawPictureSampled<false>(frame, picture, *map, area);
    }
}

void rasterizePolygon(FramePixels frame, const PolygonDraw& polygon, const SDL_Rect& area) {
    if (polygon.outline.size() < 3 || (polygon.color.a == 0 && polygon.blend != BlendMode::Multiply)) return;
    switch (polygon.blend) {
        case BlendMode::Add: return fillSpans<BlendMode::Add>(frame, polygon, area);
        case BlendMode::Multiply: return fillSpans<BlendMode::Multiply>(frame, polygon, area);
        default: return fillSpans<BlendMode::Normal>(frame, polygon, area);
    }
}

}  // namespace platform::render
